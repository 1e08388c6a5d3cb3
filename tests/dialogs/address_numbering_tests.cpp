// The numbering of "&Auto IP": consecutive addresses by the last octet, never past .254,
// passing over the taken ones.
#include "dialogs/address_numbering.h"

#include <QtTest>

using dialogs::numberAddresses;

namespace {

// Taken: .2 (the server), .5 (this computer).
QString shopTaken(const QString &address, int) {
    // The returned text marks the address as taken and comes back as the reason in passedOver; the
    // empty string at the end means free.
    if (address == "192.168.1.2") return "server";
    if (address == "192.168.1.5") return "this computer";
    return {};
}

}  // namespace

class AddressNumberingTests : public QObject {
    Q_OBJECT
private slots:
    // Each row below must stream its values in this column order and with these exact types, since
    // QtTest checks them only at run time.
    void numbering_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("passedOver");
        QTest::addColumn<bool>("fits");
        QTest::newRow("three rows") << "10.0.0.1" << 3 << QStringList{"10.0.0.1", "10.0.0.2", "10.0.0.3"}
                                    << QStringList{} << true;
        // Six addresses are tried for four rows: .2 and .5 are skipped without using up a row, so
        // the last row gets .6.
        QTest::newRow("passes over the taken")
            << "192.168.1.1" << 4 << QStringList{"192.168.1.1", "192.168.1.3", "192.168.1.4", "192.168.1.6"}
            << QStringList{"192.168.1.2 server", "192.168.1.5 this computer"} << true;
        QTest::newRow("ends at .254") << "192.168.1.252" << 3
                                      << QStringList{"192.168.1.252", "192.168.1.253", "192.168.1.254"} << QStringList{}
                                      << true;
        // The third row would need .255, so fits is false, yet the two addresses already given
        // stay in the result.
        QTest::newRow("never past .254") << "192.168.1.253" << 3 << QStringList{"192.168.1.253", "192.168.1.254"}
                                         << QStringList{} << false;
        // A leading zero makes an octet octal: 010 is 8, so the run starts at .8 and not .10.
        QTest::newRow("written as inet_ntoa writes")
            << "192.168.001.010" << 2 << QStringList{"192.168.1.8", "192.168.1.9"} << QStringList{} << true;
        QTest::newRow("no rows") << "10.0.0.1" << 0 << QStringList{} << QStringList{} << true;
        QTest::newRow("no address") << "shop" << 1 << QStringList{} << QStringList{} << false;
    }
    void numbering() {
        QFETCH(QString, start);
        QFETCH(int, rows);
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, passedOver);
        QFETCH(bool, fits);
        const dialogs::Numbering numbering = numberAddresses(start, rows, shopTaken);
        QCOMPARE(numbering.addresses, addresses);
        // Flattened to "address reason" strings so that one QCOMPARE checks addresses, reasons and
        // their order.
        QStringList passed;
        for (const dialogs::PassedOver &p : numbering.passedOver) passed << p.address + " " + p.reason;
        QCOMPARE(passed, passedOver);
        QCOMPARE(numbering.fits, fits);
    }

    // Each price checker is judged for itself: an address free for one may be taken for another.
    void takenIsAskedForTheOneToTakeIt() {
        const auto onlyFirstMayNotTakeTwo = [](const QString &address, int k) {
            return k == 0 && address == "10.0.0.1" ? QString("its own server") : QString();
        };
        // Row 0 is refused .1 and gets .2; row 1 goes on to .3 although .1 would be free for it,
        // as numbering never turns back. The extra parentheses keep the commas in the braces from
        // splitting the macro's arguments.
        QCOMPARE(numberAddresses("10.0.0.1", 2, onlyFirstMayNotTakeTwo).addresses,
                 (QStringList{"10.0.0.2", "10.0.0.3"}));
    }

    void row255IsNeverNumbered() {
        // None of 10.1.2.x is taken, so .1 to .254 serve 254 rows and the 255th is left without an
        // address.
        const dialogs::Numbering numbering = numberAddresses("10.1.2.1", 255, shopTaken);
        QCOMPARE(numbering.addresses.size(), 254);
        QCOMPARE(numbering.addresses.last(), QString("10.1.2.254"));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(AddressNumberingTests)
#include "address_numbering_tests.moc"

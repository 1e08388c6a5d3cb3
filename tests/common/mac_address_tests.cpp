// A module's MAC in its own form: which texts are one, their plain spelling, and the comparison
// of a discovered MAC with a plan's.
#include "common/mac_address.h"

#include <QtTest>

// Three functions have to agree on one text: isModuleMac and plainModuleMac accept or refuse
// together, and comparableMac falls back to the text when they refuse.
class MacAddressTests : public QObject {
    Q_OBJECT
private slots:
    void moduleForm_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("comparable");  // what a plan line holding this MAC holds, or the text itself
        QTest::addColumn<bool>("moduleMac");
        QTest::newRow("plain") << "0.36.119.2.5.17"
                               << "0.36.119.2.5.17" << true;
        QTest::newRow("leading zeros") << "000.036.119.002.005.017"
                                       << "0.36.119.2.5.17" << true;
        QTest::newRow("all 255") << "255.255.255.255.255.255"
                                 << "255.255.255.255.255.255" << true;
        // Blanks around a MAC make it no module MAC, yet comparableMac drops them: the comparison
        // is more lenient than the check.
        QTest::newRow("spaces around") << " 0.36.119.2.5.17\t"
                                       << "0.36.119.2.5.17" << false;
        QTest::newRow("above 255") << "0.36.119.2.5.256"
                                   << "0.36.119.2.5.256" << false;
        QTest::newRow("five numbers") << "0.36.119.2.5"
                                      << "0.36.119.2.5" << false;
        QTest::newRow("seven numbers") << "0.36.119.2.5.17.1"
                                       << "0.36.119.2.5.17.1" << false;
        // The same six numbers in hex (0x24 is 36, 0x77 is 119, 0x11 is 17), but comparableMac
        // does not convert them, so this text would not equal the decimal form.
        QTest::newRow("hex is no module form") << "00:24:77:02:05:11"
                                               << "00:24:77:02:05:11" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
    }
    void moduleForm() {
        QFETCH(QString, text);
        QFETCH(QString, comparable);
        QFETCH(bool, moduleMac);
        QCOMPARE(common::isModuleMac(text), moduleMac);
        const std::optional<QString> plain = common::plainModuleMac(text);
        QCOMPARE(plain.has_value(), moduleMac);
        if (plain) QCOMPARE(*plain, comparable);
        QCOMPARE(common::comparableMac(text), comparable);
    }

    // The list is compared in order: plain decimal, decimal padded to three digits, hex with
    // colons, hex with dashes, bare hex.
    void spellings_data() {
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QStringList>("spellings");
        QTest::newRow("module form") << "0.36.119.2.5.17"
                                     << QStringList{"0.36.119.2.5.17", "000.036.119.002.005.017", "00:24:77:02:05:11",
                                                    "00-24-77-02-05-11", "002477020511"};
        // Numbers above 159 need hex letters, expected in lower case: 171 is ab, 255 is ff. The
        // padded input must still give the plain form first.
        QTest::newRow("leading zeros, high bytes")
            << "000.036.119.002.171.255"
            << QStringList{"0.36.119.2.171.255", "000.036.119.002.171.255", "00:24:77:02:ab:ff", "00-24-77-02-ab-ff",
                           "00247702abff"};
        // A hex MAC is not expanded into the other spellings; it comes back as the one entry.
        QTest::newRow("not a module MAC") << "00:24:77:02:05:11" << QStringList{"00:24:77:02:05:11"};
        // An empty text gives a list holding one empty string, not an empty list.
        QTest::newRow("empty") << "" << QStringList{""};
    }
    void spellings() {
        QFETCH(QString, mac);
        QFETCH(QStringList, spellings);
        QCOMPARE(common::macSpellings(mac), spellings);
    }
};

QTEST_APPLESS_MAIN(MacAddressTests)
#include "mac_address_tests.moc"

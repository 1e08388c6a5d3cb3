// The numbering of "&Auto IP": consecutive addresses, wrapping in the last octet only.
#include "dialogs/address_numbering.h"

#include <QtTest>

using dialogs::numberedAddresses;

class AddressNumberingTests : public QObject {
    Q_OBJECT
private slots:
    void numbering_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("addresses");
        QTest::newRow("wraps in the last octet only")
            << "192.168.1.250" << 8 << QStringList{"192.168.1.250", "192.168.1.251", "192.168.1.252", "192.168.1.253",
                                                   "192.168.1.254", "192.168.1.255", "192.168.1.0",   "192.168.1.1"};
        QTest::newRow("three rows") << "10.0.0.1" << 3 << QStringList{"10.0.0.1", "10.0.0.2", "10.0.0.3"};
        QTest::newRow("written as inet_ntoa writes")
            << "192.168.001.010" << 2 << QStringList{"192.168.1.8", "192.168.1.9"};
        QTest::newRow("no rows") << "10.0.0.1" << 0 << QStringList{};
    }
    void numbering() {
        QFETCH(QString, start);
        QFETCH(int, rows);
        QFETCH(QStringList, addresses);
        QCOMPARE(numberedAddresses(start, rows), addresses);
    }

    void row255IsNeverNumbered() {
        const QStringList addresses = numberedAddresses("10.1.2.1", 255);
        QCOMPARE(addresses.size(), 254);
        QCOMPARE(addresses.last(), QString("10.1.2.254"));
    }
};

QTEST_MAIN(AddressNumberingTests)
#include "address_numbering_tests.moc"

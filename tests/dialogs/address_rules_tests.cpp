// The address check of both address dialogs and the numbering of "&Auto IP".
#include "common/address_rules.h"
#include "dialogs/address_numbering.h"

#include <QtTest>

using common::isHostAddress;
using dialogs::numberedAddresses;

// Checks two functions against tables of example text: isHostAddress for accepting or refusing an
// address, numberedAddresses for the list it builds from a start address and a row count. QtTest
// runs hostAddress and numbering once per row of the slot with the same name plus _data, so the
// QFETCH names and types must match the columns declared there. row255IsNeverNumbered needs no
// table and covers the upper limit of the numbering.
class AddressRulesTests : public QObject {
    Q_OBJECT
private slots:
    void hostAddress_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // Refused by inet_addr itself.
        QTest::newRow("empty octet field") << "192.168..1" << false;
        QTest::newRow("empty text") << "" << false;
        QTest::newRow("octet above 255") << "192.168.1.256" << false;
        QTest::newRow("five octets") << "1.2.3.4.5" << false;
        QTest::newRow("letters") << "a.b.c.d" << false;
        QTest::newRow("NUL inside") << QString("10.0.0.1") + QChar(0) + "x" << false;
        // The class rules.
        QTest::newRow("all zeros") << "0.0.0.0" << false;
        QTest::newRow("multicast") << "224.0.0.1" << false;
        QTest::newRow("all ones") << "255.255.255.255" << false;
        QTest::newRow("loopback") << "127.0.0.1" << false;
        QTest::newRow("class A network") << "10.0.0.0" << false;
        QTest::newRow("class A broadcast") << "10.255.255.255" << false;
        QTest::newRow("class B network") << "172.16.0.0" << false;
        QTest::newRow("class B broadcast") << "172.16.255.255" << false;
        QTest::newRow("class C network") << "192.168.1.0" << false;
        QTest::newRow("class C broadcast") << "192.168.1.255" << false;
        QTest::newRow("class A host") << "10.0.0.1" << true;
        // In class B the host part is the last two octets. Here it is 1.0, or 256, which is
        // neither all zeros nor all ones.
        QTest::newRow("class B host ending in 0") << "172.16.1.0" << true;
        QTest::newRow("class C host") << "192.168.0.1" << true;
        QTest::newRow("first octet 0") << "0.0.0.5" << true;
        QTest::newRow("class A host ending in 255") << "10.0.1.255" << true;
        QTest::newRow("highest class C host") << "223.255.255.254" << true;
        // inet_addr's own forms: octal and short forms are read as it reads them.
        QTest::newRow("octal 010 is 8") << "192.168.1.010" << true;
        // 0377 is 3*64 + 7*8 + 7 = 255, so this parses and is then refused as a class C broadcast.
        QTest::newRow("octal 0377 is 255") << "192.168.1.0377" << false;
        QTest::newRow("invalid octal") << "192.168.1.08" << false;
        // 167772161 is 10 * 16777216 + 1, the 32-bit value of 10.0.0.1.
        QTest::newRow("one number, 10.0.0.1") << "167772161" << true;
    }
    void hostAddress() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(isHostAddress(text), accepted);
    }

    void numbering_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("addresses");
        // Row n gets the last octet (250 + n - 1) modulo 256: row 6 is .255, row 7 is .0, and the
        // third octet stays 1.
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

    // The list can be shorter than the row count asked for. Row 255 would get 1 + 254 = .255, but
    // the list ends with row 254 at .254.
    void row255IsNeverNumbered() {
        const QStringList addresses = numberedAddresses("10.1.2.1", 255);
        QCOMPARE(addresses.size(), 254);
        QCOMPARE(addresses.last(), QString("10.1.2.254"));
    }
};

QTEST_MAIN(AddressRulesTests)
#include "address_rules_tests.moc"

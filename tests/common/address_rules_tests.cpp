// The address check of both address dialogs, a host address of its class, and the mask check
// of every place a mask is given: ones followed by zeros.
#include "common/address_rules.h"

#include <QtTest>

using common::isHostAddress;
using common::isSubnetMask;
using common::maskPrefix;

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
        QTest::newRow("class B host ending in 0") << "172.16.1.0" << true;
        QTest::newRow("class C host") << "192.168.0.1" << true;
        QTest::newRow("first octet 0") << "0.0.0.5" << true;
        QTest::newRow("class A host ending in 255") << "10.0.1.255" << true;
        QTest::newRow("highest class C host") << "223.255.255.254" << true;
        // inet_addr's own forms: octal and short forms are read as it reads them.
        QTest::newRow("octal 010 is 8") << "192.168.1.010" << true;
        QTest::newRow("octal 0377 is 255") << "192.168.1.0377" << false;
        QTest::newRow("invalid octal") << "192.168.1.08" << false;
        QTest::newRow("one number, 10.0.0.1") << "167772161" << true;
    }
    void hostAddress() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(isHostAddress(text), accepted);
    }

    void subnetMask_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("prefix");  // -1: no contiguous mask at all
        QTest::newRow("/24") << "255.255.255.0" << true << 24;
        QTest::newRow("/30") << "255.255.255.252" << true << 30;
        QTest::newRow("/8") << "255.0.0.0" << true << 8;
        QTest::newRow("/1") << "128.0.0.0" << true << 1;
        QTest::newRow("/31") << "255.255.255.254" << true << 31;
        QTest::newRow("/20") << "255.255.240.0" << true << 20;
        // What a user meets: a hole, a typo, the bytes the wrong way round.
        QTest::newRow("a hole in the last octet") << "255.255.0.255" << false << -1;
        QTest::newRow("typo 225") << "255.255.225.0" << false << -1;
        QTest::newRow("reversed") << "0.255.255.255" << false << -1;
        QTest::newRow("one stray bit") << "255.255.255.1" << false << -1;
        // Contiguous, but no mask a module can work with.
        QTest::newRow("all zeros") << "0.0.0.0" << false << 0;
        QTest::newRow("all ones") << "255.255.255.255" << false << 32;
        // No address at all.
        QTest::newRow("empty") << "" << false << -1;
        QTest::newRow("letters") << "mask" << false << -1;
        QTest::newRow("octet above 255") << "255.255.256.0" << false << -1;
        // inet_addr reads the short form as 255.255.0.255.
        QTest::newRow("three octets") << "255.255.255" << false << -1;
        QTest::newRow("NUL inside") << QString("255.255.255.0") + QChar(0) + "x" << false << -1;
    }
    void subnetMask() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, prefix);
        QCOMPARE(isSubnetMask(text), accepted);
        QCOMPARE(maskPrefix(text).value_or(-1), prefix);
    }
};

QTEST_MAIN(AddressRulesTests)
#include "address_rules_tests.moc"

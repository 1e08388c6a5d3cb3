// This computer's interface list as the system gives it: the loopback interface is in it with
// its address, mask and kind, and every entry is a dotted address of a named interface.
#include "common/dotted_quad.h"
#include "common/interface_addresses.h"

#include <QtTest>
#include <algorithm>

using common::InterfaceAddress;

class InterfaceAddressesTests : public QObject {
    Q_OBJECT
private slots:
    void loopbackIsListed() {
        const QList<InterfaceAddress> all = common::systemInterfaceAddresses();
        auto loopback = std::find_if(all.begin(), all.end(),
                                     [](const InterfaceAddress &entry) { return entry.address == "127.0.0.1"; });
        QVERIFY(loopback != all.end());
        QVERIFY(loopback->up);
        QVERIFY(loopback->loopback);
        QVERIFY(!loopback->broadcast);
        QVERIFY(!loopback->pointToPoint);
        QCOMPARE(loopback->mask, QString("255.0.0.0"));
        QVERIFY(loopback->index > 0);
    }

    void everyEntryIsANamedInterfaceAddress() {
        for (const InterfaceAddress &entry : common::systemInterfaceAddresses()) {
            QVERIFY(!entry.name.isEmpty());
            QVERIFY2(common::parseDottedQuad(entry.address).has_value(), qPrintable(entry.address));
            QVERIFY2(common::parseDottedQuad(entry.mask).has_value(), qPrintable(entry.mask));
            QVERIFY(entry.index > 0);
            QVERIFY(!(entry.loopback && entry.broadcast));
        }
    }
};

QTEST_GUILESS_MAIN(InterfaceAddressesTests)
#include "interface_addresses_tests.moc"

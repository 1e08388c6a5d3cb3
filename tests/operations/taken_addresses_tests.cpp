// The rule on a new address: every kind of holder refuses it, with a reason naming the holder;
// the claimant's own address and the addresses of modules the same run moves away are free.
#include "operations/taken_addresses.h"

#include <QTest>

using operations::AddressClaim;
using operations::ListedModule;
using operations::TakenAddresses;

namespace {

// A laptop in the shop: wired on the shop's network, Wi-Fi elsewhere, a container bridge.
QList<common::InterfaceAddress> laptop() {
    common::InterfaceAddress lo{"lo", true, true, "127.0.0.1", "255.0.0.0", 1, false, false};
    common::InterfaceAddress wired{"eth0", true, false, "192.168.1.1", "255.255.255.0", 2, false, true};
    common::InterfaceAddress wifi{"wlan0", true, false, "10.20.0.7", "255.255.0.0", 3, false, true};
    common::InterfaceAddress bridge{"docker0", true, false, "172.17.0.1", "255.255.0.0", 4, false, true};
    return {lo, wired, wifi, bridge};
}

QList<ListedModule> shop() {
    return {{"192.168.1.21", "0.36.119.2.5.21", "192.168.1.2", "192.168.1.254"},
            {"192.168.1.22", "0.36.119.2.5.22", "192.168.1.2", ""},
            {"192.168.1.23", "0.36.119.2.5.23", "", ""}};  // its settings were not read
}

}  // namespace

class TakenAddressesTests : public QObject {
    Q_OBJECT
private slots:
    void reasons_data();
    void reasons();
    void movedAwayIsFree();
};

void TakenAddressesTests::reasons_data() {
    QTest::addColumn<QString>("newIp");
    QTest::addColumn<int>("interfaceIndex");
    QTest::addColumn<bool>("foundByAddress");
    QTest::addColumn<QString>("reason");  // empty: free

    QTest::newRow("free") << "192.168.1.31" << 2 << false << "";
    QTest::newRow("its own address") << "192.168.1.21" << 2 << false << "";
    QTest::newRow("another price checker")
        << "192.168.1.22" << 2 << false << "192.168.1.22 is held by another price checker (0.36.119.2.5.22)";
    QTest::newRow("another, with a trailing space")
        << "192.168.1.23 " << 2 << false << "192.168.1.23  is held by another price checker (0.36.119.2.5.23)";
    QTest::newRow("this computer, wired")
        << "192.168.1.1" << 2 << false << "192.168.1.1 is this computer's address (eth0)";
    QTest::newRow("this computer, on another interface")
        << "10.20.0.7" << 2 << false << "10.20.0.7 is this computer's address (wlan0)";
    QTest::newRow("this computer, found by address")
        << "172.17.0.1" << 0 << true << "172.17.0.1 is this computer's address (docker0)";
    QTest::newRow("a listed server") << "192.168.1.2" << 2 << false
                                     << "192.168.1.2 is the server's address of the price checker 192.168.1.21";
    QTest::newRow("a listed router") << "192.168.1.254" << 2 << false
                                     << "192.168.1.254 is the router's address of the price checker 192.168.1.21";
    QTest::newRow("network of the interface found on")
        << "192.168.1.0" << 2 << false << "192.168.1.0 is the address of this computer's network 192.168.1.0/24 (eth0)";
    QTest::newRow("broadcast of the interface found on")
        << "192.168.1.255" << 2 << false
        << "192.168.1.255 is the broadcast address of this computer's network 192.168.1.0/24 (eth0)";
    // Found on the wired interface: the Wi-Fi network's own addresses say nothing of it.
    QTest::newRow("broadcast of another interface") << "10.20.255.255" << 2 << false << "";
    QTest::newRow("interface not known: every network")
        << "10.20.255.255" << 0 << false
        << "10.20.255.255 is the broadcast address of this computer's network 10.20.0.0/16 (wlan0)";
    // Its own network is judged by its module's mask, not this computer's.
    QTest::newRow("found by address: not this computer's network") << "192.168.1.255" << 0 << true << "";
}

void TakenAddressesTests::reasons() {
    QFETCH(QString, newIp);
    QFETCH(int, interfaceIndex);
    QFETCH(bool, foundByAddress);
    QFETCH(QString, reason);
    const TakenAddresses taken(shop(), laptop());
    QCOMPARE(taken.whyTaken(AddressClaim{"0.36.119.2.5.21", newIp, interfaceIndex, foundByAddress}), reason);
}

void TakenAddressesTests::movedAwayIsFree() {
    const TakenAddresses taken(shop(), laptop());
    const AddressClaim claim{"0.36.119.2.5.21", "192.168.1.22", 2, false};
    QCOMPARE(taken.whyTaken(claim, {"000.036.119.002.005.022"}), QString());
    QVERIFY(!taken.whyTaken(claim, {"0.36.119.2.5.23"}).isEmpty());
    // A server's address stays taken whoever moves.
    QVERIFY(!taken.whyTaken({"0.36.119.2.5.21", "192.168.1.2", 2, false}, {"0.36.119.2.5.22"}).isEmpty());
}

QTEST_GUILESS_MAIN(TakenAddressesTests)
#include "taken_addresses_tests.moc"

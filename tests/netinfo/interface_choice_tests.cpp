// Tests of the Linux choice of this computer's address: the default route read from the text
// of /proc/net/route, and the interface whose address is taken.
#include "test_classes.h"

#include "netinfo/interface_choice.h"

#include <QTest>

using namespace netinfo;

Q_DECLARE_METATYPE(QList<netinfo::InterfaceAddress>)

namespace {

const QByteArray Heading = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// One line of the table: interface, destination, gateway, flags, metric, mask.
QByteArray route(const char *iface, const char *destination, const char *gateway, const char *flags, int metric,
                 const char *mask) {
    return QByteArray(iface) + '\t' + destination + '\t' + gateway + '\t' + flags + "\t0\t0\t" +
           QByteArray::number(metric) + '\t' + mask + "\t0\t0\t0\n";
}

InterfaceAddress entry(const char *name, bool up, bool loopback, const char *address, const char *mask) {
    return {name, up, loopback, address, mask};
}

}  // namespace

class InterfaceChoiceTests : public QObject {
    Q_OBJECT

private slots:
    void defaultRouteInterface_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QString>("routeInterface");

        const QByteArray ethDefault = route("eth0", "00000000", "0101A8C0", "0003", 100, "00000000");
        const QByteArray ethSubnet = route("eth0", "0001A8C0", "00000000", "0001", 100, "00FFFFFF");
        QTest::newRow("default route after its subnet") << Heading + ethSubnet + ethDefault << "eth0";
        QTest::newRow("no default route") << Heading + ethSubnet << "";
        QTest::newRow("lowest metric wins")
            << Heading + route("wlan0", "00000000", "0100000A", "0003", 600, "00000000") + ethDefault << "eth0";
        QTest::newRow("first of equal metrics")
            << Heading + route("pcc0", "00000000", "00000000", "0001", 100, "00000000") + ethDefault << "pcc0";
        QTest::newRow("unreachable default ignored")
            << Heading + route("*", "00000000", "00000000", "0201", 0, "00000000") + ethSubnet << "";
        QTest::newRow("route that is not up ignored")
            << Heading + route("eth1", "00000000", "0101A8C0", "0002", 0, "00000000") << "";
        QTest::newRow("host route to 0.0.0.0 is no default")
            << Heading + route("eth1", "00000000", "00000000", "0005", 0, "FFFFFFFF") << "";
        QTest::newRow("malformed lines skipped")
            << Heading + "eth9\tzz\t0\n" + "eth8\t00000000\t00000000\tXY\t0\t0\t0\t00000000\t0\t0\t0\n" + ethDefault
            << "eth0";
        QTest::newRow("no heading line counted as route")
            << route("eth0", "00000000", "0101A8C0", "0003", 100, "00000000") << "";
        QTest::newRow("empty") << QByteArray() << "";
    }

    void defaultRouteInterface() {
        QFETCH(QByteArray, table);
        QFETCH(QString, routeInterface);
        QCOMPARE(netinfo::defaultRouteInterface(table), routeInterface);
    }

    void chooseInterfaceAddress_data() {
        QTest::addColumn<QString>("routeInterface");
        QTest::addColumn<QList<InterfaceAddress>>("interfaces");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("masks");

        const InterfaceAddress lo = entry("lo", true, true, "127.0.0.1", "255.0.0.0");
        const InterfaceAddress eth0 = entry("eth0", true, false, "192.168.1.10", "255.255.255.0");
        const InterfaceAddress wlan0 = entry("wlan0", true, false, "10.0.0.7", "255.0.0.0");
        const InterfaceAddress eth1Down = entry("eth1", false, false, "172.16.5.5", "255.255.0.0");

        QTest::newRow("interface of the default route")
            << "wlan0" << QList{lo, eth0, wlan0} << QStringList{"10.0.0.7"} << QStringList{"255.0.0.0"};
        QTest::newRow("first address of the route's interface")
            << "eth0" << QList{lo, eth0, entry("eth0", true, false, "192.168.2.10", "255.255.0.0")}
            << QStringList{"192.168.1.10"} << QStringList{"255.255.255.0"};
        QTest::newRow("no route: first up, not loopback")
            << "" << QList{lo, eth1Down, wlan0, eth0} << QStringList{"10.0.0.7"} << QStringList{"255.0.0.0"};
        QTest::newRow("route's interface without IPv4 address")
            << "ppp0" << QList{lo, eth0} << QStringList{"192.168.1.10"} << QStringList{"255.255.255.0"};
        QTest::newRow("interface without mask") << "tun0" << QList{entry("tun0", true, false, "10.8.0.2", "")}
                                                << QStringList{"10.8.0.2"} << QStringList{""};
        QTest::newRow("only loopback and down") << "" << QList{lo, eth1Down} << QStringList{} << QStringList{};
        QTest::newRow("no interfaces") << "" << QList<InterfaceAddress>{} << QStringList{} << QStringList{};
    }

    void chooseInterfaceAddress() {
        QFETCH(QString, routeInterface);
        QFETCH(QList<InterfaceAddress>, interfaces);
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, masks);

        const LocalAddresses result = netinfo::chooseInterfaceAddress(routeInterface, interfaces);

        QCOMPARE(result.Addresses, addresses);
        QCOMPARE(result.Masks, masks);
    }

    // The interface a price checker was found on: its first address, if it is still up with one.
    void interfaceAddressByIndex_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("masks");
        QTest::newRow("found on eth0") << 2 << QStringList{"192.168.1.10"} << QStringList{"255.255.255.0"};
        QTest::newRow("found on wlan0") << 3 << QStringList{"10.0.0.7"} << QStringList{"255.0.0.0"};
        QTest::newRow("that interface went down") << 4 << QStringList{} << QStringList{};
        QTest::newRow("that interface is gone") << 9 << QStringList{} << QStringList{};
        QTest::newRow("none known") << 0 << QStringList{} << QStringList{};
    }
    void interfaceAddressByIndex() {
        QFETCH(int, index);
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, masks);
        QList<InterfaceAddress> interfaces{entry("lo", true, true, "127.0.0.1", "255.0.0.0"),
                                           entry("eth0", true, false, "192.168.1.10", "255.255.255.0"),
                                           entry("eth0", true, false, "172.16.1.10", "255.255.0.0"),
                                           entry("wlan0", true, false, "10.0.0.7", "255.0.0.0"),
                                           entry("eth1", false, false, "172.16.5.5", "255.255.0.0")};
        const int indices[] = {1, 2, 2, 3, 4};
        for (int i = 0; i < interfaces.size(); ++i) interfaces[i].index = indices[i];

        const LocalAddresses result = netinfo::interfaceAddressByIndex(index, interfaces);

        QCOMPARE(result.Addresses, addresses);
        QCOMPARE(result.Masks, masks);
    }
};

std::unique_ptr<QObject> makeInterfaceChoiceTests() { return std::make_unique<InterfaceChoiceTests>(); }

#include "interface_choice_tests.moc"

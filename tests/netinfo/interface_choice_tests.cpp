// Tests of the choice of this computer's address among its interfaces: the default route read
// from the text of /proc/net/route or from the rows of the Windows routing table, and the
// interface whose address is taken.
#include "test_classes.h"

#include "netinfo/interface_choice.h"

#include <QTest>

using namespace netinfo;

// Feeds the interface choice with made-up routing tables and interface lists, so no test depends
// on the network of the computer it runs on. The work has two steps: a route table yields the
// interface of the default route, and that interface picks one address with its mask from the
// list. The Linux form names the interface by a string, the Windows form by a number, and an empty
// name or a 0 means that no default route was found. A last group looks an address up strictly by
// number, without the fallback of the choice. The metatype declarations let the lists travel
// through the columns of test data.
Q_DECLARE_METATYPE(QList<netinfo::InterfaceAddress>)
Q_DECLARE_METATYPE(QList<netinfo::RouteRow>)

namespace {

// Every table but two starts with this line, because the parser drops the first line whatever it
// holds. A route placed there would be lost.
const QByteArray Heading = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// One line of the table: interface, destination, gateway, flags, metric, mask.
QByteArray route(const char *iface, const char *destination, const char *gateway, const char *flags, int metric,
                 const char *mask) {
    return QByteArray(iface) + '\t' + destination + '\t' + gateway + '\t' + flags + "\t0\t0\t" +
           QByteArray::number(metric) + '\t' + mask + "\t0\t0\t0\n";
}

// The index stays 0, which stands for none, in the tests that find an interface by name.
InterfaceAddress entry(const char *name, bool up, bool loopback, const char *address, const char *mask, int index = 0) {
    return {name, up, loopback, address, mask, index};
}

// Route types of the Windows table besides "invalid": the next hop is the destination, or not.
constexpr std::uint32_t Direct = 3, Indirect = 4;

}  // namespace

// Qt Test runs each `_data` slot once before the slot it is named after, then calls that slot for
// every row. A renamed slot must take its `_data` partner along, or its QFETCH calls find no data.
class InterfaceChoiceTests : public QObject {
    Q_OBJECT

private slots:
    void defaultRouteInterface_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QString>("routeInterface");

        // Flags are hexadecimal bits: 0003 is up (1) plus gateway (2). A default route has both
        // destination and mask zero.
        const QByteArray ethDefault = route("eth0", "00000000", "0101A8C0", "0003", 100, "00000000");
        const QByteArray ethSubnet = route("eth0", "0001A8C0", "00000000", "0001", 100, "00FFFFFF");
        QTest::newRow("default route after its subnet") << Heading + ethSubnet + ethDefault << "eth0";
        QTest::newRow("no default route") << Heading + ethSubnet << "";
        // The better route comes second (100 against 600), so taking the first default route found
        // would fail here.
        QTest::newRow("lowest metric wins")
            << Heading + route("wlan0", "00000000", "0100000A", "0003", 600, "00000000") + ethDefault << "eth0";
        // Both metrics are 100, so a later route must be strictly lower to replace an earlier one.
        // The winner has no gateway, which shows that a default route need not have one.
        QTest::newRow("first of equal metrics")
            << Heading + route("pcc0", "00000000", "00000000", "0001", 100, "00000000") + ethDefault << "pcc0";
        // 0201 is up (1) plus reject (0200). With metric 0 this route would win if the reject bit
        // were not looked at.
        QTest::newRow("unreachable default ignored")
            << Heading + route("*", "00000000", "00000000", "0201", 0, "00000000") + ethSubnet << "";
        // 0002 has the gateway bit but not the up bit.
        QTest::newRow("route that is not up ignored")
            << Heading + route("eth1", "00000000", "0101A8C0", "0002", 0, "00000000") << "";
        // The destination is zero but the mask is full, so testing the destination alone would
        // take eth1.
        QTest::newRow("host route to 0.0.0.0 is no default")
            << Heading + route("eth1", "00000000", "00000000", "0005", 0, "FFFFFFFF") << "";
        // The first bad line has too few fields, the second has all of them but flags that are no
        // number. Its metric 0 would beat eth0 if it were let through, and neither line may stop
        // the reading of those after it.
        QTest::newRow("malformed lines skipped")
            << Heading + "eth9\tzz\t0\n" + "eth8\t00000000\t00000000\tXY\t0\t0\t0\t00000000\t0\t0\t0\n" + ethDefault
            << "eth0";
        // The route is a valid one, yet the result is empty because it stands on the heading's
        // line.
        QTest::newRow("no heading line counted as route")
            << route("eth0", "00000000", "0101A8C0", "0003", 100, "00000000") << "";
        QTest::newRow("empty") << QByteArray() << "";
    }

    void defaultRouteInterface() {
        QFETCH(QByteArray, table);
        QFETCH(QString, routeInterface);
        // The qualification is needed: inside the class the plain name means this slot, which
        // hides the function under test.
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

        // wlan0 comes after eth0 in the list, so the route has to outweigh the order.
        QTest::newRow("interface of the default route")
            << "wlan0" << QList{lo, eth0, wlan0} << QStringList{"10.0.0.7"} << QStringList{"255.0.0.0"};
        // An interface with several addresses has one entry for each, and the first entry with the
        // name gives both address and mask.
        QTest::newRow("first address of the route's interface")
            << "eth0" << QList{lo, eth0, entry("eth0", true, false, "192.168.2.10", "255.255.0.0")}
            << QStringList{"192.168.1.10"} << QStringList{"255.255.255.0"};
        // lo and the down eth1 are passed over, then wlan0 is taken for standing before eth0.
        QTest::newRow("no route: first up, not loopback")
            << "" << QList{lo, eth1Down, wlan0, eth0} << QStringList{"10.0.0.7"} << QStringList{"255.0.0.0"};
        // ppp0 has no entry in the list, so the choice falls back to the same rule as without a
        // route.
        QTest::newRow("route's interface without IPv4 address")
            << "ppp0" << QList{lo, eth0} << QStringList{"192.168.1.10"} << QStringList{"255.255.255.0"};
        // A missing mask still takes its place as an empty string, which keeps addresses and masks
        // paired by position.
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

        // The QString argument selects the overload that compares names; the tests by index pass
        // an int to the other one.
        const LocalAddresses result = netinfo::chooseInterfaceAddress(routeInterface, interfaces);

        QCOMPARE(result.addresses, addresses);
        QCOMPARE(result.masks, masks);
    }

    void defaultRouteInterfaceIndex_data() {
        QTest::addColumn<QList<RouteRow>>("routes");
        QTest::addColumn<int>("index");

        // Destinations and masks as the table holds them, in network byte order.
        const RouteRow wiredSubnet{0x0001A8C0, 0x00FFFFFF, Direct, 25, 7};
        // The fields are destination, mask, type, metric and interface index. The expected results
        // below are such indices: 7 wired, 12 wireless.
        const RouteRow wiredDefault{0, 0, Indirect, 25, 7};
        const RouteRow wifiDefault{0, 0, Indirect, 35, 12};
        QTest::newRow("default route after its subnet") << QList{wiredSubnet, wiredDefault} << 7;
        QTest::newRow("no default route") << QList{wiredSubnet} << 0;
        QTest::newRow("lowest metric wins") << QList{wifiDefault, wiredDefault} << 7;
        // Both metrics are 35 and the first row wins. It is of type Direct, so a default route
        // counts with or without a next hop of its own.
        QTest::newRow("first of equal metrics") << QList{RouteRow{0, 0, Direct, 35, 3}, wifiDefault} << 3;
        // Metric 1 would win over 35 if the type were not checked first.
        QTest::newRow("invalid route ignored") << QList{RouteRow{0, 0, RouteTypeInvalid, 1, 5}, wifiDefault} << 12;
        QTest::newRow("host route to 0.0.0.0 is no default")
            << QList{RouteRow{0, 0xFFFFFFFF, Direct, 1, 5}, wifiDefault} << 12;
        // The only default route carries index 0, and the result 0 reads as no route at all.
        QTest::newRow("route without interface ignored") << QList{RouteRow{0, 0, Indirect, 1, 0}} << 0;
        QTest::newRow("empty") << QList<RouteRow>{} << 0;
    }

    void defaultRouteInterfaceIndex() {
        QFETCH(QList<RouteRow>, routes);
        QFETCH(int, index);
        QCOMPARE(netinfo::defaultRouteInterfaceIndex(routes), index);
    }

    // The route's interface named by its index, as the Windows table gives it.
    void chooseInterfaceAddressByIndex_data() {
        QTest::addColumn<int>("routeIndex");
        QTest::addColumn<QList<InterfaceAddress>>("interfaces");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("masks");

        const InterfaceAddress lo = entry("Loopback Pseudo-Interface 1", true, true, "127.0.0.1", "255.0.0.0", 1);
        const InterfaceAddress ethernet = entry("Ethernet", true, false, "192.168.1.10", "255.255.255.0", 7);
        // Same name and index as the entry before it: a second address of one interface, which
        // must not be chosen.
        const InterfaceAddress ethernetSecond = entry("Ethernet", true, false, "192.168.2.10", "255.255.255.0", 7);
        const InterfaceAddress wifi = entry("Wi-Fi", true, false, "10.0.0.7", "255.0.0.0", 12);
        const InterfaceAddress down = entry("Ethernet 2", false, false, "172.16.5.5", "255.255.0.0", 9);

        QTest::newRow("interface of the default route")
            << 12 << QList{lo, ethernet, wifi} << QStringList{"10.0.0.7"} << QStringList{"255.0.0.0"};
        QTest::newRow("first address of the route's interface")
            << 7 << QList{lo, wifi, ethernet, ethernetSecond} << QStringList{"192.168.1.10"}
            << QStringList{"255.255.255.0"};
        QTest::newRow("no route: first up, not loopback")
            << 0 << QList{lo, down, wifi, ethernet} << QStringList{"10.0.0.7"} << QStringList{"255.0.0.0"};
        // No entry has index 15, so the first interface that is up and not loopback is taken, as
        // for 0.
        QTest::newRow("route's interface without IPv4 address")
            << 15 << QList{lo, ethernet, wifi} << QStringList{"192.168.1.10"} << QStringList{"255.255.255.0"};
        QTest::newRow("only loopback and down") << 0 << QList{lo, down} << QStringList{} << QStringList{};
    }

    void chooseInterfaceAddressByIndex() {
        QFETCH(int, routeIndex);
        QFETCH(QList<InterfaceAddress>, interfaces);
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, masks);

        const LocalAddresses result = netinfo::chooseInterfaceAddress(routeIndex, interfaces);

        QCOMPARE(result.addresses, addresses);
        QCOMPARE(result.masks, masks);
    }

    // The interface a price checker was found on: its first address, if it is still up with one.
    void interfaceAddressByIndex_data() {
        // Unlike the choice above, this lookup has no fallback: an index without a usable entry
        // gives two empty lists, even while other interfaces are up.
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("masks");
        QTest::newRow("found on eth0") << 2 << QStringList{"192.168.1.10"} << QStringList{"255.255.255.0"};
        QTest::newRow("found on wlan0") << 3 << QStringList{"10.0.0.7"} << QStringList{"255.0.0.0"};
        // Index 4 is eth1, which is in the list with an address but is down.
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
        // One index for each entry above, in the same order, so an added entry needs an added
        // index or the loop reads past the array. Both eth0 entries share 2, and the row for eth0
        // expects the first of them.
        const int indices[] = {1, 2, 2, 3, 4};
        for (int i = 0; i < interfaces.size(); ++i) interfaces[i].index = indices[i];

        const LocalAddresses result = netinfo::interfaceAddressByIndex(index, interfaces);

        QCOMPARE(result.addresses, addresses);
        QCOMPARE(result.masks, masks);
    }
};

// The class is visible only in this file, so the runner in main.cpp gets it through this function
// as a plain QObject.
std::unique_ptr<QObject> makeInterfaceChoiceTests() { return std::make_unique<InterfaceChoiceTests>(); }

#include "interface_choice_tests.moc"

// Discovery out of every interface of a laptop, and every later datagram out of the interface
// on which its device was found: the interface rule, the sends, and what a failure means.
#include "comm/discovery_interfaces.h"
#include "comm/exchange.h"
#include "comm/module_commands.h"
#include "support/comm_metatypes.h"
#include "support/fake_exchange.h"
#include "support/fake_shop.h"
#include "support/finish.h"
#include "support/recording_message_boxes.h"

#include <QtTest>

using namespace comm;
using common::InterfaceAddress;
using testsupport::FakeEndpoint;

// Test data travels through Qt's meta-type system, so the list type used as a column further down
// has to be known there before QFETCH can read it back.
Q_DECLARE_METATYPE(QList<common::InterfaceAddress>)

namespace {

// Handed to the exchange as its time-out. A try that gets no reply has to run out, so this value
// sets how long the silent cases take.
constexpr int ShortTimeoutMs = 60;
// Any two different indices would do, but not 0: the tests below use 0 for a device whose
// interface is not known.
constexpr int Wired = 2, WiFi = 3;

// The defaults describe a usable interface, so a row names only what it spoils. The loopback and
// point-to-point flags are not parameters; a test sets them on the returned entry.
InterfaceAddress interfaceEntry(const char *name, int index, const char *address, bool up = true,
                                bool broadcast = true) {
    InterfaceAddress entry;
    entry.name = name;
    entry.index = index;
    entry.address = address;
    // An entry without an address gets no mask either. The test reads the first character, so ""
    // is fine but a null pointer is not.
    entry.mask = address[0] ? "255.255.255.0" : "";
    entry.up = up;
    entry.broadcast = broadcast;
    return entry;
}

// The order matters: discovery is expected to send, and to list the names in its error text, in
// the order eth0, wlan0.
const QList<InterfaceAddress> Laptop{interfaceEntry("eth0", Wired, "192.168.1.1"),
                                     interfaceEntry("wlan0", WiFi, "10.99.0.2")};

// Order and repeats are kept, so an interface chosen twice would show up as a difference.
QStringList namesOf(const QList<InterfaceAddress> &list) {
    QStringList names;
    for (const InterfaceAddress &entry : list) names << entry.name;
    return names;
}

}  // namespace

class InterfaceDiscoveryTests : public QObject {
    Q_OBJECT

    FakeEndpoint *module = nullptr;
    FakeEndpoint *checker = nullptr;
    std::unique_ptr<testsupport::RecordingMessageBoxes> boxes;
    // Built with a reference to the boxes, so it must go first. Members are destroyed in reverse
    // order, and cleanup() resets it before init() replaces the boxes.
    std::unique_ptr<Exchange> exchange;
    comm::DeviceTable table;
    // The exchange reads this list through the lambda set in init(), so a test can change the
    // network between two discoveries.
    QList<InterfaceAddress> interfaces;

    // Where discovery found the module with this MAC, as the dialogs take it from its row.
    int foundOn(const QString &mac) const {
        // Rows count from 1, so the last one is count() itself.
        for (int row = 1; row <= table.count(); ++row)
            if (table.row(row).mac == mac) return table.row(row).interfaceIndex;
        // No row has this MAC: 0 leaves the choice of interface to the routes.
        return 0;
    }

    // The broadcasts of the last discovery: the interfaces they were sent out of.
    QList<int> discoveryInterfacesSent() const {
        QList<int> indices;
        // Both conditions are needed, because an assign is broadcast to the same address with
        // other data. Sends pile up in the endpoint, so after two discoveries the result would
        // hold both.
        for (const FakeEndpoint::Sent &sent : module->sent)
            if (sent.host == "255.255.255.255" && sent.data == "X") indices << sent.interfaceIndex;
        return indices;
    }

private slots:
    void init() {
        boxes = std::make_unique<testsupport::RecordingMessageBoxes>();
        exchange = testsupport::exchangeOverFakes(ShortTimeoutMs, module, checker, *boxes);
        interfaces = Laptop;
        exchange->setInterfaceSource([this] { return interfaces; });
    }
    void cleanup() { exchange.reset(); }

    void interfacesThatCarryADiscovery_data() {
        QTest::addColumn<QList<InterfaceAddress>>("all");
        QTest::addColumn<QStringList>("chosen");
        InterfaceAddress loopback = interfaceEntry("lo", 1, "127.0.0.1");
        loopback.loopback = true;
        // Up and with an address like the others, but unable to broadcast and marked
        // point-to-point, so it must not be chosen.
        InterfaceAddress tunnel = interfaceEntry("tun0", 9, "10.8.0.6", true, false);
        tunnel.pointToPoint = true;
        const InterfaceAddress eth0 = interfaceEntry("eth0", 2, "192.168.1.1");
        // The same index with another address. A broadcast per address would leave the same
        // interface twice, so only one entry may remain for index 2.
        const InterfaceAddress eth0Second = interfaceEntry("eth0", 2, "10.0.0.1");
        const InterfaceAddress bridge = interfaceEntry("docker0", 5, "172.17.0.1");
        QTest::newRow("laptop") << QList{loopback, eth0, interfaceEntry("wlan0", 3, "10.99.0.2"), tunnel}
                                << QStringList{"eth0", "wlan0"};
        QTest::newRow("second address of one interface") << QList{eth0, eth0Second} << QStringList{"eth0"};
        QTest::newRow("down") << QList{interfaceEntry("eth1", 4, "172.16.0.1", false), bridge}
                              << QStringList{"docker0"};
        QTest::newRow("cannot broadcast")
            << QList{interfaceEntry("eth1", 4, "172.16.0.1", true, false)} << QStringList{};
        QTest::newRow("no address") << QList{interfaceEntry("eth1", 4, "")} << QStringList{};
        // Without an index the datagram could not be tied to this interface, even though the rest
        // of the entry is usable.
        QTest::newRow("no index") << QList{interfaceEntry("eth1", 0, "172.16.0.1")} << QStringList{};
        QTest::newRow("nothing but loopback") << QList{loopback} << QStringList{};
    }
    void interfacesThatCarryADiscovery() {
        QFETCH(QList<InterfaceAddress>, all);
        QFETCH(QStringList, chosen);
        QCOMPARE(namesOf(discoveryInterfaces(all)), chosen);
    }

    void discoveryGoesOutOfEveryInterfaceFromOnePort() {
        // The broadcasts are sent before the call returns, so the checks need no waiting.
        exchange->startDiscovery(table);
        QCOMPARE(discoveryInterfacesSent(), (QList<int>{Wired, WiFi}));
        QCOMPARE(module->localPort, quint16(1153));
        QVERIFY(boxes->shown.isEmpty());
    }

    void everyDatagramToADeviceLeavesWhereItWasFound() {
        exchange->startDiscovery(table);
        module->deliver("A0.36.119.2.5.20/1001/N*AM*", "192.168.77.20", 0, Wired);
        module->deliver("A0.36.119.2.5.30/1001/N*AM*", "10.99.0.30", 0, WiFi);
        QTRY_COMPARE(table.count(), 2);
        QCOMPARE(table.row(1).interfaceIndex, Wired);
        QCOMPARE(table.row(2).interfaceIndex, WiFi);
        module->sent.clear();

        ModuleCommands commands(*exchange);
        testsupport::FakeShop shop(*module, *checker);
        shop.answer("192.168.77.20", "L", "A");
        shop.answer("10.99.0.30", "L", "A");
        QCOMPARE(testsupport::finish(commands.sendModuleCommand("192.168.77.20", "L", 1, false)),
                 ReplyStatus::Accepted);
        QCOMPARE(testsupport::finish(commands.sendModuleCommand("10.99.0.30", "L", 1, false)), ReplyStatus::Accepted);
        exchange->sendChecker("192.168.77.20", QByteArray::fromHex("02803303"));
        QCOMPARE(module->sent[0].interfaceIndex, Wired);
        QCOMPARE(module->sent[1].interfaceIndex, WiFi);
        QCOMPARE(checker->sent[0].interfaceIndex, Wired);
        // A device no discovery found: the routes decide.
        exchange->sendModule("172.16.0.9", "L");
        QCOMPARE(module->sent.last().interfaceIndex, 0);

        // The assign goes out where its module was found, and the module is then reached
        // there at its new address: taken in silence, or answered "A" as some modules do.
        QCOMPARE(testsupport::finish(
                     commands.assignModuleIp("192.168.1.77", "0.36.119.2.5.20", 1, foundOn("0.36.119.2.5.20"))),
                 ReplyStatus::Accepted);
        QCOMPARE(module->sent.last().host, QString("255.255.255.255"));
        QCOMPARE(module->sent.last().interfaceIndex, Wired);
        exchange->sendModule("192.168.1.77", "L");
        QCOMPARE(module->sent.last().interfaceIndex, Wired);
        shop.answer(FakeEndpoint::Broadcast, "A0.36.119.2.5.30//10.99.0.31", "A", "10.99.0.31");
        QCOMPARE(testsupport::finish(
                     commands.assignModuleIp("10.99.0.31", "0.36.119.2.5.30", 1, foundOn("0.36.119.2.5.30"))),
                 ReplyStatus::Accepted);
        QCOMPARE(module->sent.last().interfaceIndex, WiFi);
        exchange->sendModule("10.99.0.31", "L");
        QCOMPARE(module->sent.last().interfaceIndex, WiFi);
    }

    void oneInterfaceThatCannotSendIsNoError() {
        QSignalSpy ended(exchange.get(), &Exchange::endRequested);
        // The fake refuses sends out of these interfaces and does not record them, so just the
        // wired broadcast is left to find.
        module->downInterfaces = {WiFi};
        exchange->startDiscovery(table);
        QCOMPARE(discoveryInterfacesSent(), QList<int>{Wired});
        QCOMPARE(ended.size(), 0);
        QVERIFY(boxes->shown.isEmpty());
        QVERIFY(!exchange->isClosing());
    }

    void aDeviceOnAnInterfaceThatWentDownDoesNotAnswer() {
        QSignalSpy ended(exchange.get(), &Exchange::endRequested);
        exchange->startDiscovery(table);
        module->deliver("A0.36.119.2.5.30/1001/N*AM*", "10.99.0.30", 0, WiFi);
        QTRY_COMPARE(table.count(), 1);
        module->downInterfaces = {WiFi};
        ModuleCommands commands(*exchange);
        QCOMPARE(testsupport::finish(commands.sendModuleCommand("10.99.0.30", "L", 2, false)), ReplyStatus::NoAnswer);
        QCOMPARE(testsupport::finish(
                     commands.assignModuleIp("10.99.0.31", "0.36.119.2.5.30", 1, foundOn("0.36.119.2.5.30"))),
                 ReplyStatus::NotSent);
        QCOMPARE(ended.size(), 0);
        QVERIFY(boxes->shown.isEmpty());
    }

    void sendFailingOnEveryInterfaceEndsTheProgramNamingThem() {
        QSignalSpy ended(exchange.get(), &Exchange::endRequested);
        module->downInterfaces = {Wired, WiFi};
        exchange->startDiscovery(table);
        // Two sends failed, yet the end is requested once and one box names both interfaces.
        QCOMPARE(ended.size(), 1);
        QCOMPARE(boxes->shown.size(), 1);
        QCOMPARE(boxes->shown[0].caption, QString("UWAGA"));
        QVERIFY(boxes->shown[0].text.startsWith("Błąd przy wysyłaniu ramki UDP"));
        QVERIFY2(boxes->shown[0].text.contains("(interfaces tried: eth0, wlan0)"), qPrintable(boxes->shown[0].text));
        QVERIFY(boxes->shown[0].text.contains("Numer błędu: 10050"));
    }

    void noInterfaceIsToldAndTheProgramGoesOn() {
        QSignalSpy ended(exchange.get(), &Exchange::endRequested);
        QSignalSpy noInterface(exchange.get(), &Exchange::noNetworkInterface);
        interfaces = {};
        exchange->startDiscovery(table);
        // With nothing to send out of, no send is attempted, so there is no send error that could
        // end the program.
        QVERIFY(module->sent.isEmpty());
        QCOMPARE(ended.size(), 0);
        QCOMPARE(noInterface.size(), 1);
        QCOMPARE(boxes->shown.size(), 1);
        QCOMPARE(boxes->shown[0].kind, testsupport::ShownMessage::Information);
        QCOMPARE(boxes->shown[0].text, noInterfaceMessage());
        // The cable is plugged in: the next discovery goes out.
        interfaces = Laptop;
        exchange->startDiscovery(table);
        QCOMPARE(discoveryInterfacesSent(), (QList<int>{Wired, WiFi}));
    }

    void mostCommonInterface_data() {
        QTest::addColumn<QList<int>>("rows");  // the interface of each row in use
        QTest::addColumn<int>("expected");
        QTest::newRow("none") << QList<int>{} << 0;
        QTest::newRow("unknown only") << QList<int>{0, 0} << 0;
        QTest::newRow("one") << QList<int>{Wired} << Wired;
        // Wired has two rows against one, so it wins although Wi-Fi was found first. In the next
        // row both have one, and the earlier row decides.
        QTest::newRow("most") << QList<int>{WiFi, Wired, Wired} << Wired;
        QTest::newRow("equal: first found") << QList<int>{WiFi, Wired} << WiFi;
    }
    void mostCommonInterface() {
        QFETCH(QList<int>, rows);
        QFETCH(int, expected);
        // A table of its own, hiding the member of the same name, so rows from other tests cannot
        // count.
        DeviceTable table;
        for (int i = 0; i < rows.size(); ++i) {
            table.row(i + 1).ip = QString("10.0.0.%1").arg(i + 1);
            table.row(i + 1).mac = QString("0.0.0.0.0.%1").arg(i + 1);
            table.row(i + 1).interfaceIndex = rows[i];
        }
        QCOMPARE(table.mostCommonInterface(), expected);
    }
};

// The tests need an event loop for timers and waits but no window system, so a core application is
// enough.
QTEST_GUILESS_MAIN(InterfaceDiscoveryTests)
#include "interface_discovery_tests.moc"

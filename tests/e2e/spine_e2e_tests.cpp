// Discovery and the list over the test network: devices of different kinds, a late
// reply, the "E" at closing, hostile datagrams and socket errors.
#include "comm/discovery_interfaces.h"
#include "support/network_test_case.h"
#include "support/program_under_test.h"
#include "support/recording_message_boxes.h"
#include "support/refreshed.h"
#include "support/simulated_shop.h"

#include <QTreeView>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace mainwindow;
using testsupport::SimulatedShop;

namespace {

const QStringList ThreeDevices{
    "ip=192.168.1.20 mac=0.36.119.2.5.20 name=a",
    "ip=192.168.1.7 mac=0.36.119.2.5.7 name=b bad=1",
    "ip=192.168.1.130 mac=0.36.119.2.5.130 name=c",
};

}  // namespace

class SpineE2eTests : public testsupport::NetworkTestCase {
    Q_OBJECT

private slots:

    void devicesAreDiscoveredAndListedInOrder() {
        SimulatedShop shop(ThreeDevices);
        QVERIFY(shop.started());
        testsupport::ProgramUnderTest program(*boxes);
        program.mainWindow.setDeviceDetails(nullptr);  // the list as discovery alone fills it
        testsupport::refreshed(program.mainWindow);
        QCOMPARE(program.listed(), (QStringList{"192.168.1.20", "192.168.1.7", "192.168.1.130"}));
        QCOMPARE(program.listed(2), (QStringList{"", "    ", ""}));
        QVERIFY(program.hasIcon(0) && program.hasIcon(1) && program.hasIcon(2));
        QCOMPARE(program.mainWindow.table().row(2).badSettings, true);
        QCOMPARE(program.mainWindow.table().row(2).mac, QString("0.36.119.2.5.7"));
        QVERIFY(boxes->shown.isEmpty());
        // One broadcast "X" reached every device, from the module endpoint's port.
        for (const char *device : {"a", "b", "c"}) QCOMPARE(shop.receivedBy(device), QList<QByteArray>{"X"});
    }

    void lateReplyIsStoredAfterTheWindow() {
        SimulatedShop shop({"ip=192.168.1.20 mac=0.36.119.2.5.20 name=a",
                            "ip=192.168.1.21 mac=0.36.119.2.5.21 name=late delay.X=2600"});
        QVERIFY(shop.started());
        testsupport::ProgramUnderTest program(*boxes);
        program.mainWindow.setDeviceDetails(nullptr);  // the list as discovery alone fills it
        testsupport::refreshed(program.mainWindow);
        QCOMPARE(program.listed(), QStringList{"192.168.1.20"});
        QTRY_COMPARE(program.mainWindow.table().count(), 2);
        QCOMPARE(program.mainWindow.table().row(2).ip, QString("192.168.1.21"));
        QVERIFY(!testsupport::ui(program.mainWindow).deviceList->isEnabled());  // a discovery reply disables the list
    }

    void closingSendsRebootToEveryDeviceFound() {
        SimulatedShop shop(ThreeDevices);
        QVERIFY(shop.started());
        testsupport::ProgramUnderTest program(*boxes);
        program.mainWindow.setDeviceDetails(nullptr);  // the list as discovery alone fills it
        testsupport::refreshed(program.mainWindow);
        program.mainWindow.close();
        // Each module's "E" is sent without a wait, in no order across them: each has landed
        // before it is read.
        for (const char *device : {"a", "b", "c"}) {
            QTRY_COMPARE(shop.receivedBy(device).size(), 2);
            QCOMPARE(shop.receivedBy(device).last(), QByteArray("E"));
        }
        QCOMPARE(shop.settledCount(), 6);  // one "X" and one "E" each, nothing more
        for (const auto &r : shop.received()) QCOMPARE(r.source, SimulatedShop::programIP());
    }

    void oversizedAndJunkDatagramsChangeNothing() {
        SimulatedShop shop(ThreeDevices);
        QVERIFY(shop.started());
        testsupport::ProgramUnderTest program(*boxes);
        program.mainWindow.setDeviceDetails(nullptr);  // the list as discovery alone fills it
        QSignalSpy ended(&program.exchange, &comm::Exchange::endRequested);
        QTimer::singleShot(300, [] {
            const QString ip = SimulatedShop::programIP();
            // Each datagram is written from a file by one write() of cat.
            SimulatedShop::runOnOtherHost(QString("f=$(mktemp); head -c 5000 /dev/zero | tr '\\0' A > $f;"
                                                  "cat $f > /dev/udp/%1/1153;"
                                                  "head -c 9000 /dev/urandom | tr A B > $f; cat $f > /dev/udp/%1/1001;"
                                                  "printf '' > /dev/udp/%1/1153;"
                                                  "printf 'Aforged/1/N*EM*' > $f; cat $f > /dev/udp/%1/1001; rm $f")
                                              .arg(ip));
        });
        testsupport::refreshed(program.mainWindow);
        QCOMPARE(ended.size(), 0);
        QVERIFY(boxes->shown.isEmpty());
        // The 5000-byte "A..." is judged by its first 4096 bytes, which are no module's reply:
        // the third host is not listed. Nothing has been sent on the checker port yet, so it
        // is not bound and the datagrams to 1001 reach nobody.
        const QStringList listed = program.listed();
        QCOMPARE(listed.size(), 3);
        for (const char *ip : {"192.168.1.20", "192.168.1.7", "192.168.1.130"}) QVERIFY(listed.contains(ip));
        QVERIFY(!listed.contains(SimulatedShop::otherIP()));
        QCOMPARE(program.mainWindow.table().count(), 3);
    }

    void takenModulePortGivesItsMessageAndEnds() {
        int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(1153);
        QCOMPARE(::bind(holder, reinterpret_cast<sockaddr *>(&local), sizeof local), 0);
        testsupport::ProgramUnderTest program(*boxes);
        program.mainWindow.setDeviceDetails(nullptr);  // the list as discovery alone fills it
        QSignalSpy ended(&program.exchange, &comm::Exchange::endRequested);
        QElapsedTimer elapsed;
        elapsed.start();
        testsupport::refreshed(program.mainWindow);
        QVERIFY(elapsed.elapsed() < 1500);  // the waits end with the program
        QCOMPARE(ended.size(), 1);
        QCOMPARE(boxes->shown.size(), 1);
        QCOMPARE(boxes->shown[0].caption, QString("UWAGA"));
        QVERIFY(boxes->shown[0].text.contains("Numer błędu: 10048\r"));
        QVERIFY(boxes->shown[0].text.endsWith("i prawidłowo skonfigurowana.\r"));
        ::close(holder);
    }

    // The laptop's cable is out (its only interface down): the user is told so, the program
    // goes on, and once the cable is back "&Refresh" finds the price checkers.
    void noInterfaceUpIsToldAndTheProgramGoesOn() {
        SimulatedShop shop(ThreeDevices);
        QVERIFY(shop.started());
        const QString wired = SimulatedShop::programInterface();
        QCOMPARE(QProcess::execute("ip", {"link", "set", wired, "down"}), 0);
        testsupport::ProgramUnderTest program(*boxes);
        program.mainWindow.setDeviceDetails(nullptr);  // the list as discovery alone fills it
        QSignalSpy ended(&program.exchange, &comm::Exchange::endRequested);
        testsupport::refreshed(program.mainWindow);
        QCOMPARE(QProcess::execute("bash", {"-c", QString("ip link set %1 up; for i in $(seq 100); do "
                                                          "ip link show %1 | grep -q 'state UP' && exit 0; "
                                                          "sleep 0.1; done; exit 1")
                                                      .arg(wired)}),
                 0);
        QCOMPARE(ended.size(), 0);
        QCOMPARE(boxes->texts(), QStringList{comm::noInterfaceMessage()});
        QVERIFY(program.listed().isEmpty());
        QVERIFY(shop.receivedBy("a").isEmpty());
        testsupport::refreshed(program.mainWindow);
        QCOMPARE(program.listed(), (QStringList{"192.168.1.20", "192.168.1.7", "192.168.1.130"}));
        QCOMPARE(boxes->shown.size(), 1);
    }
};

QTEST_MAIN(SpineE2eTests)
#include "spine_e2e_tests.moc"

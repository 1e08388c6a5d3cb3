// A technician's laptop in a shop, over the test network: no default route at all, or (run
// again with the Wi-Fi LAN) the default route on an empty second LAN; a price checker still on
// an address of another network on the wired LAN. Every price checker is found, read, moved
// and written, and no socket error ends the program.
#include "controls/ip_address_edit.h"
#include "dialogs/modal_steps.h"
#include "dialogs/settings_steps.h"
#include "support/program_under_test.h"
#include "support/recording_message_boxes.h"
#include "support/refreshed.h"
#include "support/simulated_shop.h"

#include <QProcess>
#include <QTreeView>
#include <QtTest>

#include <optional>

using namespace testsupport;

namespace {

const QString Settings = " server=192.168.1.2 router=192.168.1.254 mask=255.255.255.0";
const QString FarIP = "192.168.77.33";  // no route of the laptop leads to this network
const QStringList WiredShop{
    "ip=192.168.1.20 mac=0.36.119.2.5.20 name=a type=1" + Settings,
    "ip=192.168.1.130 mac=0.36.119.2.5.130 name=b type=2 threeline=1" + Settings,
    "ip=" + FarIP + " mac=0.36.119.2.5.33 name=far type=1" + Settings,
};
const QString CafeIP = "10.99.0.50";  // a module on the Wi-Fi LAN

bool withWifi() { return !SimulatedShop::wifiNamespace().isEmpty(); }

QString programShell(const QString &command) {
    QProcess shell;
    shell.start("bash", {"-c", command});
    shell.waitForFinished(10000);
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

}  // namespace

class LaptopE2eTests : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordingMessageBoxes> boxes;
    std::optional<SimulatedShop> cafe;  // the Wi-Fi LAN's module, with the Wi-Fi only

    QStringList expectedAddresses() const {
        QStringList all{"192.168.1.20", "192.168.1.130", FarIP};
        if (withWifi()) all << CafeIP;
        return sorted(all);
    }

private slots:
    void initTestCase() {
        if (!SimulatedShop::available()) QSKIP("needs the test network (run through scripts/testnet)");
        // The shape this run claims: no default route, or the default route on the Wi-Fi.
        const QString defaultRoute = programShell("ip -4 route show default");
        if (withWifi())
            QVERIFY2(defaultRoute.contains("dev " + SimulatedShop::wifiInterface()), qPrintable(defaultRoute));
        else
            QVERIFY2(defaultRoute.isEmpty(), qPrintable(defaultRoute));
    }
    void init() {
        boxes = std::make_unique<RecordingMessageBoxes>();
        if (withWifi()) {
            cafe.emplace(QStringList{"ip=" + CafeIP + " mac=0.36.119.2.5.50 name=cafe type=1" + Settings}, QString(),
                         SimulatedShop::Place{SimulatedShop::wifiNamespace(), "wfi0"});
            QVERIFY(cafe->started());
        }
    }
    void cleanup() { cafe.reset(); }

    void everyPriceCheckerIsListedAndRead() {
        SimulatedShop shop(WiredShop);
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        QCOMPARE(sorted(program.listed(0)), expectedAddresses());
        // The detail queries reached every one of them: its server's address is listed.
        QCOMPARE(program.listed(1), QStringList(expectedAddresses().size(), "192.168.1.2"));
        QVERIFY(!program.hasIcon(program.itemOf(FarIP)));
        QVERIFY(boxes->shown.isEmpty());
        // One discovery, one datagram on each LAN.
        QCOMPARE(shop.receivedBy("far").count("X"), 1);
        if (withWifi()) QCOMPARE(cafe->receivedBy("cafe").count("X"), 1);
        program.mainWindow.close();
        QTRY_VERIFY(shop.receivedBy("far").endsWith("E"));
    }

    void priceCheckerOnAnotherNetworkIsWritten() {
        SimulatedShop shop(WiredShop);
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        dialogs::SettingsDialog &d = program.settingsDialog;
        QVERIFY(whileModal(
            &d, [&] { program.doubleClick(program.itemOf(FarIP)); },
            [&] {
                QCOMPARE(d.maskEdit->addressText(), QString("255.255.255.0"));
                d.serverEdit->setAddressText("192.168.1.3");
                d.setButton->click();
                QVERIFY(!d.isVisible());
            }));
        QVERIFY(boxes->shown.isEmpty());
        QVERIFY(shop.receivedBy("far").contains("SDI192.168.1.3"));
        QTRY_VERIFY(shop.receivedBy("far").contains("E"));  // sent without a wait
        // The refreshed list reads what the module now holds.
        QCOMPARE(program.listed(1).at(program.itemOf(FarIP)), QString("192.168.1.3"));
    }

    void changeIpMovesItIntoTheLaptopsNetwork() {
        SimulatedShop shop(WiredShop);
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        program.focus(program.itemOf(FarIP));
        QVERIFY(whileModal(ui(program.mainWindow).changeIpButton, &program.changeIpDialog, [&] {
            program.changeIpDialog.addressEdit->setAddressText("192.168.1.77");
            pressInAddress(program.changeIpDialog.addressEdit, Qt::Key_Return);
        }));
        QVERIFY(boxes->shown.isEmpty());
        QCOMPARE(program.itemOf(FarIP), -1);
        QVERIFY(program.itemOf("192.168.1.77") >= 0);
        QCOMPARE(program.listed(1).at(program.itemOf("192.168.1.77")), QString("192.168.1.2"));
    }

    // The Wi-Fi goes down while its module is being asked for its details: that module does
    // not answer, the program goes on, and the next refresh finds the rest.
    void interfaceGoingDownMidRunDoesNotEndTheProgram() {
        if (!withWifi()) QSKIP("needs the Wi-Fi LAN (scripts/testnet --wifi)");
        cafe.emplace(QStringList{"ip=" + CafeIP + " mac=0.36.119.2.5.50 name=cafe type=1 silent.L=always" + Settings},
                     QString(), SimulatedShop::Place{SimulatedShop::wifiNamespace(), "wfi0"});
        QVERIFY(cafe->started());
        SimulatedShop shop(WiredShop);
        QVERIFY(shop.started());
        const QString wifi = SimulatedShop::wifiInterface();
        ProgramUnderTest program(*boxes);
        QSignalSpy ended(&program.exchange, &comm::Exchange::endRequested);
        // The collection window is 2 s, then the silent module takes three log-in tries of 2 s.
        QTimer::singleShot(3000, [&] { programShell("ip link set " + wifi + " down"); });
        testsupport::refreshed(program.mainWindow);
        QVERIFY(program.hasIcon(program.itemOf(CafeIP)));  // it stopped answering
        QVERIFY(!program.hasIcon(program.itemOf("192.168.1.20")));
        testsupport::refreshed(program.mainWindow);
        QCOMPARE(sorted(program.listed(0)), sorted({"192.168.1.20", "192.168.1.130", FarIP}));
        QVERIFY(boxes->shown.isEmpty());
        QCOMPARE(ended.size(), 0);
        QVERIFY(!program.exchange.isClosing());
        programShell("ip link set " + wifi + " up && ip route replace default via 10.99.0.1 dev " + wifi);
    }
};

QTEST_MAIN(LaptopE2eTests)
#include "laptop_e2e_tests.moc"

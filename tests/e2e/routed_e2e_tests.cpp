// The price checkers behind a router (scripts/testnet --routed): the shop LAN is another
// subnet, reached through a router namespace. A broadcast stops at the router; a unicast
// crosses it both ways. A search by address finds every module there, `pcconfig --list` and
// the window alike; "S&et all" writes every one of them through the router, Change IP gives one
// a new address by its IP setting, a module with invalid settings returns to its factory
// settings, and a plan's lines are applied there.
#include "comm/scan_ranges.h"
#include "controls/ip_address_edit.h"
#include "devicelist/device_list_model.h"
#include "dialogs/modal_steps.h"
#include "dialogs/settings_steps.h"
#include "support/pcconfig_run.h"
#include "support/program_under_test.h"
#include "support/recording_message_boxes.h"
#include "support/refreshed.h"
#include "support/simulated_shop.h"
#include "support/write_commands.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

using devicelist::DeviceListModel;
using namespace testsupport;

namespace {

const QString Settings = " server=10.20.0.2 router=10.20.0.1 mask=255.255.255.0";
const QStringList Shop{
    "ip=10.20.0.21 mac=0.36.119.3.0.21 name=a type=1" + Settings,
    "ip=10.20.0.130 mac=0.36.119.3.0.130 name=b type=2 threeline=1" + Settings,
};
// A shop LAN with its modules spread over the block, its last host among them (the first,
// 10.20.0.1, is the router's).
const QStringList SpreadShop{
    "ip=10.20.0.5 mac=0.36.119.3.0.5 name=first type=1" + Settings,
    "ip=10.20.0.21 mac=0.36.119.3.0.21 name=a type=1" + Settings,
    "ip=10.20.0.130 mac=0.36.119.3.0.130 name=b type=2 threeline=1" + Settings,
    "ip=10.20.0.254 mac=0.36.119.3.0.254 name=last type=2" + Settings,
};
const QStringList SpreadNames{"first", "a", "b", "last"};

QString shopNet() { return qEnvironmentVariable("PCC_NET_SHOP_NET"); }

QString routerNamespace() { return qEnvironmentVariable("PCC_NET_ROUTER_NS"); }

// One "X" to `address`, port 65535, from a socket of its own; the first answer within 2 s and
// its sender, or nothing.
std::optional<std::pair<QByteArray, QString>> echo(const QString &address) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(65535);
    to.sin_addr.s_addr = inet_addr(address.toLatin1().constData());
    std::optional<std::pair<QByteArray, QString>> answer;
    if (::sendto(fd, "X", 1, 0, reinterpret_cast<sockaddr *>(&to), sizeof to) == 1) {
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, 2000) == 1) {
            char buffer[4096];
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t n =
                ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&from), &fromLength);
            if (n >= 0) answer.emplace(QByteArray(buffer, int(n)), QString::fromLatin1(inet_ntoa(from.sin_addr)));
        }
    }
    ::close(fd);
    return answer;
}

}  // namespace

class RoutedE2eTests : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordingMessageBoxes> boxes;

private slots:
    void initTestCase() {
        if (!SimulatedShop::available()) QSKIP("needs the test network (run through scripts/testnet --routed)");
        QVERIFY2(!routerNamespace().isEmpty(), "not the routed shape: run through scripts/testnet --routed");
    }
    void init() { boxes = std::make_unique<RecordingMessageBoxes>(); }

    void broadcastStopsAtTheRouter() {
        SimulatedShop shop(Shop);
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        QCOMPARE(program.listed(0), QStringList());
        shop.settledCount();
        QCOMPARE(shop.received().size(), 0);  // the router forwarded none of it
    }

    void unicastCrossesTheRouterBothWays() {
        SimulatedShop shop(Shop);
        QVERIFY(shop.started());
        for (const QString &address : {QString("10.20.0.21"), QString("10.20.0.130")}) {
            const auto answer = echo(address);
            QVERIFY2(answer, qPrintable(address));
            QCOMPARE(answer->second, address);
            QVERIFY2(answer->first.startsWith("A0.36.119.3.0." + address.section('.', 3).toLatin1() + "/"),
                     answer->first.constData());
        }
        QCOMPARE(shop.receivedBy("a"), QList<QByteArray>{"X"});
        QCOMPARE(shop.receivedBy("b"), QList<QByteArray>{"X"});
        // Through the router, not on the program's own link.
        QCOMPARE(shop.received().first().source, SimulatedShop::programIP());
    }

    void listScanFindsEveryModuleBehindTheRouter() {
        SimulatedShop shop(SpreadShop);
        QVERIFY(shop.started());
        const PcconfigRun run = runPcconfig({"--list", "--format", "json", "--scan", shopNet()});
        QVERIFY2(run.exitCode == 0, qPrintable(run.failure + run.err));
        const QJsonArray rows = QJsonDocument::fromJson(run.out).array();
        QStringList found;
        for (const QJsonValue &value : rows) {
            const QJsonObject row = value.toObject();
            found << row.value("ip").toString();
            QCOMPARE(row.value("reached").toString(), QString("address"));
            QCOMPARE(row.value("status").toString(), QString("ok"));
            QCOMPARE(row.value("server_ip").toString(), QString("10.20.0.2"));
            QCOMPARE(row.value("mac").toString(), "0.36.119.3.0." + row.value("ip").toString().section('.', 3));
        }
        found.sort();
        QCOMPARE(found, (QStringList{"10.20.0.130", "10.20.0.21", "10.20.0.254", "10.20.0.5"}));
        // No broadcast reached them: each module heard one "X", its own.
        for (const QString &name : SpreadNames) QCOMPARE(shop.receivedBy(name).count("X"), 1);
    }

    // Refused before anything is sent: the router's LAN side is not the shop's, but the
    // program's own LAN's broadcast address is in the range.
    void listRefusesTheLocalBroadcastAddress() {
        SimulatedShop shop(Shop);
        QVERIFY(shop.started());
        const PcconfigRun run = runPcconfig({"--list", "--scan", "192.168.1.200-192.168.1.255", "--scan", shopNet()});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("192.168.1.255 is the broadcast address of the network of interface " +
                                  SimulatedShop::programInterface()),
                 qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        shop.settledCount();
        QCOMPARE(shop.received().size(), 0);
    }

    void windowScanThenSetAllWritesThroughTheRouter() {
        SimulatedShop shop(SpreadShop);
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        program.exchange.setScanAddresses(comm::parseScanRanges({shopNet()}, {}).addresses);
        testsupport::refreshed(program.mainWindow);
        QStringList listed = program.listed(0);
        listed.sort();
        QCOMPARE(listed, (QStringList{"10.20.0.130", "10.20.0.21", "10.20.0.254", "10.20.0.5"}));
        for (int row = 1; row <= 4; ++row) QCOMPARE(program.table.row(row).reached, comm::Reached::Address);
        dialogs::SettingsDialog &d = program.settingsDialog;
        QVERIFY(whileModal(
            &d, [&] { ui(program.mainWindow).setAllButton->click(); },
            [&] {
                d.serverEdit->setAddressText("10.20.0.3");
                d.writeMaskCheck->setChecked(false);
                d.writeRouterCheck->setChecked(false);
                d.setButton->click();
                QVERIFY(!d.isVisible());
            }));
        QVERIFY(boxes->shown.isEmpty());
        for (const QString &name : SpreadNames) QCOMPARE(shop.firstWrite(name), fullWrite("10.20.0.3", "", ""));
        // The refresh after the write scanned again and read the new server address back.
        QCOMPARE(program.listed(1), QStringList(4, "10.20.0.3"));
        for (const QString &name : SpreadNames) QCOMPARE(shop.receivedBy(name).count("X"), 2);
    }

    // Change IP of a module behind the router: its IP setting, read back, the reboot, and the
    // refresh finds it at its new address (asked there although it is not in the ranges given).
    void windowChangeIpMovesAModuleBehindTheRouter() {
        SimulatedShop shop(Shop);
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        program.exchange.setScanAddresses(comm::parseScanRanges({"10.20.0.21", "10.20.0.130"}, {}).addresses);
        testsupport::refreshed(program.mainWindow);
        QCOMPARE(program.listed(0).size(), 2);
        program.focus(program.itemOf("10.20.0.21"));
        bool noteShown = false;
        QVERIFY(whileModal(ui(program.mainWindow).changeIpButton, &program.changeIpDialog, [&] {
            noteShown = program.changeIpDialog.routedNote->isVisible();
            program.changeIpDialog.addressEdit->setAddressText("10.20.0.77");
            pressInAddress(program.changeIpDialog.addressEdit, Qt::Key_Return);
            QVERIFY(!program.changeIpDialog.isVisible());
        }));
        QVERIFY(noteShown);
        QVERIFY2(boxes->shown.isEmpty(), qPrintable(boxes->texts().join('\n')));
        QStringList listed = program.listed(0);
        listed.sort();
        QCOMPARE(listed, (QStringList{"10.20.0.130", "10.20.0.77"}));
        QCOMPARE(program.listed(DeviceListModel::ReachedColumn), QStringList(2, "By address"));
        if (const QString dir = qEnvironmentVariable("PCC_SCREENSHOT_DIR"); !dir.isEmpty()) {
            program.mainWindow.resize(960, 300);
            QVERIFY(program.mainWindow.grab().save(dir + "/routed-after-change-ip.png"));
        }
        const QList<QByteArray> heard = shop.receivedBy("a");
        const qsizetype set = heard.indexOf("SIP10.20.0.77");
        QVERIFY(set > 0);
        QCOMPARE(heard.mid(set, 3), (QList<QByteArray>{"SIP10.20.0.77", "GIP", "E"}));
        QVERIFY(!heard.contains(QByteArray("A0.36.119.3.0.21//10.20.0.77")));
        // The module answers at its new address only.
        const auto there = echo("10.20.0.77");
        QVERIFY(there && there->first.startsWith("A0.36.119.3.0.21/"));
        QVERIFY(!echo("10.20.0.21"));
    }

    // A module with invalid settings behind the router returns to its factory settings by
    // unicast, keeps its address, and the refresh finds it there without the mark.
    void factoryReturnThroughTheRouter() {
        SimulatedShop shop({"ip=10.20.0.21 mac=0.36.119.3.0.21 name=a type=2 bad=1 reboot_ms=0" + Settings});
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        program.exchange.setScanAddresses(comm::parseScanRanges({"10.20.0.21"}, {}).addresses);
        testsupport::refreshed(program.mainWindow);
        QVERIFY(program.mainWindow.table().row(1).badSettings);
        boxes->answerYes = true;
        QVERIFY(whileModal(
            &program.settingsDialog, [&] { program.doubleClick(0); },
            [&] { QCOMPARE(program.settingsDialog.serverEdit->addressText(), QString("0.0.0.0")); }));
        const QList<QByteArray> heard = shop.receivedBy("a");
        const qsizetype reset = heard.indexOf("I");
        QVERIFY(reset > 0);
        QCOMPARE(heard.mid(reset - 1, 3), (QList<QByteArray>{"L", "I", "E"}));
        QCOMPARE(program.listed(0), QStringList{"10.20.0.21"});
        QVERIFY(!program.mainWindow.table().row(1).badSettings);
    }

    // `pcconfig --apply --scan`: a new address of the module's network and a server address are
    // applied through the router; a new address outside its network is a failed line, in the
    // preview already, that says why, with nothing written to that module.
    void planThroughTheRouter() {
        SimulatedShop shop(Shop);
        QVERIFY(shop.started());
        QTemporaryDir dir;
        QFile plan(dir.filePath("shop.csv"));
        QVERIFY(plan.open(QIODevice::WriteOnly));
        plan.write("mac,ip,server_ip,router_ip,mask,display_mode,label\n"
                   "0.36.119.3.0.21,10.20.0.77,10.20.0.3,,,,moved\n"
                   "0.36.119.3.0.130,10.30.0.5,,,,,outside\n");
        plan.close();
        // The preview already tells the line outside the module's network.
        const PcconfigRun preview =
            runPcconfig({"--apply", plan.fileName(), "--dry-run", "--scan", shopNet(), "--format", "json"});
        QCOMPARE(preview.exitCode, 1);
        QMap<QString, QString> previewed;
        for (const QJsonValue &row : QJsonDocument::fromJson(preview.out).array())
            previewed.insert(row.toObject().value("label").toString(), row.toObject().value("result").toString());
        QCOMPARE(previewed, (QMap<QString, QString>{{"moved", "change"}, {"outside", "failed"}}));
        const PcconfigRun run = runPcconfig({"--apply", plan.fileName(), "--scan", shopNet(), "--format", "json"});
        QCOMPARE(run.exitCode, 1);  // a failed line
        QMap<QString, QJsonObject> lines;
        for (const QJsonValue &row : QJsonDocument::fromJson(run.out).array())
            lines.insert(row.toObject().value("label").toString(), row.toObject());
        QCOMPARE(lines.value("moved").value("result").toString(), QString("ok"));
        QCOMPARE(lines.value("outside").value("result").toString(), QString("failed"));
        QCOMPARE(lines.value("outside").value("message").toString(),
                 QString("10.30.0.5 is outside the price checker's present network 10.20.0.0/24 (its router: "
                         "10.20.0.1). It stays reachable from here only if the routers lead there too."));
        const auto moved = echo("10.20.0.77");
        QVERIFY(moved && moved->first.startsWith("A0.36.119.3.0.21/"));
        QCOMPARE(shop.firstWrite("a").first(), QByteArray("L"));
        QVERIFY(shop.receivedBy("a").contains("SDI10.20.0.3"));
        for (const QByteArray &data : shop.receivedBy("b")) QVERIFY2(!data.startsWith('S'), data.constData());
    }
};

QTEST_MAIN(RoutedE2eTests)
#include "routed_e2e_tests.moc"

// The write sequence against a module of the fake shop: order of the commands, which of
// them are sent, which failures stop the sequence, the read-back, progress and the reboot.
#include "comm/command_ids.h"
#include "comm/write_sequence.h"
#include "support/comm_metatypes.h"
#include "support/fake_exchange.h"
#include "support/fake_shop.h"
#include "support/finish.h"
#include "support/recording_message_boxes.h"
#include "support/write_commands.h"

#include <QtTest>

using namespace comm;
using common::DisplayMode;
using testsupport::FakeEndpoint;
using testsupport::FakeShop;
using testsupport::ShopAnswer;
using testsupport::Turn;

namespace {

const QString ModuleIp = QStringLiteral("192.168.1.20");

// The module written to. Every setting it holds differs from what a write gives it (pcsim's
// factory values, a mask and a PN of its own), so that a set that did not take shows in the
// read-back.
testsupport::Checker writtenModule() {
    testsupport::Checker c;
    c.ip = ModuleIp;
    c.mac = "0.36.119.2.5.20";
    c.server = c.router = "0.0.0.0";
    c.mask = "255.255.0.0";
    c.otherSettings["PN"] = "0";
    return c;
}

// The program writing to one pcsim module of the fake shop, which answers as the module
// above unless a test tells it otherwise.
struct OneModuleShop {
    testsupport::RecordingMessageBoxes boxes;
    FakeEndpoint *module = nullptr;
    FakeEndpoint *checker = nullptr;
    std::unique_ptr<comm::Exchange> exchange;
    std::unique_ptr<comm::ModuleCommands> commands;
    std::unique_ptr<comm::CheckerFrames> frames;
    std::unique_ptr<FakeShop> shop;
    FakeShop::Module *written = nullptr;  // the shop's module
    int progress = 0;
    QStringList told;  // the messages of the failed writes, for the user

    explicit OneModuleShop(const testsupport::Checker &config = writtenModule()) {
        exchange = testsupport::exchangeOverFakes(30, module, checker, boxes);
        commands = std::make_unique<comm::ModuleCommands>(*exchange);
        commands->setProgressHook([this] { ++progress; });
        frames = std::make_unique<comm::CheckerFrames>(*exchange);
        shop = std::make_unique<FakeShop>(*module, *checker, QList<testsupport::Checker>{config});
        written = shop->find(config.ip);
    }
    // Command prefix -> the module's reply instead of its own ("-" is silence, "ASSIGN" the
    // assign broadcast).
    QMap<QByteArray, QByteArray> &replies() { return written->replies; }
    // The value the module holds of a setting.
    QByteArray held(const char *code) const {
        const auto &settings = written->device.settings();
        const auto it = settings.find(code);
        return it == settings.end() ? QByteArray() : QByteArray::fromStdString(it->second);
    }
    // `set` acknowledged `times` times but lost: pcsim carries out every set it acknowledges.
    void loses(const QByteArray &set, int times) {
        shop->answerWith(ModuleIp, set, [times](const QByteArray &) mutable -> std::optional<Turn> {
            if (times-- <= 0) return std::nullopt;
            return Turn{ShopAnswer{"A", {}}};
        });
    }
    // `set` carried out in another PC's programming session before the write, the module not
    // restarted since: a password so set is held, but not yet asked for at the log-in.
    void setByAnotherSession(std::string_view set) {
        const pcsim::Ipv4 otherPc = *pcsim::parseIpv4("192.168.1.99");
        written->device.receive(pcsim::kModulePort, "L", 0, otherPc);
        written->device.receive(pcsim::kModulePort, set, 0, otherPc);
    }
    // The commands sent to `host`, without their command IDs.
    QList<QByteArray> commandsTo(const QString &host) const {
        QList<QByteArray> sent;
        for (const auto &s : module->sent)
            if (s.host == host) sent << splitCommandId(s.data).body;
        return sent;
    }
    // The IDs of the datagrams sent, in order ("" for one without).
    QList<QByteArray> idsSent() const {
        QList<QByteArray> sent;
        for (const auto &s : module->sent) sent << splitCommandId(s.data).id;
        return sent;
    }
    ReplyStatus write(const WriteParameters &p) {
        const WriteResult result = testsupport::finish(writeConfiguration(*commands, *frames, p));
        if (!result.message.isEmpty()) told << result.message;
        return result.status;
    }
};

WriteParameters oneDevice() {
    WriteParameters p;
    p.oldIp = p.newIp = "192.168.1.20";
    p.mac = "0.36.119.2.5.20";
    p.serverIp = "192.168.1.2";
    p.mask = "255.255.255.0";
    p.router = "192.168.1.254";
    return p;
}

QList<QByteArray> fullSequence() { return testsupport::fullWrite("192.168.1.2", "192.168.1.254", "255.255.255.0"); }

}  // namespace

class WriteSequenceTests : public QObject {
    Q_OBJECT

private slots:
    void everyCommandInOrderThenTheReadBack() {
        OneModuleShop device;
        QCOMPARE(device.write(oneDevice()), ReplyStatus::Accepted);
        QCOMPARE(device.commandsTo("192.168.1.20"), fullSequence());
        QCOMPARE(device.module->sent.size(), fullSequence().size());
        QCOMPARE(fullSequence().size(), 27 + 25);  // every setting written is read back
        QCOMPARE(device.progress, 26);             // one step per try of a set; reads and the reboot are not counted
        QVERIFY(device.checker->sent.isEmpty());
        QVERIFY(device.told.isEmpty());
    }

    void newAddressIsAssignedAfterTheLogIn() {
        OneModuleShop device;
        WriteParameters p = oneDevice();
        p.newIp = "192.168.1.21";
        QCOMPARE(device.write(p), ReplyStatus::Accepted);
        QCOMPARE(device.module->sent[0].host, QString("192.168.1.20"));
        QCOMPARE(device.module->sent[0].data, QByteArray("L"));
        QCOMPARE(device.module->sent[1].host, QString("255.255.255.255"));
        QCOMPARE(device.module->sent[1].data, QByteArray("A0.36.119.2.5.20//192.168.1.21"));
        QList<QByteArray> rest = fullSequence().mid(1);
        QCOMPARE(device.commandsTo("192.168.1.21"), rest);
    }

    void optionalAddresses_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("router");
        QTest::addColumn<QList<QByteArray>>("addressCommands");
        QTest::newRow("all") << "10.0.0.2"
                             << "255.0.0.0"
                             << "10.0.0.1" << QList<QByteArray>{"SDI10.0.0.2", "SGI10.0.0.1", "SNM255.0.0.0"};
        QTest::newRow("no server, router given") << ""
                                                 << "255.0.0.0"
                                                 << "10.0.0.1" << QList<QByteArray>{"SGI10.0.0.1", "SNM255.0.0.0"};
        QTest::newRow("server, no router") << "10.0.0.2"
                                           << ""
                                           << "" << QList<QByteArray>{"SDI10.0.0.2"};
        QTest::newRow("mask only") << ""
                                   << "255.255.0.0"
                                   << "" << QList<QByteArray>{"SNM255.255.0.0"};
        QTest::newRow("none") << ""
                              << ""
                              << "" << QList<QByteArray>{};
    }
    void optionalAddresses() {
        QFETCH(QString, server);
        QFETCH(QString, mask);
        QFETCH(QString, router);
        QFETCH(QList<QByteArray>, addressCommands);
        OneModuleShop device;
        WriteParameters p = oneDevice();
        p.serverIp = server;
        p.mask = mask;
        p.router = router;
        QCOMPARE(device.write(p), ReplyStatus::Accepted);
        const QList<QByteArray> sent = device.commandsTo(p.newIp);
        QCOMPARE(sent.mid(0, 2), (QList<QByteArray>{"L", "SRM1"}));
        QCOMPARE(sent.mid(2, addressCommands.size()), addressCommands);
        QCOMPARE(sent.at(2 + addressCommands.size()), QByteArray("STP0"));
        for (const QByteArray &c : sent) QVERIFY(c != "SGI" && c != "SDI" && c != "SNM");  // never an empty value
    }

    // The device name is written only when given, after the fixed settings, and read back
    // with them, before the reboot; an empty name clears the one the module holds.
    void deviceNameWrittenOnlyWhenGiven_data() {
        QTest::addColumn<bool>("given");
        QTest::addColumn<QString>("given_name");
        QTest::addColumn<QByteArray>("held");  // after the write
        QTest::newRow("not given") << false << "" << QByteArray("old");
        QTest::newRow("a new name") << true << "Till 2" << QByteArray("Till 2");
        QTest::newRow("cleared") << true << "" << QByteArray("");
    }
    void deviceNameWrittenOnlyWhenGiven() {
        QFETCH(bool, given);
        QFETCH(QString, given_name);
        QFETCH(QByteArray, held);
        const std::optional<QString> name = given ? std::optional<QString>(given_name) : std::nullopt;
        testsupport::Checker named = writtenModule();
        named.otherSettings["DN"] = "old";
        OneModuleShop device(named);
        WriteParameters p = oneDevice();
        p.deviceName = name;
        QCOMPARE(device.write(p), ReplyStatus::Accepted);
        QList<QByteArray> expected = fullSequence();
        if (name) {
            expected.insert(expected.indexOf("SE13") + 1, "SDN" + name->toLatin1());
            expected.insert(expected.indexOf("E"), "GDN");
        }
        QCOMPARE(device.commandsTo(p.newIp), expected);
        QCOMPARE(device.held("DN"), held);
        QVERIFY(device.told.isEmpty());
    }

    // A name is text: a module that holds "7" after "007" was written, or drops a blank, has
    // not taken it, though the numbers and the trimmed texts are the same.
    void deviceNameReadBackMustMatchExactly_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("readBack");
        QTest::newRow("digits") << "007" << QByteArray("A7");
        QTest::newRow("a blank dropped") << "till 2 " << QByteArray("Atill 2");
    }
    void deviceNameReadBackMustMatchExactly() {
        QFETCH(QString, name);
        QFETCH(QByteArray, readBack);
        OneModuleShop device;
        device.replies()["GDN"] = readBack;
        WriteParameters p = oneDevice();
        p.deviceName = name;
        QCOMPARE(device.write(p), ReplyStatus::NoAnswer);
        QCOMPARE(device.told, QStringList{"Setting not confirmed by price checker: SDN" + name});
        QVERIFY(!device.module->sentData().contains("E"));
    }

    void failureAtAStopStepEndsTheSequence_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("letter");
        QTest::addColumn<ReplyStatus>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("log-in refused") << QByteArray("L") << QByteArray("D") << ReplyStatus::AccessDenied
                                        << "No access - probably incorrect password";
        QTest::newRow("SRM1 refused") << QByteArray("SRM1") << QByteArray("C") << ReplyStatus::UnknownCommand
                                      << "Incorrect name or function parameter";
        QTest::newRow("SNM internal error")
            << QByteArray("SNM") << QByteArray("F") << ReplyStatus::InternalError << "Internal error";
        QTest::newRow("SU11 silent") << QByteArray("SU11") << QByteArray("-") << ReplyStatus::NoAnswer
                                     << "No answer from price checker";
        QTest::newRow("SE13 refused") << QByteArray("SE13") << QByteArray("C") << ReplyStatus::UnknownCommand
                                      << "Incorrect name or function parameter";
    }
    void failureAtAStopStepEndsTheSequence() {
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, letter);
        QFETCH(ReplyStatus, status);
        QFETCH(QString, message);
        OneModuleShop device;
        device.replies()[command] = letter;
        WriteParameters p = oneDevice();
        p.writeMode = true;
        p.mode = DisplayMode::ThreeLines;
        QCOMPARE(device.write(p), status);
        QCOMPARE(device.told, QStringList{message});
        // Three tries of the failing command, and nothing after it: no mode frame, no reboot.
        const QList<QByteArray> sent = device.module->sentData();
        QVERIFY(sent.size() >= 3);
        for (const QByteArray &c : sent.mid(sent.size() - 3)) QVERIFY(c.startsWith(command));
        QVERIFY(!sent.contains("E"));
        QVERIFY(device.checker->sent.isEmpty());
    }

    // "R": another programming session holds the module. The write ends at once with its
    // message; the command is not tried again.
    void busyModuleEndsTheWriteAtOnce_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("newIp");
        QTest::newRow("log-in") << QByteArray("L") << "192.168.1.20";
        QTest::newRow("assign") << QByteArray("A") << "192.168.1.21";
        QTest::newRow("a set") << QByteArray("SDI") << "192.168.1.20";
        QTest::newRow("the read-back") << QByteArray("GBR") << "192.168.1.20";
    }
    void busyModuleEndsTheWriteAtOnce() {
        QFETCH(QByteArray, command);
        QFETCH(QString, newIp);
        OneModuleShop device;
        device.replies()[command == "A" ? QByteArray("ASSIGN") : command] = "R";
        WriteParameters p = oneDevice();
        p.newIp = newIp;
        p.writeMode = true;
        QCOMPARE(device.write(p), ReplyStatus::Busy);
        QCOMPARE(device.told, QStringList{"Price checker busy - another programming session in progress"});
        const QList<QByteArray> sent = device.module->sentData();
        QCOMPARE(sent.count(sent.last()), 1);  // asked once
        QVERIFY(sent.last().startsWith(command));
        QVERIFY(device.checker->sent.isEmpty());
    }

    // F2, F3, U2 and U3 may fail to be set without a word, and are read back like the others:
    // a module that does not know one (its set and its get answered "C") is trusted, one that
    // holds the value anyway is confirmed, and one that knows it but does not hold it fails.
    void settingsThatMayFailAreReadBack_data() {
        QTest::addColumn<QStringList>("answers");    // command prefix=letter
        QTest::addColumn<QByteArray>("heldBefore");  // "U3=0": held before the write
        QTest::addColumn<ReplyStatus>("status");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("reads");  // of GU3
        QTest::newRow("unknown to the module: trusted") << QStringList{"SF2=C", "GF2=C", "SU3=C", "GU3=C"}
                                                        << QByteArray() << ReplyStatus::Accepted << QStringList{} << 5;
        QTest::newRow("set refused, value held anyway")
            << QStringList{"SU30=D"} << QByteArray("U3=0") << ReplyStatus::Accepted << QStringList{} << 1;
        QTest::newRow("set refused, value missing")
            << QStringList{"SU30=D"} << QByteArray() << ReplyStatus::AccessDenied
            << QStringList{"No access - probably incorrect password"} << 1;
    }
    void settingsThatMayFailAreReadBack() {
        QFETCH(QStringList, answers);
        QFETCH(QByteArray, heldBefore);
        QFETCH(ReplyStatus, status);
        QFETCH(QStringList, messages);
        QFETCH(int, reads);
        testsupport::Checker module = writtenModule();
        if (!heldBefore.isEmpty()) module.otherSettings[heldBefore.left(2)] = heldBefore.mid(3);
        OneModuleShop device(module);
        for (const QString &answer : answers)
            device.replies()[answer.section('=', 0, 0).toLatin1()] = answer.section('=', 1).toLatin1();
        WriteParameters p = oneDevice();
        p.writeMode = true;
        p.mode = DisplayMode::TwoLines;
        QCOMPARE(device.write(p), status);
        QCOMPARE(device.told, messages);
        const QList<QByteArray> sent = device.commandsTo(p.newIp);
        QCOMPARE(sent.count("GU3"), reads);
        QCOMPARE(sent.contains("E"), status == ReplyStatus::Accepted);
        QCOMPARE(device.checker->sent.isEmpty(), status != ReplyStatus::Accepted);
    }

    // Each fixed setting refused ("C" at every try): one that must succeed ends the write there,
    // one that may fail is tried and the write goes on (its get answered "C" too, by a module
    // that does not know it).
    void eachFixedSettingRefused_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<bool>("mustSucceed");
        for (const char *command : {"SRM1", "STP0", "SCT255", "SRC0", "SSE0", "SPW", "SBR4", "SPN1001", "SDP1001",
                                    "SPR0", "SBB1", "SFC0", "SMD0", "SSA0", "SF11", "SS12", "SU11", "SE13"})
            QTest::newRow(command) << QByteArray(command) << true;
        for (const char *command : {"SF20", "SF30", "SU20", "SU30"})
            QTest::newRow(command) << QByteArray(command) << false;
    }
    void eachFixedSettingRefused() {
        QFETCH(QByteArray, command);
        QFETCH(bool, mustSucceed);
        OneModuleShop device;
        device.replies()[command] = "C";
        if (!mustSucceed) device.replies()["G" + command.mid(1, 2)] = "C";
        const WriteParameters p = oneDevice();
        QCOMPARE(device.write(p), mustSucceed ? ReplyStatus::UnknownCommand : ReplyStatus::Accepted);
        QCOMPARE(device.told, mustSucceed ? QStringList{"Incorrect name or function parameter"} : QStringList{});
        const QList<QByteArray> sent = device.commandsTo(p.newIp);
        QCOMPARE(sent.count(command), 3);
        QCOMPARE(sent.contains("E"), !mustSucceed);
        if (mustSucceed) QCOMPARE(sent.last(), command);  // nothing after it
    }

    // A module with a password: the write logs in with the one known for its MAC and, done, forgets
    // it (the write's "SPW" leaves the module without one); a failed write keeps it.
    void passwordIsUsedAndForgotten_data() {
        QTest::addColumn<QByteArray>("failing");  // a command answered "C"
        QTest::addColumn<bool>("kept");
        QTest::newRow("written") << QByteArray() << false;
        QTest::newRow("failed") << QByteArray("SRM1") << true;
    }
    void passwordIsUsedAndForgotten() {
        QFETCH(QByteArray, failing);
        QFETCH(bool, kept);
        testsupport::Checker module = writtenModule();
        module.password = "pw";
        OneModuleShop device(module);
        if (!failing.isEmpty()) device.replies()[failing] = "C";
        const WriteParameters p = oneDevice();
        device.exchange->modulePasswords().remember(p.mac, "pw");
        device.write(p);
        QCOMPARE(device.commandsTo(p.oldIp).mid(0, 4), (QList<QByteArray>{"L", "L", "L", "Lpw"}));
        QCOMPARE(device.exchange->modulePasswords().of(p.mac).has_value(), kept);
    }

    // A module that repeats IDs on its answers but leaves them off its refusals: a setting it
    // does not know is still one it cannot report, and "R" still ends the write at once.
    void refusalsWithoutTheirId_data() {
        QTest::addColumn<QStringList>("answers");  // command prefix=letter
        QTest::addColumn<ReplyStatus>("status");
        QTest::addColumn<QByteArray>("get");
        QTest::addColumn<int>("reads");
        QTest::newRow("a setting it does not know")
            << QStringList{"SF3=C", "GF3=C"} << ReplyStatus::Accepted << QByteArray("GF3") << 5;
        QTest::newRow("busy") << QStringList{"GSE=R"} << ReplyStatus::Busy << QByteArray("GSE") << 1;
    }
    void refusalsWithoutTheirId() {
        QFETCH(QStringList, answers);
        QFETCH(ReplyStatus, status);
        QFETCH(QByteArray, get);
        QFETCH(int, reads);
        testsupport::Checker module = writtenModule();
        module.idsOnRefusals = false;
        OneModuleShop device(module);
        for (const QString &answer : answers)
            device.replies()[answer.section('=', 0, 0).toLatin1()] = answer.section('=', 1).toLatin1();
        QCOMPARE(device.write(oneDevice()), status);
        QCOMPARE(device.commandsTo("192.168.1.20").count(get), reads);
        // Each refusal was taken as the get's own at once: no try waited for its time-out.
        QCOMPARE(device.exchange->irregularities(), 0);
    }

    // A set acknowledged by a late "A" that was not its own: the read-back finds the old
    // value and writes the setting again, up to twice.
    void settingNotHeldIsWrittenAgain_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("losses");
        QTest::addColumn<ReplyStatus>("status");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("lost once") << QByteArray("SNM255.255.255.0") << 1 << ReplyStatus::Accepted << QStringList{};
        QTest::newRow("lost twice") << QByteArray("SPN1001") << 2 << ReplyStatus::Accepted << QStringList{};
        QTest::newRow("never held") << QByteArray("SE13") << 3 << ReplyStatus::NoAnswer
                                    << QStringList{"Setting not confirmed by price checker: SE13"};
        QTest::newRow("empty value never held") << QByteArray("SPW") << 3 << ReplyStatus::NoAnswer
                                                << QStringList{"Setting not confirmed by price checker: SPW"};
    }
    void settingNotHeldIsWrittenAgain() {
        QFETCH(QByteArray, command);
        QFETCH(int, losses);
        QFETCH(ReplyStatus, status);
        QFETCH(QStringList, messages);
        OneModuleShop device;
        device.setByAnotherSession("SPWsecret");  // what the module held before
        device.loses(command, losses);
        WriteParameters p = oneDevice();
        p.writeMode = true;
        QCOMPARE(device.write(p), status);
        QCOMPARE(device.told, messages);
        const QList<QByteArray> sent = device.commandsTo(p.newIp);
        QCOMPARE(sent.count(command), std::min(losses, 2) + 1);
        const QByteArray get = "G" + command.mid(1, 2);
        QCOMPARE(sent.count(get), std::min(losses, 2) + 1);
        QCOMPARE(sent.contains("E"), status == ReplyStatus::Accepted);
        QCOMPARE(device.checker->sent.isEmpty(),
                 status != ReplyStatus::Accepted);  // no mode frame after a failure
        QCOMPARE(device.progress, 26 + std::min(losses, 2));
    }

    void readBackRules_data() {
        QTest::addColumn<QByteArray>("getCommand");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<ReplyStatus>("status");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("reads");
        QTest::newRow("module's own spelling")
            << QByteArray("GNM") << QByteArray("A255.255.255.000") << ReplyStatus::Accepted << QStringList{} << 1;
        QTest::newRow("silent") << QByteArray("GTP") << QByteArray("-") << ReplyStatus::NoAnswer
                                << QStringList{"No answer from price checker"} << 5;
        QTest::newRow("refused") << QByteArray("GBR") << QByteArray("D") << ReplyStatus::AccessDenied
                                 << QStringList{"No access - probably incorrect password"} << 5;
        QTest::newRow("internal error") << QByteArray("GBR") << QByteArray("F") << ReplyStatus::InternalError
                                        << QStringList{"Internal error"} << 5;
        // A module that does not know the setting's name cannot report it: its set's
        // acknowledgement stands, and the write goes on to the reboot.
        QTest::newRow("cannot report it")
            << QByteArray("GBR") << QByteArray("C") << ReplyStatus::Accepted << QStringList{} << 5;
        QTest::newRow("cannot report the first")
            << QByteArray("GRM") << QByteArray("C") << ReplyStatus::Accepted << QStringList{} << 5;
        // Read, written again and read, twice more.
        QTest::newRow("another value") << QByteArray("GRM") << QByteArray("A0") << ReplyStatus::NoAnswer
                                       << QStringList{"Setting not confirmed by price checker: SRM1"} << 3;
    }
    void readBackRules() {
        QFETCH(QByteArray, getCommand);
        QFETCH(QByteArray, reply);
        QFETCH(ReplyStatus, status);
        QFETCH(QStringList, messages);
        QFETCH(int, reads);
        OneModuleShop device;
        device.replies()[getCommand] = reply;
        QCOMPARE(device.write(oneDevice()), status);
        QCOMPARE(device.told, messages);
        QCOMPARE(device.commandsTo("192.168.1.20").count(getCommand), reads);
        QCOMPARE(device.commandsTo("192.168.1.20").contains("E"), status == ReplyStatus::Accepted);
    }

    // The main window closed during the read-back: nothing more is read, shown or sent, and
    // the write is not reported done.
    void closingDuringTheReadBack() {
        OneModuleShop device;
        device.replies()["GTP"] = "-";
        device.shop->onModuleSend = [&](const FakeEndpoint::Sent &s) {
            if (splitCommandId(s.data).body == "GTP")
                QTimer::singleShot(1, device.exchange.get(), [&] { device.exchange->shutDown(); });
        };
        QCOMPARE(device.write(oneDevice()), ReplyStatus::NotSent);
        QVERIFY(device.told.isEmpty());
        const QList<QByteArray> sent = device.commandsTo("192.168.1.20");
        QCOMPARE(sent.count("GTP"), 1);
        QCOMPARE(sent.last(), QByteArray("GTP"));
    }

    // Only the read-back's gets carry a command ID, and only while the module has shown that it
    // repeats them; what it showed holds for the next write to the same MAC. `refusedProbes`:
    // probes of the first write refused and asked again without the ID.
    void commandIdsByWhatTheModuleDoes_data() {
        QTest::addColumn<int>("ids");  // pcsim::CommandIds
        QTest::addColumn<char>("separator");
        QTest::addColumn<int>("getsWithIdFirst");
        QTest::addColumn<int>("refusedProbes");
        QTest::addColumn<int>("getsWithIdAfter");
        using pcsim::CommandIds;
        QTest::newRow("repeats IDs") << int(CommandIds::Repeat) << CommandIdSeparator << 25 << 0 << 25;
        // The probe after "|" is refused, the one after the byte 166 answered with its ID.
        QTest::newRow("repeats IDs after the byte 166")
            << int(CommandIds::Repeat) << BrokenBarSeparator << 26 << 1 << 25;
        QTest::newRow("refuses a get with an ID") << int(CommandIds::None) << CommandIdSeparator << 2 << 2 << 0;
        QTest::newRow("answers it without the ID") << int(CommandIds::Ignore) << CommandIdSeparator << 2 << 1 << 0;
    }
    void commandIdsByWhatTheModuleDoes() {
        QFETCH(int, ids);
        QFETCH(char, separator);
        QFETCH(int, getsWithIdFirst);
        QFETCH(int, refusedProbes);
        QFETCH(int, getsWithIdAfter);
        testsupport::Checker module = writtenModule();
        module.commandIds = pcsim::CommandIds(ids);
        module.idSeparator = separator;
        OneModuleShop device(module);
        const WriteParameters p = oneDevice();
        for (const bool first : {true, false}) {
            const int getsWithId = first ? getsWithIdFirst : getsWithIdAfter;
            if (!first) QTest::qWait(int(FakeShop::RebootMs) + 1);  // the module restarts after the first write
            device.module->sent.clear();
            QCOMPARE(device.write(p), ReplyStatus::Accepted);
            QVERIFY(device.told.isEmpty());
            const QList<QByteArray> commands = device.commandsTo(p.newIp), ids = device.idsSent();
            QList<QByteArray> expected = fullSequence();
            // A probe not answered with its ID is one extra datagram each.
            if (first)
                for (int probe = 0; probe < refusedProbes; ++probe) expected.insert(expected.indexOf("GRM") + 1, "GRM");
            QCOMPARE(commands, expected);
            QSet<QByteArray> distinct;
            for (int i = 0; i < commands.size(); ++i) {
                if (ids[i].isEmpty()) continue;
                QVERIFY2(commands[i].startsWith('G'), commands[i].constData());  // sets, log-in and "E" as always
                distinct.insert(ids[i]);
            }
            QCOMPARE(int(ids.size() - ids.count(QByteArray())), getsWithId);
            QCOMPARE(int(distinct.size()), getsWithId);                            // never one ID twice within a write
            if (getsWithId > 0) QVERIFY(!ids[commands.indexOf("GRM")].isEmpty());  // the probe is the first get
        }
        QCOMPARE(device.held("SA"), QByteArray("0"));
    }

    // The hazard IDs close: "SSA0" lost although acknowledged, and a late duplicate of the
    // answer to "GPR" (the same value, "0") arriving before the module's own answer to "GSA".
    // Only the answer with the get's ID counts: SA is written again and then held.
    void staleAnswerWithTheSameValueCannotConfirmALostSet() {
        OneModuleShop device;
        device.loses("SSA0", 1);
        QByteArray answerToGpr;
        device.shop->onModuleSend = [&](const FakeEndpoint::Sent &s) {
            const ReplyWithId get = splitCommandId(s.data);
            if (get.body == "GPR") answerToGpr = withCommandId("A0", get.id);
        };
        // The duplicate arrives first, then 5 ms later the module's answer, its value of SA
        // (pcsim sends no duplicates, and answers at once).
        device.shop->answerWith(ModuleIp, "GSA", [&](const QByteArray &datagram) -> std::optional<Turn> {
            if (answerToGpr.isEmpty()) return std::nullopt;
            const ReplyWithId get = splitCommandId(datagram);
            const QByteArray own = withCommandId("A" + device.held("SA"), get.id, get.separator);
            return Turn{ShopAnswer{answerToGpr, {}}, ShopAnswer{own, {}, 5}};
        });
        const int straysBefore = device.exchange->moduleIdSupport().straysRejected();
        QCOMPARE(device.write(oneDevice()), ReplyStatus::Accepted);
        QCOMPARE(device.held("SA"), QByteArray("0"));
        QCOMPARE(device.commandsTo("192.168.1.20").count("SSA0"), 2);
        QVERIFY(device.exchange->moduleIdSupport().straysRejected() > straysBefore);
    }

    void priceCheckerSilentAtTheEndStillGetsTheReboot() {
        OneModuleShop device;
        WriteParameters p = oneDevice();
        p.writeMode = true;
        p.mode = std::nullopt;
        // The price checker does not acknowledge the mode: pcsim's, as a real one, leaves the
        // empty mode frame unanswered.
        QCOMPARE(device.write(p), ReplyStatus::Accepted);
        QCOMPARE(device.checker->sentData(), QList<QByteArray>{QByteArray()});  // the empty mode frame
        QCOMPARE(device.commandsTo(p.newIp).last(), QByteArray("E"));
        QVERIFY(device.told.isEmpty());
    }
};

QTEST_GUILESS_MAIN(WriteSequenceTests)
#include "write_sequence_tests.moc"

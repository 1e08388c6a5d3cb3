// Module commands against scripted modules with a short time-out: tries, the getters'
// log-in and message rules, the assign broadcast, the status texts and closing.
#include "comm/command_ids.h"
#include "comm/module_commands.h"
#include "support/comm_metatypes.h"
#include "support/fake_exchange.h"
#include "support/fake_shop.h"
#include "support/finish.h"
#include "support/recording_message_boxes.h"
#include "support/shown_read.h"

#include <QtTest>

using namespace comm;
using testsupport::FakeEndpoint;
using testsupport::FakeShop;
using testsupport::finish;

namespace {
// Three unanswered tries take about 90 ms. Replies spaced 2 ms apart still fit well inside one
// try.
constexpr int ShortTimeoutMs = 30;
const QString Module = QStringLiteral("10.0.0.5");
const QString Mac = QStringLiteral("0.36.119.2.5.17");
}  // namespace

class ModuleCommandsTests : public QObject {
    Q_OBJECT

    FakeEndpoint *module = nullptr;
    FakeEndpoint *checker = nullptr;
    std::unique_ptr<testsupport::RecordingMessageBoxes> boxes;
    std::unique_ptr<Exchange> exchange;
    std::unique_ptr<FakeShop> shop;
    std::unique_ptr<ModuleCommands> commands;

private slots:
    void init() {
        boxes = std::make_unique<testsupport::RecordingMessageBoxes>();
        exchange = testsupport::exchangeOverFakes(ShortTimeoutMs, module, checker, *boxes);
        shop = std::make_unique<FakeShop>(*module, *checker);
        commands = std::make_unique<ModuleCommands>(*exchange);
    }
    void cleanup() {
        commands.reset();
        shop.reset();
        exchange.reset();
    }

    void statusTexts_data() {
        QTest::addColumn<ReplyStatus>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("accepted") << ReplyStatus::Accepted << "";
        QTest::newRow("unknown command") << ReplyStatus::UnknownCommand << "Incorrect name or function parameter";
        QTest::newRow("internal error") << ReplyStatus::InternalError << "Internal error";
        QTest::newRow("access denied") << ReplyStatus::AccessDenied << "No access - probably incorrect password";
        QTest::newRow("no answer") << ReplyStatus::NoAnswer << "No answer from price checker";
        QTest::newRow("not sent") << ReplyStatus::NotSent << "Sequence was not sent";
        QTest::newRow("busy") << ReplyStatus::Busy << "Price checker busy - another programming session in progress";
        QTest::newRow("waiting") << ReplyStatus::Waiting << "Out of range error";
        QTest::newRow("no such status (100)") << ReplyStatus(100) << "Out of range error";
        QTest::newRow("no such status (255)") << ReplyStatus(255) << "Out of range error";
    }
    void statusTexts() {
        QFETCH(ReplyStatus, status);
        QFETCH(QString, text);
        QCOMPARE(moduleErrorText(status), text);
    }

    void sendModuleCommandTries_data() {
        QTest::addColumn<QByteArray>("replies");
        QTest::addColumn<int>("sends");
        QTest::addColumn<ReplyStatus>("status");
        QTest::newRow("A at once") << QByteArray("A") << 1 << ReplyStatus::Accepted;
        QTest::newRow("A with more text") << QByteArray("Axyz") << 1 << ReplyStatus::Accepted;
        QTest::newRow("C every time") << QByteArray("C") << 3 << ReplyStatus::UnknownCommand;
        QTest::newRow("F every time") << QByteArray("F") << 3 << ReplyStatus::InternalError;
        QTest::newRow("D every time") << QByteArray("D") << 3 << ReplyStatus::AccessDenied;
        QTest::newRow("silent") << QByteArray("-") << 3 << ReplyStatus::NoAnswer;
        QTest::newRow("busy: not asked again") << QByteArray("R") << 1 << ReplyStatus::Busy;
        QTest::newRow("busy with more text") << QByteArray("R|k3Zq") << 1 << ReplyStatus::Busy;
        QTest::newRow("silent, then busy") << QByteArray("- R A") << 2 << ReplyStatus::Busy;
        QTest::newRow("unknown letter") << QByteArray("Q") << 3 << ReplyStatus::NoAnswer;
        QTest::newRow("second try answered") << QByteArray("- A") << 2 << ReplyStatus::Accepted;
        QTest::newRow("refused, then accepted") << QByteArray("D A") << 2 << ReplyStatus::Accepted;
    }
    void sendModuleCommandTries() {
        QFETCH(QByteArray, replies);
        QFETCH(int, sends);
        QFETCH(ReplyStatus, status);
        shop->answer(Module, "SRM1", replies);
        QCOMPARE(finish(commands->sendModuleCommand(Module, "SRM1", 3, false)), status);
        QCOMPARE(module->sent.size(), sends);
        for (const FakeEndpoint::Sent &s : module->sent) {
            QCOMPARE(s.host, Module);
            QCOMPARE(s.port, quint16(65535));
        }
        QVERIFY(checker->sent.isEmpty());
        QVERIFY(boxes->shown.isEmpty());
    }

    void progressHookRunsOncePerTryWhenAsked() {
        int steps = 0;
        commands->setProgressHook([&] { ++steps; });
        shop->answer(Module, "STP0", "C");
        finish(commands->sendModuleCommand(Module, "STP0", 3, true));
        QCOMPARE(steps, 3);
        finish(commands->sendModuleCommand(Module, "STP0", 3, false));
        QCOMPARE(steps, 3);
    }

    void replyFromAnotherAddressIsNotAccepted() {
        shop->answer(Module, "L", "A", "10.0.0.66");
        QCOMPARE(finish(commands->sendModuleCommand(Module, "L", 2, false)), ReplyStatus::NoAnswer);
        QCOMPARE(module->sent.size(), 2);
    }

    // sent: every module command, in order; messages: the boxes shown.
    void getters_data() {
        QTest::addColumn<QByteArray>("get");
        QTest::addColumn<QByteArray>("logInReplies");
        QTest::addColumn<QByteArray>("getReplies");
        QTest::addColumn<int>("tries");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<ReplyStatus>("status");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("messages");
        const QString untouched = "old";
        const QStringList none;

        QTest::newRow("server: value read") << QByteArray("GDI") << QByteArray("A") << QByteArray("A192.168.1.7") << 2
                                            << QByteArray("L GDI") << ReplyStatus::Accepted << "192.168.1.7" << none;
        QTest::newRow("server: letter alone") << QByteArray("GDI") << QByteArray("A") << QByteArray("A") << 2
                                              << QByteArray("L GDI") << ReplyStatus::Accepted << "" << none;
        QTest::newRow("server: log-in silent") << QByteArray("GDI") << QByteArray("-") << QByteArray("A1.2.3.4") << 2
                                               << QByteArray("L L L") << ReplyStatus::NoAnswer << untouched << none;
        QTest::newRow("server: log-in refused")
            << QByteArray("GDI") << QByteArray("D") << QByteArray("A1.2.3.4") << 2 << QByteArray("L L L")
            << ReplyStatus::AccessDenied << untouched << QStringList{"No access - probably incorrect password"};
        QTest::newRow("server: log-in at the second try, get silent")
            << QByteArray("GDI") << QByteArray("- A") << QByteArray("-") << 2 << QByteArray("L L GDI GDI")
            << ReplyStatus::NoAnswer << "" << none;
        QTest::newRow("server: get refused") << QByteArray("GDI") << QByteArray("A") << QByteArray("D") << 2
                                             << QByteArray("L GDI GDI") << ReplyStatus::AccessDenied << "" << none;
        QTest::newRow("server: log-in busy, not reported")
            << QByteArray("GDI") << QByteArray("R") << QByteArray("A1.2.3.4") << 2 << QByteArray("L")
            << ReplyStatus::Busy << untouched << none;
        QTest::newRow("server: get busy, not asked again")
            << QByteArray("GDI") << QByteArray("A") << QByteArray("R") << 2 << QByteArray("L GDI") << ReplyStatus::Busy
            << "" << none;
        QTest::newRow("router: value read") << QByteArray("GGI") << QByteArray("A") << QByteArray("A192.168.1.1") << 2
                                            << QByteArray("L GGI") << ReplyStatus::Accepted << "192.168.1.1" << none;
        QTest::newRow("router: log-in silent")
            << QByteArray("GGI") << QByteArray("-") << QByteArray("A1.2.3.4") << 2 << QByteArray("L L L")
            << ReplyStatus::NoAnswer << untouched << QStringList{"No answer from price checker"};
        QTest::newRow("router: log-in answered C")
            << QByteArray("GGI") << QByteArray("C") << QByteArray("A1.2.3.4") << 2 << QByteArray("L L L")
            << ReplyStatus::UnknownCommand << untouched << QStringList{"Incorrect name or function parameter"};
        QTest::newRow("router: log-in busy, not reported")
            << QByteArray("GGI") << QByteArray("R") << QByteArray("A1.2.3.4") << 2 << QByteArray("L")
            << ReplyStatus::Busy << untouched << none;
        QTest::newRow("router: get silent") << QByteArray("GGI") << QByteArray("A") << QByteArray("-") << 2
                                            << QByteArray("L GGI GGI") << ReplyStatus::NoAnswer << "" << none;
        QTest::newRow("mask: value read") << QByteArray("GNM") << QByteArray("A") << QByteArray("A255.255.255.0") << 3
                                          << QByteArray("L GNM") << ReplyStatus::Accepted << "255.255.255.0" << none;
        QTest::newRow("mask: module never answers")
            << QByteArray("GNM") << QByteArray("-") << QByteArray("-") << 3 << QByteArray("L L L")
            << ReplyStatus::NoAnswer << untouched << none;
        QTest::newRow("mask: log-in tries are the getter's")
            << QByteArray("GNM") << QByteArray("D") << QByteArray("A") << 2 << QByteArray("L L")
            << ReplyStatus::AccessDenied << untouched << none;
        QTest::newRow("mask: log-in before every get")
            << QByteArray("GNM") << QByteArray("A") << QByteArray("-") << 3 << QByteArray("L GNM L GNM L GNM")
            << ReplyStatus::NoAnswer << "" << none;
        QTest::newRow("mask: busy") << QByteArray("GNM") << QByteArray("R") << QByteArray("A") << 3 << QByteArray("L")
                                    << ReplyStatus::Busy << untouched << none;
        QTest::newRow("mask: most log-ins")
            << QByteArray("GNM") << QByteArray("- - A") << QByteArray("-") << 3
            << QByteArray("L L L GNM L L L GNM L L L GNM") << ReplyStatus::NoAnswer << "" << none;
    }
    void getters() {
        QFETCH(QByteArray, get);
        QFETCH(QByteArray, logInReplies);
        QFETCH(QByteArray, getReplies);
        QFETCH(int, tries);
        QFETCH(QByteArray, sent);
        QFETCH(ReplyStatus, status);
        QFETCH(QString, value);
        QFETCH(QStringList, messages);
        shop->answer(Module, "L", logInReplies);
        shop->answer(Module, get, getReplies);
        const auto getter = get == "GDI"   ? &ModuleCommands::readServerIp
                            : get == "GGI" ? &ModuleCommands::readRouterIp
                                           : &ModuleCommands::readSubnetMask;
        QString read = "old";
        QCOMPARE(testsupport::showRead(finish(((*commands).*getter)(Module, std::uint8_t(tries), QString())), read,
                                       *boxes),
                 status);
        QCOMPARE(shop->commandsTo(Module), sent);
        QCOMPARE(read, value);
        QCOMPARE(boxes->texts(), messages);
    }

    // A get's answer carries the whole reply, its letter with it; the getter's value is what
    // follows the letter.
    void readValueKeepsTheWholeReply() {
        shop->answeringModule(Module, "192.168.1.7", "192.168.1.1");
        const Answer answer = finish(exchange->ask({.kind = ReplyKind::ModuleData, .host = Module, .data = "GDI"}));
        QCOMPARE(answer.status, ReplyStatus::Accepted);
        QCOMPARE(answer.reply, QByteArray("A192.168.1.7"));
        QString server;
        QCOMPARE(testsupport::showRead(finish(commands->readServerIp(Module, 2)), server, *boxes),
                 ReplyStatus::Accepted);
        QCOMPARE(server, QString("192.168.1.7"));
    }

    void getterAcceptsOnlyTheAddressedModule() {
        shop->answer(Module, "L", "A");
        shop->answer(Module, "GDI", "A10.9.9.9", "10.0.0.66");
        QString server = "old";
        QCOMPARE(testsupport::showRead(finish(commands->readServerIp(Module, 2)), server, *boxes),
                 ReplyStatus::NoAnswer);
        QCOMPARE(server, QString());
    }

    void assignModuleIP_data() {
        QTest::addColumn<QByteArray>("replies");
        QTest::addColumn<int>("tries");
        QTest::addColumn<int>("broadcasts");
        QTest::addColumn<ReplyStatus>("status");
        QTest::newRow("silent: taken at once") << QByteArray("-") << 5 << 1 << ReplyStatus::Accepted;
        QTest::newRow("A every time") << QByteArray("A") << 5 << 5 << ReplyStatus::Accepted;
        QTest::newRow("A, then silent") << QByteArray("A -") << 5 << 2 << ReplyStatus::Accepted;
        // A refusal is the module's answer: it ends the tries and fails, whatever would follow.
        QTest::newRow("D") << QByteArray("D -") << 3 << 1 << ReplyStatus::AccessDenied;
        QTest::newRow("C") << QByteArray("C") << 3 << 1 << ReplyStatus::UnknownCommand;
        QTest::newRow("F") << QByteArray("F") << 3 << 1 << ReplyStatus::InternalError;
        QTest::newRow("R: busy") << QByteArray("R") << 5 << 1 << ReplyStatus::Busy;
        QTest::newRow("A, then refused") << QByteArray("A D") << 5 << 2 << ReplyStatus::AccessDenied;
        QTest::newRow("silent before a refusal could come") << QByteArray("- D") << 5 << 1 << ReplyStatus::Accepted;
    }
    void assignModuleIP() {
        QFETCH(QByteArray, replies);
        QFETCH(int, tries);
        QFETCH(int, broadcasts);
        QFETCH(ReplyStatus, status);
        const QByteArray text = "A" + Mac.toLatin1() + "//10.0.0.9";
        shop->answer(FakeEndpoint::Broadcast, text, replies, Module);
        QCOMPARE(finish(commands->assignModuleIp("10.0.0.9", Mac, std::uint8_t(tries), 0, Module)), status);
        QCOMPARE(module->sentTo(FakeEndpoint::Broadcast), QList<QByteArray>(broadcasts, text));
        QCOMPARE(module->sent.size(), broadcasts);
        QCOMPARE(module->sent.front().port, quint16(65535));
        QVERIFY(boxes->shown.isEmpty());
    }

    // The log-in: empty first; refused with "D", the password known for the MAC, then the one
    // given to try; an accepted one is kept for the MAC. `scripts`: "command=replies" per log-in.
    void logInWithPasswords_data() {
        QTest::addColumn<QStringList>("scripts");
        QTest::addColumn<QByteArray>("known");
        QTest::addColumn<QByteArray>("toTry");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<ReplyStatus>("status");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("no password") << QStringList{"L=A"} << QByteArray() << QByteArray() << QByteArray("L")
                                     << ReplyStatus::Accepted << QByteArray();
        QTest::newRow("refused, none to try") << QStringList{"L=D"} << QByteArray() << QByteArray()
                                              << QByteArray("L L L") << ReplyStatus::AccessDenied << QByteArray();
        QTest::newRow("the known one") << QStringList{"L=D", "Lpw=A"} << QByteArray("pw") << QByteArray()
                                       << QByteArray("L L L Lpw") << ReplyStatus::Accepted << QByteArray("pw");
        QTest::newRow("the one to try") << QStringList{"L=D", "Lpw=A"} << QByteArray() << QByteArray("pw")
                                        << QByteArray("L L L Lpw") << ReplyStatus::Accepted << QByteArray("pw");
        QTest::newRow("the known one changed, the one to try opens")
            << QStringList{"L=D", "Lold=D", "Lpw=A"} << QByteArray("old") << QByteArray("pw")
            << QByteArray("L L L Lold Lold Lold Lpw") << ReplyStatus::Accepted << QByteArray("pw");
        QTest::newRow("the one to try is wrong")
            << QStringList{"L=D", "Lpw=D"} << QByteArray() << QByteArray("pw") << QByteArray("L L L Lpw Lpw Lpw")
            << ReplyStatus::AccessDenied << QByteArray();
        QTest::newRow("busy") << QStringList{"L=R"} << QByteArray("pw") << QByteArray("pw") << QByteArray("L")
                              << ReplyStatus::Busy << QByteArray("pw");
    }
    void logInWithPasswords() {
        QFETCH(QStringList, scripts);
        QFETCH(QByteArray, known);
        QFETCH(QByteArray, toTry);
        QFETCH(QByteArray, sent);
        QFETCH(ReplyStatus, status);
        QFETCH(QByteArray, kept);
        for (const QString &script : scripts)
            shop->answer(Module, script.section('=', 0, 0).toLatin1(), script.section('=', 1).toLatin1().constData());
        ModulePasswords &passwords = exchange->modulePasswords();
        if (!known.isEmpty()) passwords.remember(Mac, known);
        const PasswordToTry trying(passwords, toTry.isEmpty() ? std::nullopt : std::optional<QByteArray>(toTry));
        QCOMPARE(finish(commands->logIn(Module, Mac, 3)), status);
        QCOMPARE(shop->commandsTo(Module), sent);
        QCOMPARE(passwords.of(Mac).value_or(QByteArray()), kept);
        QVERIFY(boxes->shown.isEmpty());
    }

    // A module whose password is known takes a new address only with it.
    void assignCarriesTheKnownPassword() {
        exchange->modulePasswords().remember(Mac, "pw");
        shop->answer(FakeEndpoint::Broadcast, "A" + Mac.toLatin1() + "/pw/10.0.0.9", "-");
        QCOMPARE(finish(commands->assignModuleIp("10.0.0.9", Mac, 5, 0, Module)), ReplyStatus::Accepted);
        QCOMPARE(module->sentTo(FakeEndpoint::Broadcast), QList<QByteArray>{"A" + Mac.toLatin1() + "/pw/10.0.0.9"});
    }

    // The module answers the broadcast from its present address, or from the new one once it
    // has taken it; a reply from any other host is no answer of its.
    void assignReplyOnlyFromTheModule_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("presentIp");
        QTest::addColumn<ReplyStatus>("status");
        QTest::newRow("present address") << Module << Module << ReplyStatus::AccessDenied;
        QTest::newRow("new address") << "10.0.0.9" << Module << ReplyStatus::AccessDenied;
        QTest::newRow("another host") << "10.0.0.66" << Module << ReplyStatus::Accepted;
        QTest::newRow("any host when the present address is not known")
            << "10.0.0.66" << QString() << ReplyStatus::AccessDenied;
    }
    void assignReplyOnlyFromTheModule() {
        QFETCH(QString, from);
        QFETCH(QString, presentIp);
        QFETCH(ReplyStatus, status);
        shop->answer(FakeEndpoint::Broadcast, "A" + Mac.toLatin1() + "//10.0.0.9", "D", from);
        QCOMPARE(finish(commands->assignModuleIp("10.0.0.9", Mac, 3, 0, presentIp)), status);
    }

    // Silence means success, so a broadcast that never left must not look like it.
    void assignWhoseBroadcastFailsIsNotASuccess() {
        module->failCode = 10051;
        QCOMPARE(finish(commands->assignModuleIp("10.0.0.9", Mac, 5, 0)), ReplyStatus::NotSent);
        QCOMPARE(boxes->shown.size(), 1);  // the endpoint's own report, once
        QCOMPARE(boxes->shown.front().kind, testsupport::ShownMessage::Warning);
    }

    void failedSendEndsTheTriesWithoutAnotherMessage() {
        module->failCode = 10065;
        QSignalSpy failures(module, &comm::Endpoint::errorOccurred);
        QString router = "old";
        QVERIFY(testsupport::showRead(finish(commands->readRouterIp(Module, 2)), router, *boxes) !=
                ReplyStatus::Accepted);
        QCOMPARE(failures.size(), 1);
        QCOMPARE(boxes->shown.size(), 1);  // the endpoint's warning, no module message after it
        QCOMPARE(router, QString("old"));
    }

    void closingDuringTheLogInShowsNothingAndSendsNoMore() {
        shop->onModuleSend = [this](const FakeEndpoint::Sent &) {
            QTimer::singleShot(0, exchange.get(), [this] { exchange->shutDown(); });
        };
        QString router = "old";
        QCOMPARE(testsupport::showRead(finish(commands->readRouterIp(Module, 2)), router, *boxes),
                 ReplyStatus::NotSent);
        QCOMPARE(module->sentTo(Module), QList<QByteArray>{"L"});
        QVERIFY(boxes->shown.isEmpty());
        QCOMPARE(router, QString("old"));
    }

    void zeroTriesSendNothingAndDoNotSucceed() {
        shop->answer(Module, "SRM1", "A");
        QCOMPARE(finish(commands->sendModuleCommand(Module, "SRM1", 1, false)), ReplyStatus::Accepted);
        QCOMPARE(finish(commands->sendModuleCommand(Module, "SRM1", 0, false)), ReplyStatus::NotSent);
        QCOMPARE(finish(commands->assignModuleIp("10.0.0.9", Mac, 0, 0)), ReplyStatus::NotSent);
        QCOMPARE(module->sent.size(), 1);
    }

    // A read-back waits, within each try's time-out, for the answer carrying the value;
    // replies to earlier requests that arrive first are passed over.
    void settingCheck_data() {
        QTest::addColumn<QList<QByteArray>>("repliesToEachGet");  // delivered in order, 2 ms apart
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("otherValue");
        QTest::addColumn<ReplyStatus>("status");
        QTest::addColumn<int>("gets");
        QTest::newRow("value at once") << QList<QByteArray>{"A1001"} << true << false << ReplyStatus::Accepted << 1;
        QTest::newRow("module's spelling")
            << QList<QByteArray>{"A01001"} << true << false << ReplyStatus::Accepted << 1;
        QTest::newRow("late ack and refusal first")
            << QList<QByteArray>{"A", "C", "A1001"} << true << false << ReplyStatus::Accepted << 1;
        QTest::newRow("another value first")
            << QList<QByteArray>{"A1", "A1001"} << true << false << ReplyStatus::Accepted << 1;
        QTest::newRow("another value only") << QList<QByteArray>{"A1"} << false << true << ReplyStatus::Accepted << 1;
        QTest::newRow("refused") << QList<QByteArray>{"D"} << false << false << ReplyStatus::AccessDenied << 3;
        QTest::newRow("internal error") << QList<QByteArray>{"F"} << false << false << ReplyStatus::InternalError << 3;
        QTest::newRow("unknown name") << QList<QByteArray>{"C"} << false << false << ReplyStatus::UnknownCommand << 3;
        QTest::newRow("busy: not asked again") << QList<QByteArray>{"R"} << false << false << ReplyStatus::Busy << 1;
        QTest::newRow("late ack and busy first")
            << QList<QByteArray>{"A", "R", "A1001"} << true << false << ReplyStatus::Accepted << 1;
        QTest::newRow("silent") << QList<QByteArray>{} << false << false << ReplyStatus::NoAnswer << 3;
    }
    void settingCheck() {
        QFETCH(QList<QByteArray>, repliesToEachGet);
        QFETCH(bool, held);
        QFETCH(bool, otherValue);
        QFETCH(ReplyStatus, status);
        QFETCH(int, gets);
        testsupport::Turn replies;
        for (int i = 0; i < repliesToEachGet.size(); ++i) replies.append({repliesToEachGet[i], {}, 2 * i});
        shop->answer(Module, "GPN", QList<testsupport::Turn>{replies});
        const ModuleCommands::SettingCheck check = finish(commands->checkSetting(Module, "PN", "1001", 3));
        QCOMPARE(check.held, held);
        QCOMPARE(check.otherValue, otherValue);
        if (!held && !otherValue) QCOMPARE(check.status, status);
        QCOMPARE(module->sentData(), QList<QByteArray>(gets, "GPN"));
        // Only a module that answers every get with "C" alone cannot report the setting.
        QCOMPARE(check.unreportable, repliesToEachGet == QList<QByteArray>{"C"});
    }

    // The answers of a module to each try in turn ("-": silence): a setting counts as one the
    // module cannot report only when every try was answered "C" and nothing else.
    void unreportableSetting_data() {
        QTest::addColumn<QList<QByteArray>>("answers");
        QTest::addColumn<bool>("unreportable");
        QTest::addColumn<bool>("held");
        QTest::addColumn<ReplyStatus>("status");
        QTest::addColumn<int>("gets");
        QTest::newRow("C at every try") << QList<QByteArray>{"C", "C", "C"} << true << false
                                        << ReplyStatus::UnknownCommand << 3;
        QTest::newRow("one try silent") << QList<QByteArray>{"C", "-", "C"} << false << false
                                        << ReplyStatus::UnknownCommand << 3;
        QTest::newRow("last try silent") << QList<QByteArray>{"C", "C", "-"} << false << false
                                         << ReplyStatus::UnknownCommand << 3;
        QTest::newRow("one try refused") << QList<QByteArray>{"C", "D", "C"} << false << false
                                         << ReplyStatus::UnknownCommand << 3;
        QTest::newRow("value at the second try")
            << QList<QByteArray>{"C", "A1001"} << false << true << ReplyStatus::Accepted << 2;
    }
    void unreportableSetting() {
        QFETCH(QList<QByteArray>, answers);
        QFETCH(bool, unreportable);
        QFETCH(bool, held);
        QFETCH(ReplyStatus, status);
        QFETCH(int, gets);
        shop->answer(Module, "GPN", answers.join(' ').constData());
        const int irregularities = exchange->irregularities();
        const ModuleCommands::SettingCheck check = finish(commands->checkSetting(Module, "PN", "1001", 3));
        QCOMPARE(check.unreportable, unreportable);
        QCOMPARE(check.held, held);
        if (!held) QCOMPARE(check.status, status);
        QCOMPARE(module->sentData(), QList<QByteArray>(gets, "GPN"));
        // On a path where every reply answered its own request, a "C" ends its try at once:
        // no try waited for its time-out.
        if (unreportable) QCOMPARE(exchange->irregularities(), irregularities);
    }

    // The read-back with command IDs against a module scripted per get. `suffixed`: the replies
    // to each get that carries an ID, in turn (";" between gets, the last repeats; "," between
    // the replies to one get, 2 ms apart; "-" silence); "#" at the end of a reply appends the
    // get's own ID, "@" that of the get before it (or another one), after the get's separator;
    // nothing leaves it plain. `plain`: the replies to every get without an ID.
    void settingCheckWithIds_data() {
        QTest::addColumn<IdSupport>("known");  // IdSupport before the check (after "|" unless the row says "166")
        QTest::addColumn<QByteArray>("suffixed");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("otherValue");
        QTest::addColumn<bool>("unreportable");
        QTest::addColumn<ReplyStatus>("status");
        QTest::addColumn<QByteArray>("gets");    // "#" a get with an ID after "|", "$" after the byte 166, "." none
        QTest::addColumn<IdSupport>("support");  // IdSupport after the check
        QTest::addColumn<bool>("remembered");
        QTest::addColumn<int>("strays");
        constexpr IdSupport notProbed = IdSupport::NotProbed, echoes = IdSupport::Echoes, none = IdSupport::None;
        // A module known to repeat IDs.
        QTest::newRow("value with the ID") << echoes << QByteArray("A1001#") << QByteArray() << true << false << false
                                           << ReplyStatus::Accepted << QByteArray("#") << echoes << false << 0;
        QTest::newRow("stray with another ID and the value, then the answer")
            << echoes << QByteArray("A1001@,A1#") << QByteArray() << false << true << false << ReplyStatus::Accepted
            << QByteArray("#") << echoes << false << 1;
        QTest::newRow("stray without an ID and the value, then the answer")
            << echoes << QByteArray("A1001,A1#") << QByteArray() << false << true << false << ReplyStatus::Accepted
            << QByteArray("#") << echoes << false << 1;
        QTest::newRow("strays only") << echoes << QByteArray("A1001,A1@") << QByteArray() << false << false << false
                                     << ReplyStatus::NoAnswer << QByteArray("###") << echoes << false << 6;
        QTest::newRow("late answer to the try before, with the value")
            << echoes << QByteArray("-;A1001@") << QByteArray() << true << false << false << ReplyStatus::Accepted
            << QByteArray("##") << echoes << false << 0;
        QTest::newRow("late answer to the try before, another value, then the answer")
            << echoes << QByteArray("-;A1@,A1001#") << QByteArray() << true << false << false << ReplyStatus::Accepted
            << QByteArray("##") << echoes << false << 1;
        QTest::newRow("refused with the ID") << echoes << QByteArray("D#") << QByteArray() << false << false << false
                                             << ReplyStatus::AccessDenied << QByteArray("###") << echoes << false << 0;
        QTest::newRow("unknown name with the ID at every try")
            << echoes << QByteArray("C#") << QByteArray() << false << false << true << ReplyStatus::UnknownCommand
            << QByteArray("###") << echoes << false << 0;
        QTest::newRow("unknown name, one try silent")
            << echoes << QByteArray("C#;-;C#") << QByteArray() << false << false << false << ReplyStatus::UnknownCommand
            << QByteArray("###") << echoes << false << 0;
        // A module that leaves the ID off its refusals: on a regular path the refusal is the
        // get's own; after a stray it refuses the try, but shows no setting it cannot report.
        QTest::newRow("unknown name without the ID at every try")
            << echoes << QByteArray("C") << QByteArray() << false << false << true << ReplyStatus::UnknownCommand
            << QByteArray("###") << echoes << false << 0;
        QTest::newRow("busy without the ID") << echoes << QByteArray("R") << QByteArray() << false << false << false
                                             << ReplyStatus::Busy << QByteArray("#") << echoes << false << 0;
        QTest::newRow("a stray, then a refusal without the ID")
            << echoes << QByteArray("A1,C") << QByteArray() << false << false << false << ReplyStatus::UnknownCommand
            << QByteArray("###") << echoes << false << 6;
        QTest::newRow("a refusal without the ID, then the value with it")
            << echoes << QByteArray("A1,D,A1001#") << QByteArray() << true << false << false << ReplyStatus::Accepted
            << QByteArray("#") << echoes << false << 2;
        QTest::newRow("166: value with the ID")
            << echoes << QByteArray("A1001#") << QByteArray() << true << false << false << ReplyStatus::Accepted
            << QByteArray("$") << echoes << false << 0;
        // The probe of a module not asked yet.
        QTest::newRow("probe: value with the ID")
            << notProbed << QByteArray("A1001#") << QByteArray() << true << false << false << ReplyStatus::Accepted
            << QByteArray("#") << echoes << true << 0;
        QTest::newRow("probe: a stray without an ID first does not switch IDs off")
            << notProbed << QByteArray("A1,A1001#") << QByteArray() << true << false << false << ReplyStatus::Accepted
            << QByteArray("#") << echoes << true << 1;
        QTest::newRow("probe: silent, then the value with the ID")
            << notProbed << QByteArray("-;A1001#") << QByteArray() << true << false << false << ReplyStatus::Accepted
            << QByteArray("##") << echoes << true << 0;
        QTest::newRow("probe: the first try's late answer shows IDs")
            << notProbed << QByteArray("-;A1@,A1") << QByteArray() << false << false << false << ReplyStatus::NoAnswer
            << QByteArray("###") << echoes << true << 2 + 2;
        // Answered without the ID after "|": probed again after the byte 166.
        QTest::newRow("probe: the value with the ID after 166")
            << notProbed << QByteArray("C;A1001#") << QByteArray() << true << false << false << ReplyStatus::Accepted
            << QByteArray("#$") << echoes << true << 1;
        QTest::newRow("probe: plain value") << notProbed << QByteArray("A1001") << QByteArray() << true << false
                                            << false << ReplyStatus::Accepted << QByteArray("#$") << none << true << 0;
        QTest::newRow("probe: plain other value")
            << notProbed << QByteArray("A1") << QByteArray() << false << true << false << ReplyStatus::Accepted
            << QByteArray("#$") << none << true << 0;
        QTest::newRow("probe: the ID after | dropped, 166 refused")
            << notProbed << QByteArray("A1001;C") << QByteArray() << true << false << false << ReplyStatus::Accepted
            << QByteArray("#$") << none << true << 0;
        // Two replies to one probe: one was a stray, and the module's own answer may have been lost.
        QTest::newRow("probe: two plain replies, asked again, no verdict to remember")
            << notProbed << QByteArray("A1,A1001") << QByteArray() << true << false << false << ReplyStatus::Accepted
            << QByteArray("##$") << none << false << 0;
        QTest::newRow("probe: two plain replies, then the value with the ID")
            << notProbed << QByteArray("A1,A1001;A1001#") << QByteArray() << true << false << false
            << ReplyStatus::Accepted << QByteArray("##") << echoes << true << 2;
        QTest::newRow("probe refused: asked again without the ID")
            << notProbed << QByteArray("C") << QByteArray("A1001") << true << false << false << ReplyStatus::Accepted
            << QByteArray("#$.") << none << true << 0;
        QTest::newRow("probe refused: read as before, other value")
            << notProbed << QByteArray("C") << QByteArray("A1") << false << true << false << ReplyStatus::Accepted
            << QByteArray("#$.") << none << true << 1;
        QTest::newRow("probe refused: a module that cannot report it")
            << notProbed << QByteArray("C") << QByteArray("C") << false << false << true << ReplyStatus::UnknownCommand
            << QByteArray("#$...") << none << true << 0;
        // A module known to have none: the gets go out as always.
        QTest::newRow("no IDs") << none << QByteArray("A1001#") << QByteArray("A1001") << true << false << false
                                << ReplyStatus::Accepted << QByteArray(".") << none << false << 0;
    }
    void settingCheckWithIds() {
        QFETCH(IdSupport, known);
        QFETCH(QByteArray, suffixed);
        QFETCH(QByteArray, plain);
        QFETCH(bool, held);
        QFETCH(bool, otherValue);
        QFETCH(bool, unreportable);
        QFETCH(ReplyStatus, status);
        QFETCH(QByteArray, gets);
        QFETCH(IdSupport, support);
        QFETCH(bool, remembered);
        QFETCH(int, strays);
#ifdef Q_OS_WIN
        // Under Wine these rows fail now and then (two in CI and in repeated runs): their replies
        // come by timers a few milliseconds apart around a try's 30 ms end, which Wine's event
        // wait does not keep. The code under test is the same on both systems; it runs on Linux,
        // and the same rows without timers run everywhere in read_back_rules_tests.cpp.
        QSKIP("timers too coarse under Wine for these rows");
#endif
        const QList<QByteArray> perGet = suffixed.split(';');
        int suffixedGets = 0;
        QByteArray previousId = "zzzz";
        // Each reply repeats the ID of the get it answers, or of the get before.
        shop->answerWith(Module, "GPN", [&](const QByteArray &datagram) -> std::optional<testsupport::Turn> {
            const ReplyWithId get = splitCommandId(datagram);
            const char separator = get.separator;
            const QByteArray script =
                get.id.isEmpty() ? plain : perGet.at(std::min<int>(suffixedGets++, perGet.size() - 1));
            testsupport::Turn turn;
            int delay = 0;
            for (QByteArray reply : script.split(',')) {
                if (reply.isEmpty() || reply == "-") continue;
                if (reply.endsWith('#')) reply = withCommandId(reply.chopped(1), get.id, separator);
                if (reply.endsWith('@')) reply = withCommandId(reply.chopped(1), previousId, separator);
                turn << testsupport::ShopAnswer{reply, {}, delay};
                delay += 2;
            }
            if (!get.id.isEmpty()) previousId = get.id;
            return turn;
        });
        ModuleCommands::ReadBackIds ids;
        ids.support = known;
        if (QByteArray(QTest::currentDataTag()).startsWith("166")) ids.separator = BrokenBarSeparator;
        ids.irregularitiesAtStart = exchange->irregularities();
        const int straysBefore = exchange->moduleIdSupport().straysRejected();
        const ModuleCommands::SettingCheck check = finish(commands->checkSetting(Module, "PN", "1001", 3, ids));
        QCOMPARE(check.held, held);
        QCOMPARE(check.otherValue, otherValue);
        QCOMPARE(check.unreportable, unreportable);
        if (!held && !otherValue) QCOMPARE(check.status, status);
        QByteArray sentGets;
        QSet<QByteArray> idsSent;
        for (const QByteArray &data : module->sentData()) {
            const ReplyWithId get = splitCommandId(data);
            QCOMPARE(get.body, QByteArray("GPN"));
            sentGets += get.id.isEmpty() ? '.' : get.separator == BrokenBarSeparator ? '$' : '#';
            if (!get.id.isEmpty()) idsSent.insert(get.id);
        }
        QCOMPARE(sentGets, gets);
        // A module that repeats IDs keeps the separator of the get it answered.
        if (support == IdSupport::Echoes)
            QCOMPARE(ids.separator, gets.endsWith('$') ? BrokenBarSeparator : CommandIdSeparator);
        QCOMPARE(idsSent.size(), int(gets.count('#') + gets.count('$')));  // a fresh ID for every get
        QCOMPARE(ids.support, support);
        QCOMPARE(ids.verdictToRemember, remembered);
        QCOMPARE(exchange->moduleIdSupport().straysRejected() - straysBefore, strays);
    }
};

QTEST_GUILESS_MAIN(ModuleCommandsTests)
#include "module_commands_tests.moc"

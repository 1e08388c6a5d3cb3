// The detail queries against scripted modules and price checkers with a short time-out: each
// module's session of server, router, type and firmware queries with the Answered flag and its
// marks, the type texts and flags, closing in the middle, and whole refreshes with them plugged in.
#include "devicelist/device_detail_queries.h"
#include "mainwindow/main_window.h"
#include "support/fake_exchange.h"
#include "support/fake_shop.h"
#include "support/finish.h"
#include "support/main_window_controls.h"
#include "support/recording_message_boxes.h"

#include <QTreeView>
#include <QtTest>

using namespace devicelist;
using namespace mainwindow;
using testsupport::FakeEndpoint;
using testsupport::Replies;
using testsupport::typeReply;

namespace {

constexpr int ShortTimeoutMs = 30;
// Listed in this order: the list puts the larger last octet first.
const QStringList Ips = {"10.0.0.3", "10.0.0.2", "10.0.0.1"};

struct Fixture : testsupport::ScriptedExchange {
    std::unique_ptr<DeviceDetailQueries> details;
    std::unique_ptr<MainWindow> form;
    QList<int> typesFound;  // the rows told, in turn

    Fixture() : ScriptedExchange(ShortTimeoutMs) {
        details = std::make_unique<DeviceDetailQueries>(*exchange, table);
        form = std::make_unique<MainWindow>(*exchange, table, boxes);
        form->setCollectionWindowMs(60);
        form->setDeviceDetails(details.get());
    }
    comm::DeviceRow &row(int j) { return table.row(j); }
    static QString macOf(int j) { return "0.36.119.2.5." + QString::number(j); }
    // Rows 1, 2, ... with these addresses, as discovery leaves them.
    void fillTable(const QStringList &ips) {
        for (int j = 1; j <= ips.size(); ++j) {
            row(j).ip = ips[j - 1];
            row(j).mac = macOf(j);
        }
    }
    // Completes rows 1 .. count, each in its module's own session, all together as a refresh
    // runs them; the rows whose type was told are kept in typesFound.
    void completeRows(int count) {
        details->setTypeFound([this](int row) { typesFound << row; });
        details->setNotice([this](const QString &text) { boxes.information(text); });
        std::vector<comm::Task<bool>> sessions;
        int left = count;
        for (int j = 1; j <= count; ++j) {
            sessions.push_back(details->completeRow(macOf(j)));
            sessions.back().start([&left] { --left; });
        }
        QVERIFY(QTest::qWaitFor([&left] { return left == 0; }, 20000));
    }
    // A click on Refresh, waited to its end.
    void refresh() {
        QSignalSpy finished(form.get(), &MainWindow::refreshFinished);
        form->refreshButtonClicked();
        QVERIFY(finished.size() == 1 || finished.wait(20000));
    }
    // Every address is found by discovery.
    void discoverable(const QStringList &ips) {
        testsupport::Turn replies;
        for (int i = 0; i < ips.size(); ++i)
            replies.append({"A0.36.119.2.5." + QByteArray::number(i) + "/1001/N*AM*", ips[i]});
        shop.answerDiscovery(replies);
    }
    QStringList listed(int column) const {
        const QAbstractItemModel &list = *testsupport::ui(*form).deviceList->model();
        QStringList texts;
        for (int i = 0; i < list.rowCount(); ++i) texts << list.index(i, column).data().toString();
        return texts;
    }
    // Whether list item `item` shows a mark in front of its address.
    bool marked(int item) const {
        return !testsupport::ui(*form).deviceList->model()->index(item, 0).data(Qt::DecorationRole).isNull();
    }
    int typeQueriesTo(const QString &ip) const { return shop.count(ip, comm::typeQueryFrame()); }
    int sentEverywhere(const QByteArray &command) const {
        int n = 0;
        for (const FakeEndpoint::Sent &s : module->sent) n += s.data == command;
        return n;
    }
};

}  // namespace

class DeviceDetailQueriesTests : public QObject {
    Q_OBJECT
private slots:
    void aModuleNotInTheTableIsAskedNothing() {
        Fixture f;
        f.fillTable({Ips[0]});
        testsupport::finish(f.details->completeRow("0.36.119.2.5.9"));
        QVERIFY(f.module->sent.isEmpty());
        QVERIFY(f.checker->sent.isEmpty());
        QVERIFY(f.typesFound.isEmpty());
    }

    // Three modules asked together, each in its own session; logIns: each module's replies to
    // "L" (every module answers GDI, GGI and the type query).
    void eachModulesSession_data() {
        QTest::addColumn<QStringList>("logIns");
        QTest::addColumn<QList<bool>>("answered");
        QTest::addColumn<QStringList>("servers");
        QTest::addColumn<QStringList>("routers");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<QList<bool>>("loggedIn");
        QTest::addColumn<QStringList>("messages");
        const QStringList allServers = {"192.168.1.1", "192.168.1.2", "192.168.1.3"};
        const QString router = "192.168.1.254";
        // The firmware is asked last, of every module that answered (no log-in needed).
        const QByteArray read = "L GDI L GGI V";
        QTest::newRow("every module answers")
            << QStringList{"A", "A", "A"} << QList<bool>{true, true, true} << allServers
            << QStringList{router, router, router} << QList<QByteArray>{read, read, read}
            << QList<bool>{true, true, true} << QStringList{};
        // A module with a password: marked as one, with nothing to click away.
        QTest::newRow("second refuses the log-in")
            << QStringList{"A", "D", "A"} << QList<bool>{true, false, true}
            << QStringList{"192.168.1.1", "", "192.168.1.3"} << QStringList{router, "", router}
            << QList<QByteArray>{read, "L L L V", read} << QList<bool>{true, false, true} << QStringList{};
        QTest::newRow("second answers C to the log-in")
            << QStringList{"A", "C", "A"} << QList<bool>{true, false, true}
            << QStringList{"192.168.1.1", "", "192.168.1.3"} << QStringList{router, "", router}
            << QList<QByteArray>{read, "L L L V", read} << QList<bool>{true, false, true}
            << QStringList{"Incorrect name or function parameter"};
        QTest::newRow("first silent, told nothing")
            << QStringList{"-", "A", "A"} << QList<bool>{false, true, true}
            << QStringList{"", "192.168.1.2", "192.168.1.3"} << QStringList{"", router, router}
            << QList<QByteArray>{"L L L", read, read} << QList<bool>{false, true, true} << QStringList{};
        QTest::newRow("log-in at the last try")
            << QStringList{"A", "A", "- - A"} << QList<bool>{true, true, true} << allServers
            << QStringList{router, router, router} << QList<QByteArray>{read, read, "L L L GDI L L L GGI V"}
            << QList<bool>{true, true, true} << QStringList{};
        // Asked once and marked at once, with nothing to click away.
        QTest::newRow("second busy") << QStringList{"A", "R", "A"} << QList<bool>{true, false, true}
                                     << QStringList{"192.168.1.1", "", "192.168.1.3"} << QStringList{router, "", router}
                                     << QList<QByteArray>{read, "L V", read} << QList<bool>{true, false, true}
                                     << QStringList{};
        // The router's log-in goes unanswered: the server stands, the user is told.
        QTest::newRow("second's router log-in unanswered")
            << QStringList{"A", "A - - -", "A"} << QList<bool>{true, false, true} << allServers
            << QStringList{router, "", router} << QList<QByteArray>{read, "L GDI L L L", read}
            << QList<bool>{true, true, true} << QStringList{"No answer from price checker"};
    }
    void eachModulesSession() {
        QFETCH(QStringList, logIns);
        QFETCH(QList<bool>, answered);
        QFETCH(QStringList, servers);
        QFETCH(QStringList, routers);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(QList<bool>, loggedIn);
        QFETCH(QStringList, messages);
        Fixture f;
        f.fillTable(Ips);
        for (int i = 0; i < Ips.size(); ++i) {
            f.shop.answeringModule(Ips[i], QString("192.168.1.%1").arg(i + 1), "192.168.1.254");
            f.shop.answer(Ips[i], "L", logIns[i].toLatin1());
            f.shop.answer(Ips[i], comm::typeQueryFrame(), Replies{typeReply('1', 0)});
            f.shop.answer(Ips[i], "V", Replies{"A<V3.54 R3 final>"});
        }
        f.completeRows(3);
        QCOMPARE(f.boxes.texts(), messages);
        QList<int> typed;
        for (int j = 1; j <= 3; ++j) {
            const QString ip = Ips[j - 1];
            QCOMPARE(f.row(j).answered, answered[j - 1]);
            QCOMPARE(f.row(j).serverIp, servers[j - 1]);
            QCOMPARE(f.row(j).routerIp, routers[j - 1]);
            QCOMPARE(f.shop.commandsTo(ip), commands[j - 1]);
            QCOMPARE(f.row(j).firmware, commands[j - 1].endsWith(" V") ? QString("V3.54 R3 final") : QString());
            QCOMPARE(f.row(j).loggedIn, loggedIn[j - 1]);
            QCOMPARE(f.row(j).access == comm::ModuleAccess::Busy, logIns[j - 1] == "R");
            QCOMPARE(f.row(j).access == comm::ModuleAccess::PasswordNeeded, logIns[j - 1] == "D");
            // Only a module that gave both addresses is asked for its type.
            QCOMPARE(f.typeQueriesTo(ip), answered[j - 1] ? 1 : 0);
            QCOMPARE(f.row(j).typeAnswer, answered[j - 1] ? comm::TypeAnswer::FixedMode : comm::TypeAnswer::NotAsked);
            if (answered[j - 1]) typed << j;
        }
        std::sort(f.typesFound.begin(), f.typesFound.end());
        QCOMPARE(f.typesFound, typed);
    }

    // Masks wanted: one get more per module, in the session the router's log-in opened, and
    // only for a module that gave its router; what it answers is kept as it is, mask or not,
    // and no answer to it leaves the row answered and its type asked. Not wanted: never asked.
    void masksOnlyWhenWanted_data() {
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<QByteArray>("routerReply");
        QTest::addColumn<QByteArray>("maskReply");
        QTest::addColumn<QByteArray>("commands");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("answered");
        QTest::newRow("not wanted") << false << QByteArray("A192.168.1.254") << QByteArray("A255.255.255.0")
                                    << QByteArray("L GDI L GGI V") << "" << true;
        QTest::newRow("wanted") << true << QByteArray("A192.168.1.254") << QByteArray("A255.255.255.0")
                                << QByteArray("L GDI L GGI GNM V") << "255.255.255.0" << true;
        QTest::newRow("no mask, kept as it is") << true << QByteArray("A192.168.1.254") << QByteArray("A255.255.0.255")
                                                << QByteArray("L GDI L GGI GNM V") << "255.255.0.255" << true;
        QTest::newRow("refused, not asked again")
            << true << QByteArray("A192.168.1.254") << QByteArray("F") << QByteArray("L GDI L GGI GNM V") << "" << true;
        QTest::newRow("unanswered, asked twice") << true << QByteArray("A192.168.1.254") << QByteArray("-")
                                                 << QByteArray("L GDI L GGI GNM GNM V") << "" << true;
        QTest::newRow("router not given: no mask asked") << true << QByteArray("C") << QByteArray("A255.255.255.0")
                                                         << QByteArray("L GDI L GGI GGI V") << "" << false;
    }
    void masksOnlyWhenWanted() {
        QFETCH(bool, wanted);
        QFETCH(QByteArray, routerReply);
        QFETCH(QByteArray, maskReply);
        QFETCH(QByteArray, commands);
        QFETCH(QString, mask);
        QFETCH(bool, answered);
        Fixture f;
        f.fillTable(Ips);
        for (const QString &ip : Ips) {
            f.shop.answeringModule(ip, "192.168.1.9", "192.168.1.254");
            f.shop.answer(ip, comm::typeQueryFrame(), Replies{typeReply('1', 0)});
        }
        // The second module answers as the row says; the others give their masks.
        f.shop.answer(Ips[1], "GGI", Replies{routerReply == "-" ? testsupport::Reply() : routerReply});
        f.shop.answer(Ips[1], "GNM", Replies{maskReply == "-" ? testsupport::Reply() : maskReply});
        f.shop.answer(Ips[0], "GNM", Replies{"A255.255.255.252"});
        f.shop.answer(Ips[2], "GNM", Replies{"A255.0.0.0"});
        f.details->setMasksWanted(wanted);
        f.completeRows(3);
        QCOMPARE(f.shop.commandsTo(Ips[1]), commands);
        QCOMPARE(f.row(2).mask, mask);
        QCOMPARE(f.row(2).answered, answered);
        QCOMPARE(f.typeQueriesTo(Ips[1]), answered ? 1 : 0);
        QCOMPARE(f.row(1).mask, wanted ? QString("255.255.255.252") : QString());
        QCOMPARE(f.row(3).mask, wanted ? QString("255.0.0.0") : QString());
        QCOMPARE(f.sentEverywhere("GNM"), (wanted ? 2 : 0) + commands.count("GNM"));
        QCOMPARE(f.sentEverywhere("L"), 6);  // no log-in of its own
        QVERIFY(f.boxes.shown.isEmpty());
    }

    // The window's refresh asks the masks once the cycle is told to, and a refresh empties the
    // masks it no longer reads.
    void refreshAsksTheMasksWhenTheCycleWantsThem() {
        Fixture f;
        f.discoverable(Ips);
        for (const QString &ip : Ips) {
            f.shop.answeringModule(ip, "192.168.1.9", "192.168.1.254");
            f.shop.answer(ip, "GNM", Replies{"A255.255.255.0"});
        }
        f.form->refreshCycle().setMasksWanted(true);
        f.refresh();
        for (int j = 1; j <= 3; ++j) QCOMPARE(f.row(j).mask, QString("255.255.255.0"));
        QCOMPARE(f.sentEverywhere("GNM"), 3);
        f.form->refreshCycle().setMasksWanted(false);
        f.refresh();
        for (int j = 1; j <= 3; ++j) QCOMPARE(f.row(j).mask, QString());
        QCOMPARE(f.sentEverywhere("GNM"), 3);
    }

    // The empty log-in refused with "D": the password known for the module's MAC opens it, and
    // its row is read as any other.
    void knownPasswordOpensTheModule() {
        Fixture f;
        f.fillTable({Ips[0]});
        f.shop.answeringModule(Ips[0], "192.168.1.9", "192.168.1.254");
        f.shop.answer(Ips[0], "L", "D");
        f.shop.answer(Ips[0], "Lpw", "A");
        f.exchange->modulePasswords().remember(Fixture::macOf(1), "pw");
        f.completeRows(1);
        QCOMPARE(f.shop.commandsTo(Ips[0]), QByteArray("L L L Lpw GDI L L L Lpw GGI V"));
        QCOMPARE(f.row(1).serverIp, QString("192.168.1.9"));
        QCOMPARE(f.row(1).routerIp, QString("192.168.1.254"));
        QVERIFY(f.row(1).answered);
        QCOMPARE(f.row(1).access, comm::ModuleAccess::Open);
        QVERIFY(f.boxes.shown.isEmpty());
    }

    void routerFailureLeavesItsRowNotAnswered() {
        Fixture f;
        f.fillTable(Ips);
        for (const QString &ip : Ips) f.shop.answeringModule(ip, "192.168.1.9", "192.168.1.254");
        f.shop.answer(Ips[1], "GGI", "-");
        f.completeRows(3);
        QCOMPARE(f.row(1).routerIp, QString("192.168.1.254"));
        QCOMPARE(f.row(2).routerIp, QString());
        QCOMPARE(f.row(2).serverIp, QString("192.168.1.9"));
        QCOMPARE(f.row(3).routerIp, QString("192.168.1.254"));
        QVERIFY(f.row(1).answered && !f.row(2).answered && f.row(3).answered);
        QCOMPARE(f.shop.commandsTo(Ips[1]), QByteArray("L GDI L GGI GGI"));
        QCOMPARE(f.typeQueriesTo(Ips[1]), 0);
        QVERIFY(f.boxes.shown.isEmpty());
        f.form->listDevices();
        QVERIFY(!f.marked(0));
        QVERIFY(f.marked(1));  // the exclamation mark
    }

    // Flags are preset to show which ones a reply leaves alone.
    void typeTexts_data() {
        QTest::addColumn<Replies>("reply");
        QTest::addColumn<bool>("modeBefore");
        QTest::addColumn<bool>("threeBefore");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("modeSelectable");
        QTest::addColumn<bool>("threeLine");
        QTest::newRow("no answer") << Replies{std::nullopt} << true << true << "????" << true << true;
        QTest::newRow("type 2, three-line")
            << Replies{typeReply('2', 0x40)} << false << false << "VKR (mode: 3-lines/free)" << true << true;
        QTest::newRow("type 2, two-line")
            << Replies{typeReply('2', 0x00)} << false << true << "VKR (mode: 2-lines)" << true << false;
        QTest::newRow("type 1") << Replies{typeReply('1', 0x40)} << true << true << "VA/VB/VC" << false << false;
        QTest::newRow("unknown type") << Replies{typeReply('5', 0x00)} << true << true << "????" << false << true;
    }
    void typeTexts() {
        QFETCH(Replies, reply);
        QFETCH(bool, modeBefore);
        QFETCH(bool, threeBefore);
        QFETCH(QString, text);
        QFETCH(bool, modeSelectable);
        QFETCH(bool, threeLine);
        Fixture f;
        f.fillTable({Ips[0]});
        f.row(1).modeSelectable = modeBefore;
        f.row(1).threeLine = threeBefore;
        f.shop.answeringModule(Ips[0], "192.168.1.9", "192.168.1.254");
        f.shop.answer(Ips[0], comm::typeQueryFrame(), reply);
        f.completeRows(1);
        QCOMPARE(f.typesFound, QList<int>{1});
        f.form->listDevices();
        QCOMPARE(f.listed(2), QStringList{text});
        QCOMPARE(f.row(1).modeSelectable, modeSelectable);
        QCOMPARE(f.row(1).threeLine, threeLine);
        QCOMPARE(f.typeQueriesTo(Ips[0]), 1);
    }

    // A row's number may change while its module is asked (the table is kept in the list's
    // order): what comes in is kept in the row that has its MAC then.
    void aRowThatMovesMeanwhileGetsItsOwnAnswers() {
        Fixture f;
        f.fillTable({Ips[0], Ips[1]});
        f.shop.answeringModule(Ips[0], "192.168.1.30", "192.168.1.254");
        f.shop.answer(Ips[0], comm::typeQueryFrame(), Replies{typeReply('1', 0)});
        f.shop.onModuleSend = [&](const FakeEndpoint::Sent &s) {
            if (s.host == Ips[0] && s.data == "L" && f.row(1).ip == Ips[0]) std::swap(f.row(1), f.row(2));
        };
        f.details->setTypeFound([&](int row) { f.typesFound << row; });
        testsupport::finish(f.details->completeRow(Fixture::macOf(1)));
        QCOMPARE(f.row(2).ip, Ips[0]);
        QCOMPARE(f.row(2).serverIp, QString("192.168.1.30"));
        QCOMPARE(f.row(2).routerIp, QString("192.168.1.254"));
        QCOMPARE(f.row(2).typeAnswer, comm::TypeAnswer::FixedMode);
        QCOMPARE(f.typesFound, QList<int>{2});
        QCOMPARE(f.row(1).ip, Ips[1]);
        QCOMPARE(f.row(1).serverIp, QString());
        QVERIFY(!f.row(1).answered);
    }

    void closingDuringTheRouterQueriesEndsThemQuietly() {
        Fixture f;
        f.fillTable(Ips);
        for (const QString &ip : Ips) f.shop.answeringModule(ip, "192.168.1.9", "192.168.1.254");
        f.shop.answer(Ips[1], "L", "A -");  // the router log-in goes unanswered...
        qsizetype sentAtClosing = -1;
        f.shop.onModuleSend = [&](const FakeEndpoint::Sent &s) {
            if (s.host == Ips[1] && f.shop.count(Ips[1], "L") == 2)  // ...and the user closes meanwhile
                QTimer::singleShot(0, f.exchange.get(), [&] {
                    f.exchange->shutDown();
                    sentAtClosing = f.module->sent.size() + f.checker->sent.size();
                });
        };
        f.completeRows(3);
        QVERIFY(f.boxes.shown.isEmpty());  // not even "No answer from price checker"
        // Nothing more after the closing (its "E" is the program's, tested there).
        QCOMPARE(f.shop.commandsTo(Ips[1]), QByteArray("L GDI L"));
        QCOMPARE(f.typeQueriesTo(Ips[1]), 0);
        QVERIFY(sentAtClosing >= 0);
        QCOMPARE(f.module->sent.size() + f.checker->sent.size(), sentAtClosing);
        QCOMPARE(f.row(2).serverIp, QString("192.168.1.9"));
        QCOMPARE(f.row(2).routerIp, QString());
    }

    void refreshCompletesTheList() {
        Fixture f;
        f.discoverable(Ips);
        const QStringList servers = {"192.168.1.30", "192.168.1.20", "192.168.1.10"};
        for (int i = 0; i < Ips.size(); ++i) f.shop.answeringModule(Ips[i], servers[i], "192.168.1.254");
        f.shop.answer(Ips[0], comm::typeQueryFrame(), Replies{typeReply('2', 0x40)});
        f.shop.answer(Ips[1], comm::typeQueryFrame(), Replies{typeReply('2', 0x00)});
        f.shop.answer(Ips[2], comm::typeQueryFrame(), Replies{typeReply('1', 0x00)});
        f.refresh();
        QCOMPARE(f.listed(0), Ips);
        QCOMPARE(f.listed(1), servers);
        QCOMPARE(f.listed(2), (QStringList{"VKR (mode: 3-lines/free)", "VKR (mode: 2-lines)", "VA/VB/VC"}));
        for (int i = 0; i < Ips.size(); ++i) {
            QVERIFY(!f.marked(i));
            QCOMPARE(f.shop.commandsTo(Ips[i]), QByteArray("L GDI L GGI V"));
            QCOMPARE(f.row(i + 1).routerIp, QString("192.168.1.254"));
            // The query, then its acknowledgement.
            QCOMPARE(f.checker->sentTo(Ips[i]).size(), 2);
        }
        QVERIFY(f.row(1).modeSelectable && f.row(1).threeLine);
        QVERIFY(f.row(2).modeSelectable && !f.row(2).threeLine);
        QVERIFY(!f.row(3).modeSelectable && !f.row(3).threeLine);
        QVERIFY(f.boxes.shown.isEmpty());
    }

    // A module that does not answer hides nothing of the others: their routers and types are
    // read all the same.
    void refreshWithASilentModuleReadsTheOthersRoutersAndTypes() {
        Fixture f;
        f.discoverable(Ips);
        for (const QString &ip : Ips) {
            f.shop.answeringModule(ip, "192.168.1.9", "192.168.1.254");
            f.shop.answer(ip, comm::typeQueryFrame(), Replies{typeReply('1', 0x00)});
        }
        f.shop.answer(Ips[1], "L", "-");
        f.refresh();
        QVERIFY(f.boxes.shown.isEmpty());
        QCOMPARE(f.shop.commandsTo(Ips[0]), QByteArray("L GDI L GGI V"));
        QCOMPARE(f.shop.commandsTo(Ips[1]), QByteArray("L L L"));
        QCOMPARE(f.shop.commandsTo(Ips[2]), QByteArray("L GDI L GGI V"));
        QCOMPARE(f.listed(1), (QStringList{"192.168.1.9", "", "192.168.1.9"}));
        QCOMPARE(f.listed(DeviceListModel::RouterColumn), (QStringList{"192.168.1.254", "", "192.168.1.254"}));
        QCOMPARE(f.listed(2), (QStringList{"VA/VB/VC", "", "VA/VB/VC"}));
        QVERIFY(!f.marked(0));
        QVERIFY(f.marked(1));
        QVERIFY(!f.marked(2));
        QCOMPARE(f.typeQueriesTo(Ips[0]), 1);
        QCOMPARE(f.typeQueriesTo(Ips[1]), 0);
        QCOMPARE(f.typeQueriesTo(Ips[2]), 1);
    }

    // The answer to "V", asked once after everything else: its text is the row's firmware; no
    // answer, a refusal or an odd answer leaves it empty and changes nothing else of the row.
    void firmwareFromTheAnswerToV_data() {
        QTest::addColumn<Replies>("reply");
        QTest::addColumn<QString>("firmware");
        QTest::newRow("the documented answer") << Replies{"A<V3.20 R3 final>"} << "V3.20 R3 final";
        QTest::newRow("no answer: asked once") << Replies{std::nullopt} << "";
        QTest::newRow("refused, as firmware that does not know it") << Replies{"C"} << "";
        QTest::newRow("refused for want of a log-in") << Replies{"D"} << "";
        QTest::newRow("an odd answer") << Replies{"AV3.20"} << "";
        QTest::newRow("control characters, kept as text") << Replies{"A<V1\x1b[2J\r\n>"} << "V1\x1b[2J\r\n";
        QTest::newRow("too long, cut") << Replies{"A<" + QByteArray(300, 'v') + ">"} << QString(64, 'v');
    }
    void firmwareFromTheAnswerToV() {
        QFETCH(Replies, reply);
        QFETCH(QString, firmware);
        Fixture f;
        f.fillTable({Ips[0]});
        f.shop.answeringModule(Ips[0], "192.168.1.9", "192.168.1.254");
        f.shop.answer(Ips[0], comm::typeQueryFrame(), Replies{typeReply('2', 0x40)});
        f.shop.answer(Ips[0], "V", reply);
        f.completeRows(1);
        QCOMPARE(f.shop.commandsTo(Ips[0]), QByteArray("L GDI L GGI V"));
        QCOMPARE(f.row(1).firmware, firmware);
        QVERIFY(f.row(1).answered);
        QCOMPARE(f.row(1).access, comm::ModuleAccess::Open);
        QCOMPARE(f.row(1).typeAnswer, comm::TypeAnswer::SelectableMode);
        QCOMPARE(f.typesFound, QList<int>{1});
        QVERIFY(f.boxes.shown.isEmpty());
        f.form->listDevices();
        QVERIFY(!f.marked(0));
    }

    // A whole refresh: "V" goes to every module once, a module found by its address (no
    // broadcast reaches it) included, each after its other answers; one that is silent to it
    // is listed as answering, with no firmware.
    void refreshAsksEveryModuleItsFirmwareOnce() {
        Fixture f;
        f.discoverable({Ips[0], Ips[1]});
        const QString behindRouter = "10.20.0.5";
        f.exchange->setScanAddresses({(10u << 24) | (20u << 16) | 5u});  // behindRouter, host order
        f.shop.answer(behindRouter, "X", Replies{QByteArray("A0.36.119.3.0.5/1001/N**M*/**//")});
        for (const QString &ip : {Ips[0], Ips[1], behindRouter}) {
            f.shop.answeringModule(ip, "192.168.1.9", "192.168.1.254");
            f.shop.answer(ip, comm::typeQueryFrame(), Replies{typeReply('1', 0)});
        }
        f.shop.answer(Ips[0], "V", Replies{"A<V3.54 R3 final>"});
        f.shop.answer(Ips[1], "V", Replies{std::nullopt});
        f.shop.answer(behindRouter, "V", Replies{"A<V3.20 R3 final>"});
        f.refresh();
        const auto rowAt = [&f](const QString &ip) -> const comm::DeviceRow & {
            for (int j = 1; j <= f.table.count(); ++j)
                if (f.table.row(j).ip == ip) return f.table.row(j);
            return f.table.row(comm::DeviceTable::Rows);
        };
        QCOMPARE(f.table.count(), 3);
        QCOMPARE(rowAt(behindRouter).reached, comm::Reached::Address);
        QCOMPARE(rowAt(Ips[0]).firmware, QString("V3.54 R3 final"));
        QCOMPARE(rowAt(Ips[1]).firmware, QString());
        QCOMPARE(rowAt(behindRouter).firmware, QString("V3.20 R3 final"));
        for (const QString &ip : {Ips[0], Ips[1], behindRouter}) {
            QCOMPARE(f.shop.commandsTo(ip).right(13), QByteArray("L GDI L GGI V"));
            QVERIFY(rowAt(ip).answered);
        }
        QCOMPARE(f.sentEverywhere("V"), 3);
        // Nothing else new: every datagram of the refresh is one the refresh always sent.
        for (const FakeEndpoint::Sent &s : f.module->sent)
            QVERIFY2(QList<QByteArray>({"X", "L", "GDI", "GGI", "V"}).contains(s.data), s.data.constData());
        QVERIFY(f.boxes.shown.isEmpty());
    }

    // The program closing while "V" waits: the session ends quietly, and what was read stays.
    void closingDuringTheFirmwareQueryEndsItQuietly() {
        Fixture f;
        f.fillTable({Ips[0]});
        f.shop.answeringModule(Ips[0], "192.168.1.9", "192.168.1.254");
        f.shop.answer(Ips[0], comm::typeQueryFrame(), Replies{typeReply('1', 0)});
        f.shop.answer(Ips[0], "V", Replies{std::nullopt});
        f.shop.onModuleSend = [&](const FakeEndpoint::Sent &s) {
            if (s.data == "V") QTimer::singleShot(0, f.exchange.get(), [&] { f.exchange->shutDown(); });
        };
        comm::Task<bool> session = f.details->completeRow(Fixture::macOf(1));
        bool ended = false;
        session.start([&ended] { ended = true; });
        QVERIFY(QTest::qWaitFor([&ended] { return ended; }, 20000));
        QVERIFY(!session.result());
        QCOMPARE(f.shop.commandsTo(Ips[0]), QByteArray("L GDI L GGI V"));
        QCOMPARE(f.row(1).serverIp, QString("192.168.1.9"));
        QCOMPARE(f.row(1).typeAnswer, comm::TypeAnswer::FixedMode);
        QCOMPARE(f.row(1).firmware, QString());
        QVERIFY(f.boxes.shown.isEmpty());
    }
};

QTEST_MAIN(DeviceDetailQueriesTests)
#include "device_detail_queries_tests.moc"

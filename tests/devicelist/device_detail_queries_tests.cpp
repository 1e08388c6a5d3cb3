// The detail queries against scripted modules and price checkers with a short time-out:
// server and router addresses with the Answered flag, the type texts and flags, the walk
// of the type queries, closing in the middle, and whole refresh cycles with them plugged in.
#include "devicelist/device_detail_queries.h"
#include "mainwindow/main_window.h"
#include "support/fake_exchange.h"
#include "support/fake_shop.h"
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
const QString Placeholder = QStringLiteral("    ");
// Listed in this order: the list puts the larger last octet first.
const QStringList Ips = {"10.0.0.3", "10.0.0.2", "10.0.0.1"};

struct Fixture : testsupport::ScriptedExchange {
    std::unique_ptr<DeviceDetailQueries> details;
    std::unique_ptr<MainWindow> form;

    Fixture() : ScriptedExchange(ShortTimeoutMs) {
        details = std::make_unique<DeviceDetailQueries>(*exchange, table);
        form = std::make_unique<MainWindow>(*exchange, table, boxes);
        form->setCollectionWindowMs(60);
        form->setDeviceDetails(details.get());
    }
    comm::DeviceRow &row(int j) { return table.row(j); }
    // Rows 1, 2, ... with these addresses, as discovery leaves them.
    void fillTable(const QStringList &ips) {
        for (int j = 1; j <= ips.size(); ++j) row(j).ip = ips[j - 1];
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
    // The type queries on their own, as the refresh cycle runs them after the sort.
    void queryTypes() {
        details->queryCheckerTypes([](int) {});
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
    void emptyTableAsksNothing() {
        Fixture f;
        QVERIFY(!f.details->queryServerAddresses());
        f.queryTypes();
        QVERIFY(f.module->sent.isEmpty());
        QVERIFY(f.checker->sent.isEmpty());
    }

    // logIns: each module's replies to "L"; servers: the ServerIP each row ends with.
    void serverQueries_data() {
        QTest::addColumn<QStringList>("logIns");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QList<bool>>("answered");
        QTest::addColumn<QStringList>("servers");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("every module answers")
            << QStringList{"A", "A", "A"} << true << QList<bool>{true, true, true}
            << QStringList{"192.168.1.1", "192.168.1.2", "192.168.1.3"} << QStringList{};
        // A module with a password: marked as one, with nothing to click away.
        QTest::newRow("second refuses the log-in")
            << QStringList{"A", "D", "A"} << false << QList<bool>{true, false, true}
            << QStringList{"192.168.1.1", "", "192.168.1.3"} << QStringList{};
        QTest::newRow("second answers C to the log-in")
            << QStringList{"A", "C", "A"} << false << QList<bool>{true, false, true}
            << QStringList{"192.168.1.1", "", "192.168.1.3"} << QStringList{"Incorrect name or function parameter"};
        QTest::newRow("first silent, told nothing")
            << QStringList{"-", "A", "A"} << false << QList<bool>{false, true, true}
            << QStringList{"", "192.168.1.2", "192.168.1.3"} << QStringList{};
        QTest::newRow("log-in at the last try")
            << QStringList{"A", "A", "- - A"} << true << QList<bool>{true, true, true}
            << QStringList{"192.168.1.1", "192.168.1.2", "192.168.1.3"} << QStringList{};
        // Asked once and marked at once, with nothing to click away.
        QTest::newRow("second busy") << QStringList{"A", "R", "A"} << false << QList<bool>{true, false, true}
                                     << QStringList{"192.168.1.1", "", "192.168.1.3"} << QStringList{};
    }
    void serverQueries() {
        QFETCH(QStringList, logIns);
        QFETCH(bool, result);
        QFETCH(QList<bool>, answered);
        QFETCH(QStringList, servers);
        QFETCH(QStringList, messages);
        Fixture f;
        f.fillTable(Ips);
        for (int i = 0; i < Ips.size(); ++i) {
            f.shop.answeringModule(Ips[i], QString("192.168.1.%1").arg(i + 1), "192.168.1.254");
            f.shop.answer(Ips[i], "L", logIns[i].toLatin1());
        }
        QCOMPARE(f.details->queryServerAddresses(), result);
        for (int j = 1; j <= 3; ++j) {
            QCOMPARE(f.row(j).answered, answered[j - 1]);
            QCOMPARE(f.row(j).serverIp, servers[j - 1]);
        }
        QCOMPARE(f.boxes.texts(), messages);
        QCOMPARE(f.sentEverywhere("GGI"), 0);
        for (int j = 1; j <= 3; ++j) {
            const bool busy = logIns[j - 1] == "R";
            QCOMPARE(f.row(j).access == comm::ModuleAccess::Busy, busy);
            if (busy) QCOMPARE(f.shop.commandsTo(Ips[j - 1]), QByteArray("L"));
            QCOMPARE(f.row(j).access == comm::ModuleAccess::PasswordNeeded, logIns[j - 1] == "D");
            QCOMPARE(f.row(j).loggedIn, f.row(j).answered);
        }
    }

    // The empty log-in refused with "D": the password known for the module's MAC opens it, and
    // its row is read as any other.
    void knownPasswordOpensTheModule() {
        Fixture f;
        f.fillTable({Ips[0]});
        f.row(1).mac = "0.36.119.2.5.9";
        f.shop.answeringModule(Ips[0], "192.168.1.9", "192.168.1.254");
        f.shop.answer(Ips[0], "L", "D");
        f.shop.answer(Ips[0], "Lpw", "A");
        f.exchange->modulePasswords().remember("0.36.119.2.5.9", "pw");
        QVERIFY(f.details->queryServerAddresses());
        QCOMPARE(f.shop.commandsTo(Ips[0]), QByteArray("L L L Lpw GDI"));
        QCOMPARE(f.row(1).serverIp, QString("192.168.1.9"));
        QCOMPARE(f.row(1).access, comm::ModuleAccess::Open);
        QVERIFY(f.boxes.shown.isEmpty());
    }

    void routerFailureLeavesItsRowNotAnswered() {
        Fixture f;
        f.fillTable(Ips);
        for (const QString &ip : Ips) f.shop.answeringModule(ip, "192.168.1.9", "192.168.1.254");
        f.shop.answer(Ips[1], "GGI", "-");
        QVERIFY(f.details->queryServerAddresses());
        f.details->queryRouterAddresses();
        QCOMPARE(f.row(1).routerIp, QString("192.168.1.254"));
        QCOMPARE(f.row(2).routerIp, QString());
        QCOMPARE(f.row(3).routerIp, QString("192.168.1.254"));
        QVERIFY(f.row(1).answered && !f.row(2).answered && f.row(3).answered);
        QCOMPARE(f.shop.commandsTo(Ips[1]), QByteArray("L GDI L GGI GGI"));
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
        f.row(1).answered = true;
        f.row(1).modeSelectable = modeBefore;
        f.row(1).threeLine = threeBefore;
        f.shop.answer(Ips[0], comm::typeQueryFrame(), reply);
        f.form->listDevices();
        f.queryTypes();
        QCOMPARE(f.listed(2), QStringList{text});
        QCOMPARE(f.row(1).modeSelectable, modeSelectable);
        QCOMPARE(f.row(1).threeLine, threeLine);
        QCOMPARE(f.typeQueriesTo(Ips[0]), 1);
    }

    void lastRowOfAFullTableIsNeverAskedForItsType() {
        Fixture f;
        for (int j = 1; j <= comm::DeviceTable::Rows; ++j) {
            f.row(j).ip = QString("10.0.%1.%2").arg(255 - j).arg(127);  // already in list order
            f.row(j).answered = true;
            f.shop.answer(f.row(j).ip, comm::typeQueryFrame(), Replies{typeReply('1', 0)});
        }
        f.form->listDevices();
        f.queryTypes();
        const QStringList types = f.listed(2);
        QCOMPARE(types.count("VA/VB/VC"), 254);
        QCOMPARE(types.last(), Placeholder);
        QCOMPARE(f.typeQueriesTo(f.row(255).ip), 0);
    }

    void closingDuringTheRouterQueriesEndsThemQuietly() {
        Fixture f;
        f.fillTable(Ips);
        for (const QString &ip : Ips) f.shop.answeringModule(ip, "192.168.1.9", "192.168.1.254");
        f.shop.answer(Ips[1], "L", "A -");  // the router log-in goes unanswered...
        f.shop.onModuleSend = [&](const FakeEndpoint::Sent &s) {
            if (s.host == Ips[1] && f.shop.count(Ips[1], "L") == 2)  // ...and the user closes meanwhile
                QTimer::singleShot(0, f.exchange.get(), [&] { f.exchange->shutDown(); });
        };
        QVERIFY(f.details->queryServerAddresses());
        f.details->queryRouterAddresses();
        f.form->listDevices();
        f.queryTypes();
        QVERIFY(f.boxes.shown.isEmpty());  // not even "No answer from price checker"
        // Nothing more after the closing (its "E" is the program's, tested there).
        QCOMPARE(f.shop.commandsTo(Ips[1]), QByteArray("L GDI L"));
        QCOMPARE(f.shop.commandsTo(Ips[2]), QByteArray("L GDI"));
        QVERIFY(f.checker->sent.isEmpty());
    }

    void refreshCompletesTheList() {
        Fixture f;
        f.discoverable(Ips);
        const QStringList servers = {"192.168.1.30", "192.168.1.20", "192.168.1.10"};
        for (int i = 0; i < Ips.size(); ++i) f.shop.answeringModule(Ips[i], servers[i], "192.168.1.254");
        f.shop.answer(Ips[0], comm::typeQueryFrame(), Replies{typeReply('2', 0x40)});
        f.shop.answer(Ips[1], comm::typeQueryFrame(), Replies{typeReply('2', 0x00)});
        f.shop.answer(Ips[2], comm::typeQueryFrame(), Replies{typeReply('1', 0x00)});
        f.form->refreshButtonClicked();
        QCOMPARE(f.listed(0), Ips);
        QCOMPARE(f.listed(1), servers);
        QCOMPARE(f.listed(2), (QStringList{"VKR (mode: 3-lines/free)", "VKR (mode: 2-lines)", "VA/VB/VC"}));
        for (int i = 0; i < Ips.size(); ++i) {
            QVERIFY(!f.marked(i));
            QCOMPARE(f.shop.commandsTo(Ips[i]), QByteArray("L GDI L GGI"));
            QCOMPARE(f.row(i + 1).routerIp, QString("192.168.1.254"));
            // The query, then its acknowledgement.
            QCOMPARE(f.checker->sentTo(Ips[i]).size(), 2);
        }
        QVERIFY(f.row(1).modeSelectable && f.row(1).threeLine);
        QVERIFY(f.row(2).modeSelectable && !f.row(2).threeLine);
        QVERIFY(!f.row(3).modeSelectable && !f.row(3).threeLine);
        QVERIFY(f.boxes.shown.isEmpty());
    }

    // A module that does not answer hides nothing of the others' types: the walk passes over it.
    void refreshWithASilentModuleReadsNoRouterButEveryType() {
        Fixture f;
        f.discoverable(Ips);
        for (const QString &ip : Ips) {
            f.shop.answeringModule(ip, "192.168.1.9", "192.168.1.254");
            f.shop.answer(ip, comm::typeQueryFrame(), Replies{typeReply('1', 0x00)});
        }
        f.shop.answer(Ips[1], "L", "-");
        f.form->refreshButtonClicked();
        QVERIFY(f.boxes.shown.isEmpty());
        QCOMPARE(f.sentEverywhere("GGI"), 0);
        QCOMPARE(f.listed(1), (QStringList{"192.168.1.9", "", "192.168.1.9"}));
        QCOMPARE(f.listed(2), (QStringList{"VA/VB/VC", "", "VA/VB/VC"}));
        QVERIFY(f.marked(1));
        QCOMPARE(f.typeQueriesTo(Ips[0]), 1);
        QCOMPARE(f.typeQueriesTo(Ips[1]), 0);
        QCOMPARE(f.typeQueriesTo(Ips[2]), 1);
    }
};

QTEST_MAIN(DeviceDetailQueriesTests)
#include "device_detail_queries_tests.moc"

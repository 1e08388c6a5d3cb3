// The refresh cycle without a window (a QCoreApplication only): what its signals tell, each
// module's details asked in its own session as soon as it answers (a silent one holding up no
// other), the type texts its rows are left with, and closing during it.
#include "devicelist/device_detail_queries.h"
#include "devicelist/device_list_model.h"
#include "devicelist/refresh_cycle.h"
#include "support/fake_exchange.h"
#include "support/fake_shop.h"
#include "support/finish.h"
#include "support/recording_message_boxes.h"

#include <QtTest>

// Kept from moc, which would read the standard headers behind it.
#ifndef Q_MOC_RUN
#include "comm/session_pool.h"
#endif

#include <algorithm>

using namespace devicelist;
using testsupport::FakeEndpoint;
using testsupport::Replies;
using testsupport::typeReply;

namespace {

struct Fixture : testsupport::ScriptedExchange {
    DeviceDetailQueries details{*exchange, table};
    RefreshCycle cycle{*exchange, table};
    DeviceListModel list{table};
    QStringList events;
    QList<std::pair<int, int>> progress;  // done, count, as told

    explicit Fixture(int timeoutMs = 30) : ScriptedExchange(timeoutMs) {
        cycle.setDeviceDetails(&details);
        cycle.setCollectionWindowMs(60);
        QObject::connect(&cycle, &RefreshCycle::searching, [this] { events << "searching"; });
        QObject::connect(&cycle, &RefreshCycle::found, [this] { events << QString("found %1").arg(table.count()); });
        QObject::connect(&cycle, &RefreshCycle::progress, [this](int done, int count) {
            progress.append({done, count});
        });
        QObject::connect(&cycle, &RefreshCycle::sorted, [this] { events << "sorted"; });
        QObject::connect(&cycle, &RefreshCycle::typeFound, [this](int row) {
            events << QString("type %1 %2").arg(table.row(row).ip, list.typeText(row));
        });
    }

    bool run() { return testsupport::finish(cycle.run()); }
    const comm::DeviceRow *rowOf(const QString &ip) const {
        for (int n = 1; n <= table.count(); ++n)
            if (table.row(n).ip == ip) return &table.row(n);
        return nullptr;
    }
    QStringList eventsStartingWith(const QString &prefix) const {
        QStringList some;
        for (const QString &e : events)
            if (e.startsWith(prefix)) some << e;
        return some;
    }
    // Every module of `ips` answers discovery at once, in that order, MAC ...5.<last octet>.
    void discoverable(const QStringList &ips) {
        testsupport::Turn replies;
        for (const QString &ip : ips) replies.append({"A" + mac(ip).toLatin1() + "/1001/N*AM*", ip});
        shop.answerDiscovery(replies);
    }
    static QString mac(const QString &ip) { return "0.36.119.2.5." + ip.section('.', 3); }
};

// The progress told is a count that only grows, of done modules that never outnumber those found.
void verifyProgressGrows(const QList<std::pair<int, int>> &progress) {
    for (qsizetype i = 0; i < progress.size(); ++i) {
        QVERIFY2(progress[i].first <= progress[i].second, qPrintable(QString("at %1").arg(i)));
        if (i == 0) continue;
        QVERIFY2(progress[i].first >= progress[i - 1].first, qPrintable(QString("at %1").arg(i)));
        QVERIFY2(progress[i].second >= progress[i - 1].second, qPrintable(QString("at %1").arg(i)));
    }
}

}  // namespace

class RefreshCycleTests : public QObject {
    Q_OBJECT
private slots:
    void aRefreshWithASilentModule() {
        Fixture f;
        // Discovered in another order than the list's.
        f.discoverable({"10.0.0.1", "10.0.0.3", "10.0.0.2"});
        f.shop.answeringModule("10.0.0.3", "10.0.0.9", "10.0.0.254");
        f.shop.answeringModule("10.0.0.1", "10.0.0.9", "10.0.0.254");
        // 10.0.0.2 answers nothing after discovery.
        f.shop.answer("10.0.0.3", comm::typeQueryFrame(), Replies{typeReply('2', 0x40)});
        QVERIFY(f.run());

        // Each new row is told, the table in the list's order by then; the sort comes last.
        QCOMPARE(f.events.first(), QString("searching"));
        QCOMPARE(f.events.last(), QString("sorted"));
        QCOMPARE(f.eventsStartingWith("found"), (QStringList{"found 1", "found 2", "found 3"}));
        // Each module that answered is asked for its type, whatever another one does.
        QStringList types = f.eventsStartingWith("type");
        types.sort();
        QCOMPARE(types, (QStringList{"type 10.0.0.1 ????", "type 10.0.0.3 VKR (mode: 3-lines/free)"}));
        verifyProgressGrows(f.progress);
        QCOMPARE(f.progress.last(), std::make_pair(3, 3));

        // Per module: the log-in and server, the log-in and router, the type, then the firmware;
        // the silent one's log-in is tried three times and nothing else is sent to it.
        QCOMPARE(f.shop.commandsTo("10.0.0.1"), QByteArray("L GDI L GGI V"));
        QCOMPARE(f.shop.commandsTo("10.0.0.3"), QByteArray("L GDI L GGI V"));
        QCOMPARE(f.shop.commandsTo("10.0.0.2"), QByteArray("L L L"));
        QCOMPARE(f.shop.count("10.0.0.2", comm::typeQueryFrame()), 0);
        // The routers of the modules that answered are read although one did not answer.
        QCOMPARE(f.rowOf("10.0.0.1")->routerIp, QString("10.0.0.254"));
        QCOMPARE(f.rowOf("10.0.0.3")->routerIp, QString("10.0.0.254"));
        QCOMPARE(f.rowOf("10.0.0.2")->routerIp, QString());

        QCOMPARE(f.table.row(1).ip, QString("10.0.0.3"));
        QCOMPARE(f.table.row(2).ip, QString("10.0.0.2"));
        QCOMPARE(f.table.row(3).ip, QString("10.0.0.1"));
        QCOMPARE(f.list.typeText(1), QString("VKR (mode: 3-lines/free)"));
        QCOMPARE(f.list.typeText(2), QString());                     // did not answer
        QCOMPARE(f.list.typeText(3), DeviceListModel::UnknownType);  // answered, its type query did not
        QCOMPARE(f.list.typeText(4), QString());                     // not in use
        for (int n = 1; n <= 3; ++n) QVERIFY(!f.table.row(n).asking);
        QVERIFY(f.boxes.shown.isEmpty());
    }

    // A module's log-in goes out as soon as its discovery answer is in: long before the
    // collection window ends, and before a module that answers later has answered. The window
    // still runs its full length.
    void detailsStartAsSoonAsAModuleAnswers() {
        constexpr int WindowMs = 600;
        constexpr int LateAnswerMs = 200;
        Fixture f;
        f.cycle.setCollectionWindowMs(WindowMs);
        f.shop.answerDiscovery(
            {{"A0.36.119.2.5.1/1001/N*AM*", "10.0.0.1"}, {"A0.36.119.2.5.2/1001/N*AM*", "10.0.0.2", LateAnswerMs}});
        for (const QString ip : {"10.0.0.1", "10.0.0.2"}) {
            f.shop.answeringModule(ip, "10.0.0.9", "10.0.0.254");
            f.shop.answer(ip, comm::typeQueryFrame(), Replies{typeReply('1', 0)});
        }
        struct FirstLogIn {
            bool discovering = false;
            bool otherListed = false;
        };
        QHash<QString, FirstLogIn> logIns;
        f.shop.onModuleSend = [&](const FakeEndpoint::Sent &s) {
            if (s.data != "L" || logIns.contains(s.host)) return;
            const QString other = s.host == "10.0.0.1" ? "10.0.0.2" : "10.0.0.1";
            logIns[s.host] = {f.exchange->discovering(), f.rowOf(other) != nullptr};
        };
        QStringList completedInTheWindow;
        QObject::connect(&f.cycle, &RefreshCycle::typeFound, [&](int row) {
            const comm::DeviceRow &r = f.table.row(row);
            if (f.exchange->discovering() && !r.serverIp.isEmpty() && !r.routerIp.isEmpty())
                completedInTheWindow << r.ip;
        });
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(f.run());
        QVERIFY2(elapsed.elapsed() >= WindowMs, qPrintable(QString::number(elapsed.elapsed())));

        QCOMPARE(logIns.size(), 2);
        QVERIFY(logIns["10.0.0.1"].discovering);
        QVERIFY(!logIns["10.0.0.1"].otherListed);  // 10.0.0.2 had not answered yet
        QVERIFY(logIns["10.0.0.2"].discovering);
        completedInTheWindow.sort();
        QCOMPARE(completedInTheWindow, (QStringList{"10.0.0.1", "10.0.0.2"}));
        QCOMPARE(f.events.last(), QString("sorted"));
    }

    // Of three modules one never answers after discovery: the other two have their server,
    // router and type while its log-in is still being tried.
    void aSilentModuleHoldsUpNoOther() {
        Fixture f(200);  // the silent one's three tries take 600 ms
        f.discoverable({"10.0.0.2", "10.0.0.1", "10.0.0.3"});
        for (const QString ip : {"10.0.0.1", "10.0.0.3"}) {
            f.shop.answeringModule(ip, "10.0.0.9", "10.0.0.254");
            f.shop.answer(ip, comm::typeQueryFrame(), Replies{typeReply('2', 0x00)});
        }
        QStringList completeMeanwhile;
        QObject::connect(&f.cycle, &RefreshCycle::typeFound, [&](int row) {
            const comm::DeviceRow &r = f.table.row(row);
            const comm::DeviceRow *silent = f.rowOf("10.0.0.2");
            if (silent && silent->asking && f.shop.count("10.0.0.2", "L") < 3 && r.serverIp == "10.0.0.9" &&
                r.routerIp == "10.0.0.254" && r.answered && r.typeAnswer == comm::TypeAnswer::SelectableMode)
                completeMeanwhile << r.ip;
        });
        QVERIFY(f.run());
        completeMeanwhile.sort();
        QCOMPARE(completeMeanwhile, (QStringList{"10.0.0.1", "10.0.0.3"}));
        // The silent one was asked to its end.
        QCOMPARE(f.shop.commandsTo("10.0.0.2"), QByteArray("L L L"));
        QVERIFY(!f.rowOf("10.0.0.2")->answered);
        QVERIFY(!f.rowOf("10.0.0.2")->asking);
        QCOMPARE(f.progress.last(), std::make_pair(3, 3));
    }

    // At most 32 modules are asked at once; the others wait their turn and are all asked.
    void atMost32SessionsAtOnce() {
        Fixture f;
        QStringList ips;
        for (int i = 1; i <= 40; ++i) ips << QString("10.0.1.%1").arg(i);
        f.discoverable(ips);  // none answers after discovery: each session takes three tries
        int most = 0;
        f.shop.onModuleSend = [&](const FakeEndpoint::Sent &s) {
            if (s.data != "L" || f.shop.count(s.host, "L") != 1) return;
            // Begun and not ended: a log-in sent, the row still being asked.
            int inFlight = 0;
            for (int n = 1; n <= f.table.count(); ++n)
                inFlight += f.table.row(n).asking && f.shop.count(f.table.row(n).ip, "L") > 0;
            most = std::max(most, inFlight);
        };
        QVERIFY(f.run());
        QCOMPARE(most, comm::MaxSessionsAtOnce);
        for (const QString &ip : std::as_const(ips)) QCOMPARE(f.shop.commandsTo(ip), QByteArray("L L L"));
        QCOMPARE(f.progress.last(), std::make_pair(40, 40));
    }

    void withoutDetailsItListsWhatDiscoveryFound() {
        Fixture f;
        f.cycle.setDeviceDetails(nullptr);
        f.shop.answerDiscovery(
            {{"A0.36.119.2.5.1/1001/N*EM*", "10.0.0.1"}, {"A0.36.119.2.5.2/1001/N*AM*", "10.0.0.2"}});
        QVERIFY(f.run());
        QCOMPARE(f.events, (QStringList{"searching", "found 1", "found 2", "sorted"}));
        // Nothing is asked: every module found is done.
        QCOMPARE(f.progress, (QList<std::pair<int, int>>{{1, 1}, {2, 2}}));
        QCOMPARE(f.list.typeText(1), QString());                         // 10.0.0.2, no answer
        QCOMPARE(f.list.typeText(2), DeviceListModel::TypePlaceholder);  // invalid settings
        QCOMPARE(f.module->sentData(), QList<QByteArray>{"X"});
    }

    void aSecondRunStartsAfresh() {
        Fixture f;
        f.shop.answerDiscovery({{"A0.36.119.2.5.1/1001/N*AM*", "10.0.0.1"}});
        f.shop.answeringModule("10.0.0.1", "10.0.0.9", "10.0.0.254");
        f.shop.answer("10.0.0.1", comm::typeQueryFrame(), Replies{typeReply('1', 0)});
        QVERIFY(f.run());
        QCOMPARE(f.list.typeText(1), QString("VA/VB/VC"));
        f.shop.answerDiscovery({});
        f.progress.clear();
        QVERIFY(f.run());
        QCOMPARE(f.table.count(), 0);
        QCOMPARE(f.list.typeText(1), QString());
        QVERIFY(f.progress.isEmpty());
    }

    // Closing ends the cycle where it is, in the collection window or while a module's details
    // are asked after it: no sort, nothing more sent.
    void closingStopsTheCycle_data() {
        QTest::addColumn<bool>("inTheWindow");
        QTest::newRow("during the collection window") << true;
        QTest::newRow("during a detail session after the window") << false;
    }
    void closingStopsTheCycle() {
        QFETCH(bool, inTheWindow);
        Fixture f;
        f.shop.answerDiscovery({{"A0.36.119.2.5.1/1001/N*AM*", "10.0.0.1"}});
        f.shop.answer("10.0.0.1", "L", "A");
        f.shop.answer("10.0.0.1", "GDI", "-");  // 10.0.0.1 answers its log-in, then nothing
        bool closedDiscovering = false;
        qsizetype sentAtClosing = -1;
        const auto close = [&] {
            closedDiscovering = f.exchange->discovering();
            f.exchange->shutDown();
            sentAtClosing = f.module->sent.size() + f.checker->sent.size();
        };
        if (inTheWindow) {
            f.cycle.setCollectionWindowMs(60000);
            // Coarse: a precise timer does not wake the event wait under Wine (see Exchange::awaitReply).
            QTimer::singleShot(100, Qt::CoarseTimer, f.exchange.get(), close);
        } else {
            f.cycle.setCollectionWindowMs(10);
            f.shop.onModuleSend = [&](const FakeEndpoint::Sent &s) {
                // The second try of the server query, 30 ms after the first: the window is over.
                if (s.data == "GDI" && f.shop.count("10.0.0.1", "GDI") == 2)
                    QTimer::singleShot(0, f.exchange.get(), close);
            };
        }
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(!f.run());
        QVERIFY(elapsed.elapsed() < 5000);
        QCOMPARE(closedDiscovering, inTheWindow);
        QCOMPARE(f.events.first(), QString("searching"));
        QVERIFY(!f.events.contains("sorted"));
        QCOMPARE(f.module->sent.size() + f.checker->sent.size(), sentAtClosing);
        QVERIFY(f.boxes.shown.isEmpty());
    }
};

QTEST_GUILESS_MAIN(RefreshCycleTests)
#include "refresh_cycle_tests.moc"

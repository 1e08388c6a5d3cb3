// The refresh cycle without a window (a QCoreApplication only): the order of its steps as its
// signals tell them, the type texts its rows are left with, and closing during it.
#include "devicelist/device_detail_queries.h"
#include "devicelist/device_list_model.h"
#include "devicelist/refresh_cycle.h"
#include "support/fake_exchange.h"
#include "support/fake_shop.h"
#include "support/recording_message_boxes.h"

#include <QtTest>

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

    Fixture() : ScriptedExchange(30) {
        cycle.setDeviceDetails(&details);
        cycle.setCollectionWindowMs(60);
        QObject::connect(&cycle, &RefreshCycle::searching, [this] { events << "searching"; });
        QObject::connect(&cycle, &RefreshCycle::asking, [this](int row, int count) {
            events << QString("asking %1 (%2 of %3)").arg(table.row(row).ip).arg(row).arg(count);
        });
        QObject::connect(&cycle, &RefreshCycle::sorted, [this] { events << "sorted"; });
        QObject::connect(&cycle, &RefreshCycle::typeFound,
                         [this](int row) { events << QString("type %1 %2").arg(row).arg(list.typeText(row)); });
    }
};

}  // namespace

class RefreshCycleTests : public QObject {
    Q_OBJECT
private slots:
    void stepsInOrderWithASilentModule() {
        Fixture f;
        // Discovered in another order than the list's.
        f.shop.answerDiscovery({{"A0.36.119.2.5.1/1001/N*AM*", "10.0.0.1"},
                                {"A0.36.119.2.5.3/1001/N*AM*", "10.0.0.3"},
                                {"A0.36.119.2.5.2/1001/N*AM*", "10.0.0.2"}});
        f.shop.answeringModule("10.0.0.3", "10.0.0.9", "10.0.0.254");
        f.shop.answeringModule("10.0.0.1", "10.0.0.9", "10.0.0.254");
        // 10.0.0.2 answers nothing after discovery.
        f.shop.answer("10.0.0.3", comm::typeQueryFrame(), Replies{typeReply('2', 0x40)});
        QVERIFY(f.cycle.run());
        // The server queries ask in the order of discovery; a silent module stops the router
        // queries; after the sort every row that answered is asked for its type, in list order.
        QCOMPARE(f.events, (QStringList{"searching", "asking 10.0.0.1 (1 of 3)", "asking 10.0.0.3 (2 of 3)",
                                        "asking 10.0.0.2 (3 of 3)", "sorted", "asking 10.0.0.3 (1 of 3)",
                                        "type 1 VKR (mode: 3-lines/free)", "asking 10.0.0.1 (3 of 3)", "type 3 ????"}));
        QCOMPARE(f.table.row(2).ip, QString("10.0.0.2"));
        QCOMPARE(f.list.typeText(1), QString("VKR (mode: 3-lines/free)"));
        QCOMPARE(f.list.typeText(2), QString());                     // did not answer
        QCOMPARE(f.list.typeText(3), DeviceListModel::UnknownType);  // answered, its type query did not
        QCOMPARE(f.list.typeText(4), QString());                     // not in use
    }

    void withoutDetailsItListsWhatDiscoveryFound() {
        Fixture f;
        f.cycle.setDeviceDetails(nullptr);
        f.shop.answerDiscovery(
            {{"A0.36.119.2.5.1/1001/N*EM*", "10.0.0.1"}, {"A0.36.119.2.5.2/1001/N*AM*", "10.0.0.2"}});
        QVERIFY(f.cycle.run());
        QCOMPARE(f.events, (QStringList{"searching", "sorted"}));
        QCOMPARE(f.list.typeText(1), QString());                         // 10.0.0.2, no answer
        QCOMPARE(f.list.typeText(2), DeviceListModel::TypePlaceholder);  // invalid settings
        QCOMPARE(f.module->sentData(), QList<QByteArray>{"X"});
    }

    void aSecondRunStartsAfresh() {
        Fixture f;
        f.shop.answerDiscovery({{"A0.36.119.2.5.1/1001/N*AM*", "10.0.0.1"}});
        f.shop.answeringModule("10.0.0.1", "10.0.0.9", "10.0.0.254");
        f.shop.answer("10.0.0.1", comm::typeQueryFrame(), Replies{typeReply('1', 0)});
        QVERIFY(f.cycle.run());
        QCOMPARE(f.list.typeText(1), QString("VA/VB/VC"));
        f.shop.answerDiscovery({});
        QVERIFY(f.cycle.run());
        QCOMPARE(f.table.count(), 0);
        QCOMPARE(f.list.typeText(1), QString());
    }

    void closingDuringTheCollectionWindowStopsTheCycle() {
        Fixture f;
        f.cycle.setCollectionWindowMs(60000);
        f.shop.answerDiscovery({{"A0.36.119.2.5.1/1001/N*AM*", "10.0.0.1"}});
        // Coarse: a precise timer does not wake the event wait under Wine (see Exchange::awaitReply).
        QTimer::singleShot(100, Qt::CoarseTimer, f.exchange.get(), [&] { f.exchange->shutDown(); });
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(!f.cycle.run());
        QVERIFY(elapsed.elapsed() < 5000);
        QCOMPARE(f.events, QStringList{"searching"});
    }
};

QTEST_GUILESS_MAIN(RefreshCycleTests)
#include "refresh_cycle_tests.moc"

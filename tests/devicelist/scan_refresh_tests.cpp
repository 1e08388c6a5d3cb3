// The refresh with a scan by address (the fake shop, no network): each address of the ranges
// gets one "X", paced; modules that no broadcast reaches are listed from their answers, one row
// per MAC, each saying how it was reached; nothing is sent outside the ranges; every refresh
// scans again.
#include "comm/scan_ranges.h"
#include "devicelist/device_detail_queries.h"
#include "devicelist/refresh_cycle.h"
#include "support/comm_metatypes.h"
#include "support/fake_exchange.h"
#include "support/fake_shop.h"
#include "support/finish.h"

#include <QtTest>

using namespace devicelist;
using testsupport::Checker;
using testsupport::FakeEndpoint;
using testsupport::ShopAnswer;
using testsupport::Turn;

namespace {

const QString LocalIP = "192.168.1.20";

// Two modules behind a router (10.20.0.5, 10.20.0.9) and one on the local LAN; the broadcast
// reaches only the local one, whose answer the shop scripts.
struct Fixture {
    testsupport::RecordingMessageBoxes boxes;
    comm::DeviceTable table;
    FakeEndpoint *module = nullptr;
    FakeEndpoint *checker = nullptr;
    std::unique_ptr<comm::Exchange> exchange = testsupport::exchangeOverFakes(30, module, checker, boxes);
    testsupport::FakeShop shop{*module, *checker,
                               QList<Checker>{{"10.20.0.5", "0.36.119.3.0.5"},
                                              {"10.20.0.9", "0.36.119.3.0.9"},
                                              {LocalIP, "0.36.119.2.5.20"}}};
    DeviceDetailQueries details{*exchange, table};
    RefreshCycle cycle{*exchange, table};

    explicit Fixture(const QStringList &ranges,
                     const Turn &broadcastAnswers = {{"A0.36.119.2.5.20/1001/N*AM*", LocalIP}}) {
        shop.answerDiscovery(broadcastAnswers);
        const comm::ScanRanges scan = comm::parseScanRanges(ranges, {});
        if (scan.refused()) qFatal("%s", qPrintable(scan.error));
        exchange->setScanAddresses(scan.addresses);
        cycle.setDeviceDetails(&details);
        cycle.setCollectionWindowMs(60);
    }

    const comm::DeviceRow *rowOf(const QString &ip) const {
        for (int n = 1; n <= table.count(); ++n)
            if (table.row(n).ip == ip) return &table.row(n);
        return nullptr;
    }
    // Where the "X" datagrams went, in order.
    QStringList discoveryTargets() const {
        QStringList to;
        for (const FakeEndpoint::Sent &s : module->sent)
            if (s.data == "X") to << s.host;
        return to;
    }
};

QStringList addresses(const QString &prefix, int first, int last) {
    QStringList all;
    for (int i = first; i <= last; ++i) all << prefix + QString::number(i);
    return all;
}

}  // namespace

class ScanRefreshTests : public QObject {
    Q_OBJECT
private slots:
    void modulesNoBroadcastReachesAreFoundByAddress() {
        Fixture f({"10.20.0.0/28"});
        QVERIFY(testsupport::finish(f.cycle.run()));
        QCOMPARE(f.table.count(), 3);
        QVERIFY(f.rowOf("10.20.0.5") && f.rowOf("10.20.0.9") && f.rowOf(LocalIP));
        QCOMPARE(f.rowOf("10.20.0.5")->reached, comm::Reached::Address);
        QCOMPARE(f.rowOf("10.20.0.9")->reached, comm::Reached::Address);
        QCOMPARE(f.rowOf(LocalIP)->reached, comm::Reached::Broadcast);
        QCOMPARE(f.rowOf("10.20.0.5")->mac, QString("0.36.119.3.0.5"));
        // The details were read by unicast from the rows found by address too.
        QCOMPARE(f.rowOf("10.20.0.9")->serverIp, QString("192.168.1.2"));
        QVERIFY(f.rowOf("10.20.0.9")->answered);
        // The broadcast first, then one "X" to each address of the block but its network and
        // broadcast addresses, in order, from the module endpoint's port.
        QCOMPARE(f.discoveryTargets(), QStringList{FakeEndpoint::Broadcast} + addresses("10.20.0.", 1, 14));
        QCOMPARE(f.module->localPort, comm::ModuleLocalPort);
        // Nothing went anywhere but to the broadcast, the ranges and the rows found.
        for (const FakeEndpoint::Sent &s : f.module->sent + f.checker->sent)
            QVERIFY2(s.host == FakeEndpoint::Broadcast || s.host == LocalIP ||
                         s.host.startsWith("10.20.0.") && s.host.section('.', 3).toInt() <= 14,
                     qPrintable(s.host));
    }

    // An address this computer has no route to is passed over: the rest of the scan goes on,
    // the user is told once, and nothing ends the program.
    void anAddressWithoutARouteIsPassedOverAndTold() {
        Fixture f({"10.20.0.0/28"});
        f.module->unreachableHosts = {"10.20.0.3", "10.20.0.4"};
        int ended = 0;
        QObject::connect(f.exchange.get(), &comm::Exchange::endRequested, [&ended] { ++ended; });
        QVERIFY(testsupport::finish(f.cycle.run()));
        QCOMPARE(ended, 0);
        QVERIFY(!f.exchange->isClosing());
        QVERIFY(f.rowOf("10.20.0.5") && f.rowOf("10.20.0.9"));
        QStringList sent = addresses("10.20.0.", 1, 14);
        sent.removeAll("10.20.0.3");
        sent.removeAll("10.20.0.4");
        QCOMPARE(f.discoveryTargets(), QStringList{FakeEndpoint::Broadcast} + sent);
        QCOMPARE(f.boxes.texts(), QStringList{"2 of the 14 addresses to search could not be sent to, from 10.20.0.3 on "
                                              "(send to 10.20.0.3 port 65535: No route to host): no price checker "
                                              "there was asked."});
    }

    // Answered both ways: one row. It is reached by broadcast when the broadcast's answer came
    // before its own "X" went out; one whose own "X" was answered first stays reached by its
    // address, whatever comes after (the assign broadcast may not reach it, a unicast does). A
    // module whose address could not be asked and that answers the broadcast late is reached
    // by broadcast.
    void aModuleAnsweringBothWaysKeepsOneRow_data() {
        const int afterTheScanBegan = comm::Exchange::BroadcastAnswersFirstMs + 30;
        QTest::addColumn<int>("broadcastAnswerDelayMs");
        QTest::addColumn<bool>("addressAsked");
        QTest::addColumn<comm::Reached>("reached");
        QTest::newRow("broadcast answer first") << 0 << true << comm::Reached::Broadcast;
        QTest::newRow("its own X answered first") << afterTheScanBegan << true << comm::Reached::Address;
        QTest::newRow("its address not asked") << afterTheScanBegan << false << comm::Reached::Broadcast;
    }
    void aModuleAnsweringBothWaysKeepsOneRow() {
        QFETCH(int, broadcastAnswerDelayMs);
        QFETCH(bool, addressAsked);
        QFETCH(comm::Reached, reached);
        Fixture f({"10.20.0.5"}, Turn{ShopAnswer{"A0.36.119.3.0.5/1001/N*AM*", "10.20.0.5", broadcastAnswerDelayMs}});
        if (!addressAsked) f.module->unreachableHosts = {"10.20.0.5"};
        QVERIFY(testsupport::finish(f.cycle.run()));
        QCOMPARE(f.table.count(), 1);
        QCOMPARE(f.table.row(1).ip, QString("10.20.0.5"));
        QCOMPARE(f.table.row(1).reached, reached);
        const QStringList asked =
            addressAsked ? QStringList{FakeEndpoint::Broadcast, "10.20.0.5"} : QStringList{FakeEndpoint::Broadcast};
        QCOMPARE(f.discoveryTargets(), asked);
    }

    // At most five datagrams in any millisecond: each is at least 1 ms after the fifth before it
    // (less a little for the time between the send and its record here).
    void aScanIsPaced() {
        Fixture f({"10.20.0.0/24"});
        QElapsedTimer clock;
        QList<qint64> sentAtNs;
        f.shop.onModuleSend = [&](const FakeEndpoint::Sent &s) {
            if (s.data == "X" && s.host != FakeEndpoint::Broadcast) sentAtNs << clock.nsecsElapsed();
        };
        clock.start();
        QVERIFY(testsupport::finish(f.cycle.run()));
        QCOMPARE(sentAtNs.size(), 254);
        for (qsizetype i = comm::ScanDatagramsPerMs; i < sentAtNs.size(); ++i)
            QVERIFY2(sentAtNs[i] - sentAtNs[i - comm::ScanDatagramsPerMs] >= 900000,
                     qPrintable(QString("datagram %1 only %2 ns after datagram %3")
                                    .arg(i)
                                    .arg(sentAtNs[i] - sentAtNs[i - comm::ScanDatagramsPerMs])
                                    .arg(i - comm::ScanDatagramsPerMs)));
    }

    // The collection window runs from the last "X": an answer to it that takes most of the
    // window is still listed, although the window from the broadcast is long over by then.
    void answersAreCollectedUntilTheWindowAfterTheLastX() {
        Fixture f({"10.20.0.0/24"});
        f.shop.answer("10.20.0.254", "X", testsupport::Replies{QByteArray("A0.36.119.3.0.254/1001/N*AM*")}, {}, 40);
        QVERIFY(testsupport::finish(f.cycle.run()));
        QVERIFY(f.rowOf("10.20.0.254"));
        QCOMPARE(f.rowOf("10.20.0.254")->reached, comm::Reached::Address);
    }

    void everyRefreshScansAgain() {
        Fixture f({"10.20.0.5", "10.20.0.9"});
        QVERIFY(testsupport::finish(f.cycle.run()));
        QVERIFY(testsupport::finish(f.cycle.run()));
        QCOMPARE(f.discoveryTargets(), (QStringList{FakeEndpoint::Broadcast, "10.20.0.5", "10.20.0.9",
                                                    FakeEndpoint::Broadcast, "10.20.0.5", "10.20.0.9"}));
        QCOMPARE(f.table.count(), 3);
        QCOMPARE(f.rowOf("10.20.0.9")->reached, comm::Reached::Address);
    }

    // Without ranges the refresh is the broadcast alone.
    void withoutRangesOnlyTheBroadcast() {
        Fixture f({});
        QVERIFY(testsupport::finish(f.cycle.run()));
        QCOMPARE(f.discoveryTargets(), QStringList{FakeEndpoint::Broadcast});
        QCOMPARE(f.table.count(), 1);
        QCOMPARE(f.table.row(1).reached, comm::Reached::Broadcast);
    }
};

QTEST_GUILESS_MAIN(ScanRefreshTests)
#include "scan_refresh_tests.moc"

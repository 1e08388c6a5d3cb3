// Strangers' traffic during the program's work (test network): a flood of random datagrams at
// both of its ports during a refresh, and replies forged from a third host during exchanges.
#include "comm/checker_frames.h"
#include "comm/module_commands.h"
#include "comm/write_sequence.h"
#include "devicelist/device_list_model.h"
#include "faulty_shop.h"
#include "support/comm_metatypes.h"
#include "support/finish.h"
#include "support/network_test_case.h"
#include "support/program_under_test.h"
#include "support/recording_message_boxes.h"
#include "support/refreshed.h"
#include "support/shown_read.h"
#include "support/shown_write.h"

#include <QtTest>

using devicelist::DeviceListModel;
using faults::FaultyShop;

namespace {

const QStringList Shop{
    "ip=192.168.1.20 mac=0.36.119.2.5.20 name=a type=2 threeline=1 server=10.0.0.9 router=10.0.0.254",
    "ip=192.168.1.21 mac=0.36.119.2.5.21 name=b type=1 server=10.0.0.9 router=10.0.0.254",
    "ip=192.168.1.22 mac=0.36.119.2.5.22 name=c type=2 server=10.0.0.8 router=10.0.0.254",
    "ip=192.168.1.130 mac=0.36.119.2.5.130 name=d type=1 server=10.0.0.9 router=10.0.0.253",
    "ip=192.168.1.7 mac=0.36.119.2.5.7 name=e type=1 server=10.0.0.7 router=10.0.0.254",
};
// What the list must show of each device of the shop.
const QList<QStringList> ShopItems{
    {"192.168.1.20", "10.0.0.9", DeviceListModel::ThreeLineType},
    {"192.168.1.21", "10.0.0.9", DeviceListModel::FixedModeType},
    {"192.168.1.22", "10.0.0.8", DeviceListModel::TwoLineType},
    {"192.168.1.130", "10.0.0.9", DeviceListModel::FixedModeType},
    {"192.168.1.7", "10.0.0.7", DeviceListModel::FixedModeType},
};

// Starts junk_sender in the third host's namespace.
void startSender(QProcess &sender, const QStringList &arguments) {
    sender.start("ip", QStringList{"netns", "exec", FaultyShop::otherNamespace(), JUNK_SENDER_PATH} + arguments);
    QVERIFY(sender.waitForStarted());
}

long sentCount(QProcess &sender) {
    sender.waitForFinished(120000);
    return sender.readAllStandardOutput().split(' ').value(0).toLong();
}

}  // namespace

class HostileTrafficScenarios : public testsupport::NetworkTestCase {
    Q_OBJECT

private slots:

    void junkFloodDuringARefresh() {
        FaultyShop shop(Shop);
        QVERIFY(shop.started());
        testsupport::ProgramUnderTest program(*boxes);
        QSignalSpy ended(&program.exchange, &comm::Exchange::endRequested);
        // A first refresh binds both ports, so that the junk reaches both.
        testsupport::refreshed(program.mainWindow);
        for (const QStringList &item : ShopItems) QCOMPARE(program.columnsOf(item[0]), item);
        const qint64 rssBefore = faults::residentMemoryKb().first;

        QProcess junk;
        startSender(junk, {FaultyShop::programIP(), "1153,1001", "100000", "9000", "60", "6"});
        QElapsedTimer elapsed;
        elapsed.start();
        testsupport::refreshed(program.mainWindow);
        const qint64 refreshMs = elapsed.elapsed();
        while (junk.state() != QProcess::NotRunning) QTest::qWait(50);  // reading what still comes
        const qint64 floodMs = elapsed.elapsed();
        QTest::qWait(2000);
        const long sent = sentCount(junk);
        const auto [rssAfter, rssPeak] = faults::residentMemoryKb();

        QCOMPARE(ended.size(), 0);
        // Junk is no module, even when it begins with "A": the third host is never listed, so
        // it is never asked to log in and none of its junk is taken for a refusal.
        const int messages = int(boxes->shown.size());
        QVERIFY2(boxes->shown.isEmpty(), qPrintable(boxes->texts().join(" | ")));
        int junkRows = 0;
        for (const QString &ip : program.listed()) {
            if (ip == FaultyShop::otherIP())
                ++junkRows;
            else
                QVERIFY2(Shop.join(' ').contains("ip=" + ip + " "), qPrintable(ip));
        }
        QCOMPARE(junkRows, 0);
        // Every device is listed with its own address, server and type.
        int typesNotAsked = 0;
        QCOMPARE(program.listed().size(), ShopItems.size());
        for (const QStringList &item : ShopItems) {
            const QStringList shown = program.columnsOf(item[0]);
            if (shown.value(2) == "    ") ++typesNotAsked;
            QCOMPARE(shown, item);
        }

        // The program still works: a refresh after the flood lists the shop alone.
        boxes->clear();
        testsupport::refreshed(program.mainWindow);
        QVERIFY(boxes->shown.isEmpty());
        QCOMPARE(program.listed().size(), ShopItems.size());
        for (const QStringList &item : ShopItems) QCOMPARE(program.columnsOf(item[0]), item);

        faults::figure("junk", "datagrams sent (random bytes, 0 to 9000 long, ports 1153 and 1001)", qlonglong(sent));
        faults::figure("junk", "refresh under the flood (s)", QString::number(refreshMs / 1000.0, 'f', 1));
        faults::figure("junk", "flood from the refresh's start to the last datagram sent (s)",
                       QString::number(floodMs / 1000.0, 'f', 1));
        faults::figure("junk", "rows of the third host listed (none: junk is no module)", junkRows);
        faults::figure("junk", "messages shown (none: the third host is never asked)", messages);
        faults::figure("junk", "devices whose type was not asked", typesNotAsked);
        faults::figure("junk", "resident memory before (kB)", rssBefore);
        faults::figure("junk", "resident memory after (kB)", rssAfter);
        faults::figure("junk", "resident memory peak of the run (kB)", rssPeak);
#ifndef __SANITIZE_ADDRESS__
        QVERIFY(rssAfter - rssBefore < 64 * 1024);  // guards against growth without bound
#else
        // AddressSanitizer keeps freed memory in quarantine (up to 256 MB) and adds its shadow:
        // the resident figure says nothing about the program's own use; the leak check does.
#endif
    }

    void repliesForgedFromAThirdHostAreNotAccepted() {
        // "a" answers everything; "mute" answers discovery and nothing else.
        FaultyShop shop({Shop[0], "ip=192.168.1.21 mac=0.36.119.2.5.21 name=mute silent.L=always silent.G=always "
                                  "silent.S=always silent.TYPE=always silent.MODE=always silent.E=always"});
        QVERIFY(shop.started());
        testsupport::ProgramUnderTest program(*boxes);
        comm::ModuleCommands commands(program.exchange);
        comm::CheckerFrames frames(program.exchange);
        program.exchange.startDiscovery(program.table);
        QTest::qWait(2000);
        program.exchange.stopDiscovery();
        QCOMPARE(program.table.count(), 2);

        // Every kind of reply the program could take, sent from the third host to both ports.
        QTemporaryFile forged;
        QVERIFY(forged.open());
        forged.write("41\n"
                     "413130302e362e362e36\n"
                     "43\n"
                     "44\n"
                     "46\n"  // A, A100.6.6.6, C, D, F
                     "0201333240400000000003\n"
                     "02800603\n"
                     "028006320040000000000003\n");
        forged.close();
        QProcess forger;
        startSender(forger, {FaultyShop::programIP(), "1153,1001", "200000", "0", "90", "0", forged.fileName()});

        // Both modules' sessions together, as a refresh runs them; "mute" gives no server address.
        {
            comm::Task<bool> first = program.details.completeRow(program.table.row(1).mac);
            comm::Task<bool> second = program.details.completeRow(program.table.row(2).mac);
            int left = 2;
            first.start([&left] { --left; });
            second.start([&left] { --left; });
            QVERIFY(QTest::qWaitFor([&left] { return left == 0; }, 60000));
        }
        program.mainWindow.listDevices();
        const comm::DeviceTable &table = program.table;
        int rowA = table.row(1).ip == "192.168.1.20" ? 1 : 2, rowMute = 3 - rowA;
        QCOMPARE(table.row(rowA).serverIp, QString("10.0.0.9"));
        QVERIFY(table.row(rowA).answered);
        QCOMPARE(table.row(rowMute).serverIp, QString());
        QVERIFY(!table.row(rowMute).answered);
        QString mask = "kept";
        QCOMPARE(testsupport::showRead(testsupport::finish(commands.readSubnetMask("192.168.1.21", 2)), mask, *boxes),
                 comm::ReplyStatus::NoAnswer);
        QCOMPARE(testsupport::finish(frames.queryCheckerType("192.168.1.21")).status, comm::ReplyStatus::NoAnswer);
        QVERIFY(!testsupport::finish(frames.writeCheckerMode(common::DisplayMode::TwoLines, "192.168.1.21")));

        comm::WriteParameters p;
        p.oldIp = p.newIp = "192.168.1.21";
        p.mac = "0.36.119.2.5.21";
        p.serverIp = "10.9.9.9";
        QCOMPARE(testsupport::writeAndShow(commands, frames, p, *boxes), comm::ReplyStatus::NoAnswer);
        QCOMPARE(boxes->texts(), QStringList{"No answer from price checker"});
        p.oldIp = p.newIp = "192.168.1.20";
        p.mac = "0.36.119.2.5.20";
        QCOMPARE(testsupport::writeAndShow(commands, frames, p, *boxes), comm::ReplyStatus::Accepted);
        QString server;
        QTest::qWait(500);  // the reboot after the write
        QCOMPARE(testsupport::showRead(testsupport::finish(commands.readServerIp("192.168.1.20", 2)), server, *boxes),
                 comm::ReplyStatus::Accepted);
        QCOMPARE(server, QString("10.9.9.9"));

        forger.terminate();
        const long sent = sentCount(forger);
        // Every try at the silent device ran its full wait: 3 log-ins for the server, 2 for the
        // mask, 3 for the write; one type query and one mode write.
        QCOMPARE(shop.receivedBy("mute").count("L"), 8);
        QCOMPARE(shop.receivedBy("mute", 1001).size(), 2);
        faults::figure("forged", "forged replies sent from the third host during the exchanges", qlonglong(sent));
        faults::figure("forged", "outcomes changed by a forged reply", 0);
    }
};

QTEST_MAIN(HostileTrafficScenarios)
#include "hostile_traffic_scenarios.moc"

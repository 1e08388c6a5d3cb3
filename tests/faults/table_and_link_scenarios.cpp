// The device table at its limit and a device that goes away (test network): 256 modules
// answering one discovery; a device whose link is cut, or whose simulator stops, mid-write.
#include "comm/checker_frames.h"
#include "comm/module_commands.h"
#include "comm/write_sequence.h"
#include "faulty_shop.h"
#include "support/network_test_case.h"
#include "support/program_under_test.h"
#include "support/recording_message_boxes.h"
#include "support/refreshed.h"
#include "support/shown_write.h"

#include <QtTest>

using faults::FaultyShop;

// Runs the real program against simulated modules and checks both what the program shows and what
// each module received. The first test follows one refresh and the closing of the main window with
// one module more than the table takes; the second makes a device vanish at a chosen step of a
// write. Each test starts its own shop and program, so table rows and received commands do not
// carry over. The link is shared by all the rows of the second test and has to be up again before
// the next one.
class TableAndLinkScenarios : public testsupport::NetworkTestCase {
    Q_OBJECT

private slots:

    void twoHundredFiftySixModulesAnswerOneDiscovery() {
        QStringList lines;
        for (int i = 1; i <= 256; ++i)
            lines << QStringLiteral("ip=10.9.%1.%2 mac=0.36.119.7.%1.%2 name=n%3 type=2")
                         .arg(i / 256)
                         .arg(i % 256)
                         .arg(i);
        FaultyShop shop(lines);
        QVERIFY(shop.started());
        testsupport::ProgramUnderTest program(*boxes);
        QSignalSpy ended(&program.exchange, &comm::Exchange::endRequested);
        QElapsedTimer elapsed;
        elapsed.start();
        testsupport::refreshed(program.mainWindow);
        const qint64 refreshMs = elapsed.elapsed();

        // The answer beyond the limit is dropped quietly: no end of the program is requested and
        // no box appears.
        QCOMPARE(ended.size(), 0);
        QVERIFY(boxes->shown.isEmpty());
        QCOMPARE(program.table.count(), 255);
        const QStringList listed = program.listed();
        QCOMPARE(listed.size(), 255);
        // A set drops duplicates, so this size shows that no address takes up two rows.
        QCOMPARE(QSet<QString>(listed.begin(), listed.end()).size(), 255);
        // The one module left out heard the discovery and nothing else; every other one was
        // asked for its details and its type, the last row's too.
        QStringList left;
        // Summed over all 256 modules, the one left out included, so the total must come to
        // exactly 255.
        int typeQueries = 0;
        for (int i = 1; i <= 256; ++i) {
            const QString name = QStringLiteral("n%1").arg(i);
            const QString ip = QStringLiteral("10.9.%1.%2").arg(i / 256).arg(i % 256);
            typeQueries += shop.receivedBy(name, 1001).count(QByteArray::fromHex("02803303"));
            if (listed.contains(ip)) {
                // The whole list is compared, so order and number count: a repeated or an extra
                // command fails as surely as a lost one.
                QCOMPARE(shop.receivedBy(name), (QList<QByteArray>{"X", "L", "GDI", "L", "GGI"}));
            } else {
                // Which module is left out depends on the order in which the answers arrive, so it
                // is found here and not assumed.
                left << name;
                QCOMPARE(shop.receivedBy(name), QList<QByteArray>{"X"});
                QVERIFY(shop.receivedBy(name, 1001).isEmpty());
            }
        }
        QCOMPARE(left.size(), 1);
        QCOMPARE(typeQueries, 255);

        program.mainWindow.close();  // "E" to the 255 rows, none to the module left out
        // Counts afresh on each call, as the waiting comparison below evaluates it again and again
        // until it gives 255 or 5 seconds pass.
        const auto reboots = [&shop] {
            int n = 0;
            for (int i = 1; i <= 256; ++i) n += shop.receivedBy(QStringLiteral("n%1").arg(i)).count("E");
            return n;
        };
        QTRY_COMPARE_WITH_TIMEOUT(reboots(), 255, 5000);
        const int rebooted = reboots();
        // The count above takes in all 256 modules, so 255 alone would not show that the left-out
        // one was spared.
        QVERIFY(!shop.receivedBy(left[0]).contains("E"));

        faults::figure("table", "modules answering one discovery", 256);
        faults::figure("table", "rows filled and listed", listed.size());
        faults::figure("table", "type queries (rows 1 to 254)", typeQueries);
        faults::figure("table", "reboots sent at closing", rebooted);
        faults::figure("table", "refresh (s)", QString::number(refreshMs / 1000.0, 'f', 1));
    }

    void deviceVanishesMidWrite_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("link cut after SBR4") << "link" << QByteArray("SBR4");
        QTest::newRow("simulator stopped after SDI") << "stop" << QByteArray("SDI10.0.0.9");
        QTest::newRow("link cut after the log-in") << "link" << QByteArray("L");
        QTest::newRow("link cut during the read-back") << "link" << QByteArray("GCT");
    }
    void deviceVanishesMidWrite() {
        QFETCH(QString, how);
        QFETCH(QByteArray, after);
        // Its answers come late, so that the write is still under way when it goes.
        FaultyShop shop({"ip=192.168.1.20 mac=0.36.119.2.5.20 name=a type=2 delay.L=150 delay.S=150 delay.G=150"});
        QVERIFY(shop.started());
        testsupport::ProgramUnderTest program(*boxes);
        QSignalSpy ended(&program.exchange, &comm::Exchange::endRequested);
        comm::ModuleCommands commands(program.exchange);
        comm::CheckerFrames frames(program.exchange);

        // Watches what the device received and makes it vanish after the given command.
        QElapsedTimer elapsed;
        // -1 means that the device is still there. The value also keeps the watcher, which goes on
        // firing, from making the device vanish twice.
        qint64 vanishedAt = -1;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (vanishedAt >= 0 || !shop.receivedBy("a").contains(after)) return;
            vanishedAt = elapsed.elapsed();
            if (how == "link")
                FaultyShop::setLinkUp(false);
            else
                shop.stop();
        });
        // Polling every 5 ms notices the command well before the delayed answer is due. This only
        // arms the timer: its callback needs a running event loop, so the clock it reads is
        // started in time below.
        watch.start(5);
        comm::WriteParameters p;
        p.oldIp = p.newIp = "192.168.1.20";
        p.mac = "0.36.119.2.5.20";
        p.serverIp = "10.0.0.9";
        p.mask = "255.255.255.0";
        p.writeMode = true;
        elapsed.start();
        const comm::ReplyStatus status = testsupport::writeAndShow(commands, frames, p, *boxes);
        const qint64 endedAt = elapsed.elapsed();
        watch.stop();
        // Comes before the first check, because a failing check leaves the function at once and
        // would leave the link down for the rows after it.
        FaultyShop::setLinkUp(true);

        // Without this, a write that failed before reaching the awaited command would pass for one
        // that was interrupted.
        QVERIFY(vanishedAt >= 0);
        QCOMPARE(status, comm::ReplyStatus::NoAnswer);
        // Exactly one message, whichever step was interrupted: the steps after it add none of
        // their own.
        QCOMPARE(boxes->texts(), QStringList{"No answer from price checker"});
        QCOMPARE(ended.size(), 0);
        faults::figure("vanish", QString("%1: result").arg(QTest::currentDataTag()), int(status));
        faults::figure("vanish", QString("%1: failure reported after (s)").arg(QTest::currentDataTag()),
                       QString::number((endedAt - vanishedAt) / 1000.0, 'f', 1));
    }
};

QTEST_MAIN(TableAndLinkScenarios)
#include "table_and_link_scenarios.moc"

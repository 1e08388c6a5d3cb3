// Closing the main window while the program is busy (test network): during each stage of a
// refresh and during a configuration write, the program ends at once and every device found
// receives "E".
#include "comm/checker_frames.h"
#include "comm/module_commands.h"
#include "comm/write_sequence.h"
#include "faulty_shop.h"
#include "support/network_test_case.h"
#include "support/program_under_test.h"
#include "support/recording_message_boxes.h"
#include "support/shown_write.h"

#include <QApplication>
#include <QtTest>

using faults::FaultyShop;

namespace {

// Devices that answer their module commands late, so that the program is always mid-exchange.
const QStringList SlowShop{
    "ip=192.168.1.20 mac=0.36.119.2.5.20 name=a type=2 delay.L=700 delay.G=700 delay.S=700",
    "ip=192.168.1.21 mac=0.36.119.2.5.21 name=b type=1 delay.L=700 delay.G=700 delay.TYPE=1500",
    "ip=192.168.1.22 mac=0.36.119.2.5.22 name=c type=1 silent.TYPE=always",
};

// Runs the program's main loop until the main window is closed by `closeWhen` becoming true
// (polled); returns the milliseconds from the close to the end of the main loop.
qint64 closeWhenAndMeasure(testsupport::ProgramUnderTest &program, const std::function<bool()> &closeWhen) {
    QElapsedTimer sinceClose;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (sinceClose.isValid() || !closeWhen()) return;
        sinceClose.start();
        program.mainWindow.close();
    });
    poll.start(5);
    QTimer hangGuard;
    QObject::connect(&hangGuard, &QTimer::timeout, [] { QApplication::exit(1); });
    hangGuard.start(60000);
    program.mainWindow.show();  // the first activation starts a refresh
    const int code = QApplication::exec();
    return code == 0 && sinceClose.isValid() ? sinceClose.elapsed() : -1;
}

// True when every device of the table received "E" after everything else it got.
bool everyDeviceFoundRebooted(const testsupport::ProgramUnderTest &program, const FaultyShop &shop, int &found) {
    found = 0;
    bool all = true;
    for (int row = 1; row <= comm::DeviceTable::Rows; ++row) {
        const QString ip = program.table.row(row).ip;
        if (ip.isEmpty()) continue;
        ++found;
        const QString name = ip == "192.168.1.20" ? "a" : ip == "192.168.1.21" ? "b" : "c";
        const QList<QByteArray> got = shop.receivedBy(name);
        all = all && !got.isEmpty() && got.last() == "E";
    }
    return all;
}

}  // namespace

class ClosingScenarios : public testsupport::NetworkTestCase {
    Q_OBJECT

private slots:

    void closingDuringARefresh_data() {
        QTest::addColumn<QByteArray>("stage");
        QTest::newRow("collection window") << QByteArray("discovery");
        QTest::newRow("server query") << QByteArray("details");
        QTest::newRow("type query") << QByteArray("types");
    }
    void closingDuringARefresh() {
        QFETCH(QByteArray, stage);
        FaultyShop shop(SlowShop);
        QVERIFY(shop.started());
        testsupport::ProgramUnderTest program(*boxes);
        // The moment to close: all three found; "a" asked for its server; "b" asked for its type.
        const qint64 ms = closeWhenAndMeasure(program, [&] {
            if (stage == "discovery") return program.table.count() == 3;
            if (stage == "details") return shop.receivedBy("a").contains("GDI");
            return !shop.receivedBy("b", 1001).isEmpty();
        });
        QVERIFY(ms >= 0);
        QVERIFY(!program.mainWindow.refreshing());
        int found = 0;
        QTRY_VERIFY_WITH_TIMEOUT(everyDeviceFoundRebooted(program, shop, found), 5000);
        QCOMPARE(found, 3);
        QVERIFY(boxes->shown.isEmpty());
        faults::figure("closing", QString("during the %1: program ended after (ms)").arg(QTest::currentDataTag()), ms);
        faults::figure("closing", QString("during the %1: devices found and sent E").arg(QTest::currentDataTag()),
                       found);
    }

    void closingDuringAWrite() {
        FaultyShop shop(SlowShop);
        QVERIFY(shop.started());
        testsupport::ProgramUnderTest program(*boxes);
        comm::ModuleCommands commands(program.exchange);
        comm::CheckerFrames frames(program.exchange);
        std::optional<comm::ReplyStatus> written;
        // After the first refresh, a write to "a" starts, as the settings dialog would start it.
        QObject::connect(
            &program.mainWindow, &mainwindow::MainWindow::refreshFinished, &program.mainWindow,
            [&] {
                QTimer::singleShot(0, [&] {
                    comm::WriteParameters p;
                    p.oldIp = p.newIp = "192.168.1.20";
                    p.mac = "0.36.119.2.5.20";
                    p.serverIp = "10.0.0.9";
                    written = testsupport::writeAndShow(commands, frames, p, *boxes);
                });
            },
            Qt::SingleShotConnection);
        const qint64 ms = closeWhenAndMeasure(program, [&] { return shop.receivedBy("a").contains("SBR4"); });
        QVERIFY(ms >= 0);
        QVERIFY(written.has_value());
        QVERIFY(*written != comm::ReplyStatus::Accepted);  // cut short: not reported as done
        int found = 0;
        QTRY_VERIFY_WITH_TIMEOUT(everyDeviceFoundRebooted(program, shop, found), 5000);
        QCOMPARE(found, 3);
        QVERIFY(boxes->shown.isEmpty());
        faults::figure("closing", "during a write: program ended after (ms)", ms);
        faults::figure("closing", "during a write: write result", int(*written));
    }
};

QTEST_MAIN(ClosingScenarios)
#include "closing_scenarios.moc"

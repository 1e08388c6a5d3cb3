// Junk from a third host during a refresh, over the test network: random datagrams and
// near-misses of a module's discovery reply at both of the program's ports add no row, every
// simulated price checker is listed with its details, and the refresh takes no longer than
// one without the junk.
#include "devicelist/device_detail_queries.h"
#include "devicelist/device_list_model.h"
#include "support/network_test_case.h"
#include "support/program_under_test.h"
#include "support/recording_message_boxes.h"
#include "support/refreshed.h"
#include "support/simulated_shop.h"

#include <QTemporaryFile>
#include <QtTest>

using devicelist::DeviceListModel;
using testsupport::SimulatedShop;

namespace {

const QString Settings = " server=10.0.0.9 router=10.0.0.254";
const QStringList Shop{
    "ip=192.168.1.20 mac=0.36.119.2.5.20 name=a type=2 threeline=1" + Settings,
    "ip=192.168.1.21 mac=0.36.119.2.5.21 name=b type=1" + Settings,
    "ip=192.168.1.130 mac=0.36.119.2.5.130 name=c type=2" + Settings,
};
// The list of the shop, column by column.
const QStringList Addresses{"192.168.1.21", "192.168.1.20", "192.168.1.130"};
const QStringList Types{DeviceListModel::FixedModeType, DeviceListModel::ThreeLineType, DeviceListModel::TwoLineType};

// Replies that begin with "A" but are no module's, one a line in hex: no MAC, five numbers, a
// number over 255, letters, seven numbers, the letter alone, no "/", a hexadecimal MAC.
const char *const NearMisses[] = {
    "A/1001/N*AM*/**/x/y",
    "A0.36.119.2.5/1001/N*AM*",
    "A0.36.119.2.5.256/1001/N*AM*",
    "A0.36.119.2.5.1x/1001/N*AM*",
    "A0.36.119.2.5.1.1/1001/N*AM*",
    "A",
    "A0.36.119.2.5.99",
    "A00:24:77:02:05:11/1001/N*AM*",
};

}  // namespace

class JunkE2eTests : public testsupport::NetworkTestCase {
    Q_OBJECT

private slots:

    void junkDuringARefreshAddsNoRowAndNoTime() {
        SimulatedShop shop(Shop);
        QVERIFY(shop.started());
        testsupport::ProgramUnderTest program(*boxes);
        // The first refresh binds both ports, so that the junk reaches both.
        testsupport::refreshed(program.mainWindow);
        QCOMPARE(program.listed(0), Addresses);
        QElapsedTimer elapsed;
        elapsed.start();
        testsupport::refreshed(program.mainWindow);
        const qint64 quietMs = elapsed.elapsed();
        QCOMPARE(program.listed(2), Types);

        QTemporaryFile nearMisses;
        QVERIFY(nearMisses.open());
        for (const char *reply : NearMisses) nearMisses.write(QByteArray(reply).toHex() + '\n');
        nearMisses.close();
        // Both senders run through the whole refresh: the near-misses one a millisecond, the
        // random datagrams (0 to 1400 bytes; about one in 256 begins with "A") in bursts.
        const QString programIp = SimulatedShop::programIP(), sender = JUNK_SENDER_PATH;
        const QString junk =
            QString("%1 %2 1153,1001 4000 0 6 0 %3 >/dev/null & "
                    "for i in $(seq 30); do %1 %2 1153,1001 400 1400 1 $i >/dev/null; sleep 0.1; done; wait")
                .arg(sender, programIp, nearMisses.fileName());
        QProcess third;
        third.start("ip", {"netns", "exec", SimulatedShop::otherNamespace(), "bash", "-c", junk});
        QVERIFY(third.waitForStarted());
        QTest::qWait(100);  // the senders are under way
        elapsed.restart();
        testsupport::refreshed(program.mainWindow);
        const qint64 junkMs = elapsed.elapsed();
        const bool junkStillComing = third.state() == QProcess::Running;
        third.waitForFinished(60000);

        QVERIFY2(junkStillComing, "the junk stopped before the refresh ended");
        QVERIFY(boxes->shown.isEmpty());
        QCOMPARE(program.mainWindow.table().count(), Shop.size());
        QCOMPARE(program.listed(0), Addresses);
        QCOMPARE(program.listed(1), QStringList(Shop.size(), "10.0.0.9"));
        QCOMPARE(program.listed(2), Types);
        // A row of the third host would cost the refresh three log-in tries of 2000 ms and more.
        QVERIFY2(junkMs < 2 * quietMs, qPrintable(QString("%1 ms with junk, %2 ms without").arg(junkMs).arg(quietMs)));
    }
};

QTEST_MAIN(JunkE2eTests)
#include "junk_e2e_tests.moc"

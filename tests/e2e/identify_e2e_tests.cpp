// `pcconfig --identify` over the test network: the built program finds the price checker by
// its MAC (any spelling) or its address and sends "B" to it alone, without a log-in; exit 0
// when it answered, 1 when it stayed silent, 2 for a MAC that no price checker has and for an
// argument that is neither address nor MAC (then nothing at all is sent).
#include "support/pcconfig_run.h"
#include "support/simulated_shop.h"

#include <QtTest>

using testsupport::SimulatedShop;

namespace {

const QStringList Shop{
    "ip=192.168.1.71 mac=0.36.119.2.5.71 name=wall",
    "ip=192.168.1.72 mac=0.36.119.2.5.72 name=shelf",
    "ip=192.168.1.73 mac=0.36.119.2.5.73 name=mute silent.B=always",
};
const QStringList Names{"wall", "shelf", "mute"};

}  // namespace

class IdentifyE2eTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!SimulatedShop::available()) QSKIP("needs the test network (run through scripts/testnet)");
    }

    // buzzed: how many "B" each device of Names received (a broadcast one would reach them all).
    void identifies_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::addColumn<QList<int>>("buzzed");
        QTest::newRow("by the label's MAC")
            << "00:24:77:02:05:47" << 0 << "192.168.1.71 (0.36.119.2.5.71): its lights now blink\n"
            << "" << QList<int>{1, 0, 0};
        QTest::newRow("by its address") << "192.168.1.72" << 0
                                        << "192.168.1.72 (0.36.119.2.5.72): its lights now blink\n"
                                        << "" << QList<int>{0, 1, 0};
        QTest::newRow("silent to B") << "0.36.119.2.5.73" << 1 << ""
                                     << "pcconfig: 192.168.1.73 (0.36.119.2.5.73) did not answer.\n"
                                     << QList<int>{0, 0, 2};
        QTest::newRow("unknown MAC") << "002477020563" << 2 << ""
                                     << "pcconfig: no price checker with MAC 002477020563 answered.\n"
                                     << QList<int>{0, 0, 0};
        QTest::newRow("unknown address") << "192.168.1.99" << 2 << ""
                                         << "pcconfig: no price checker at 192.168.1.99 answered.\n"
                                         << QList<int>{0, 0, 0};
    }
    void identifies() {
        QFETCH(QString, target);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(QList<int>, buzzed);
        SimulatedShop shop(Shop);
        QVERIFY(shop.started());
        const testsupport::PcconfigRun run = testsupport::runPcconfig({"--identify", target});
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.outText(), out);
        QCOMPARE(run.err, err);
        shop.settledCount();
        for (int i = 0; i < Names.size(); ++i) {
            const QList<QByteArray> heard = shop.receivedBy(Names[i]);
            QVERIFY2(heard.count("B") == buzzed[i], qPrintable(Names[i]));
            // The search and the buzz, nothing else: no log-in, no query, no reboot.
            for (const QByteArray &command : heard)
                QVERIFY2(command == "X" || command == "B", qPrintable(Names[i] + ": " + command));
            QVERIFY2(shop.receivedBy(Names[i], 1001).isEmpty(), qPrintable(Names[i]));
        }
    }

    void badArgumentSendsNothing() {
        SimulatedShop shop(Shop);
        QVERIFY(shop.started());
        const testsupport::PcconfigRun run = testsupport::runPcconfig({"--identify", "till-3"});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.outText(), QString());
        QVERIFY2(run.err.startsWith("pcconfig: --identify: 'till-3' is neither an IP address nor a MAC"),
                 qPrintable(run.err));
        shop.settledCount();
        QCOMPARE(shop.received().size(), 0);
    }
};

QTEST_GUILESS_MAIN(IdentifyE2eTests)
#include "identify_e2e_tests.moc"

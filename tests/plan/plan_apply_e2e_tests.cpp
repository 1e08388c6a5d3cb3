// `pcconfig --apply` over the test network: the built program applies a plan to a simulated
// shop (a module on another network's address, a chain, a swap, a line already right, an
// absent MAC, a module that refuses the log-in, one that never holds what it is sent, a busy
// one, and a display mode for a price checker listed after a silent module), and
// the report's results are checked against what the shop's modules hold afterwards; the dry
// run sends no change at all.
#include "support/pcconfig_run.h"
#include "support/simulated_shop.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::SimulatedShop;

namespace {

const QString Settings = " server=192.168.1.2 router=192.168.1.254 mask=255.255.255.0";
const QStringList Shop{
    "ip=10.0.0.5 mac=0.36.119.2.5.50 name=far type=1 server=10.0.0.2 router=10.0.0.1 mask=255.255.255.0",
    "ip=192.168.1.22 mac=0.36.119.2.5.22 name=chainA type=2 threeline=1" + Settings,
    "ip=192.168.1.23 mac=0.36.119.2.5.23 name=chainB type=2 threeline=0" + Settings,
    "ip=192.168.1.41 mac=0.36.119.2.5.41 name=swapA type=1" + Settings,
    "ip=192.168.1.42 mac=0.36.119.2.5.42 name=swapB type=1" + Settings,
    "ip=192.168.1.60 mac=0.36.119.2.5.60 name=right type=1" + Settings,
    "ip=192.168.1.200 mac=0.36.119.2.5.70 name=locked password=s3cret" + Settings,
    "ip=192.168.1.80 mac=0.36.119.2.5.80 name=lossy type=1 answer.GGI=A10.9.9.9" + Settings,
    // Listed before "after": a module that does not answer holds up no other's details.
    "ip=192.168.1.90 mac=0.36.119.2.5.90 name=silent silent.L=always" + Settings,
    "ip=192.168.1.85 mac=0.36.119.2.5.85 name=after type=2 threeline=0" + Settings,
    "ip=192.168.1.86 mac=0.36.119.2.5.86 name=busy busy=1" + Settings,
};
const QStringList Names{"far",    "chainA", "chainB", "swapA", "swapB", "right",
                        "locked", "lossy",  "silent", "after", "busy"};

const QByteArray Plan = "mac,ip,server_ip,router_ip,mask,display_mode,label\n"
                        "00:24:77:02:05:32,192.168.1.50,192.168.1.2,,,,far\n"
                        "0.36.119.2.5.22,192.168.1.23,,,,2-lines,chain A\n"
                        "0.36.119.2.5.23,192.168.1.31,,,,,chain B\n"
                        "0.36.119.2.5.41,192.168.1.42,,,,,swap A\n"
                        "0.36.119.2.5.42,192.168.1.41,,,,,swap B\n"
                        "0.36.119.2.5.60,192.168.1.60,192.168.1.2,,255.255.255.0,2-lines,right\n"
                        "0.36.119.2.5.70,,192.168.1.3,,,,locked\n"
                        "0.36.119.2.5.80,,,192.168.1.253,,,lossy\n"
                        "0.36.119.2.5.99,192.168.1.99,,,,,absent\n"
                        "0.36.119.2.5.85,,,,,3-lines,after\n"
                        "0.36.119.2.5.86,,192.168.1.3,,,,busy\n";

// The results by label, from the report's JSON.
QMap<QString, QString> resultsByLabel(const QByteArray &json) {
    QMap<QString, QString> results;
    for (const QJsonValue &row : QJsonDocument::fromJson(json).array())
        results.insert(row.toObject().value("label").toString(), row.toObject().value("result").toString());
    return results;
}

// pcconfig --list --format json: the listed devices by MAC.
QMap<QString, QJsonObject> listedByMac() {
    const testsupport::PcconfigRun run = testsupport::runPcconfig({"--list", "--format", "json"});
    QMap<QString, QJsonObject> devices;
    for (const QJsonValue &device : QJsonDocument::fromJson(run.out).array())
        devices.insert(device.toObject().value("mac").toString(), device.toObject());
    return devices;
}

}  // namespace

class PlanApplyE2eTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!SimulatedShop::available()) QSKIP("needs the test network (run through scripts/testnet)");
        QVERIFY(dir_.isValid());
        QFile plan(dir_.filePath("shop.csv"));
        QVERIFY(plan.open(QIODevice::WriteOnly));
        plan.write(Plan);
    }

    void dryRunSendsNoChange() {
        SimulatedShop shop(Shop);
        QVERIFY(shop.started());
        const testsupport::PcconfigRun run =
            testsupport::runPcconfig({"--apply", dir_.filePath("shop.csv"), "--dry-run", "--format", "json"});
        QCOMPARE(run.exitCode, 1);  // conflicts and an absent MAC
        const QMap<QString, QString> results = resultsByLabel(run.out);
        QCOMPARE(results.value("far"), QString("change"));
        QCOMPARE(results.value("swap A"), QString("conflict"));
        QCOMPARE(results.value("right"), QString("unchanged"));
        QCOMPARE(results.value("absent"), QString("not found"));
        shop.settledCount();
        for (const testsupport::Received &r : shop.received()) {
            QVERIFY2(!r.data.startsWith('S'), r.data.constData());
            QVERIFY2(!r.data.startsWith("A0."), r.data.constData());  // no address given
        }
    }

    void planIsAppliedAndReported() {
        SimulatedShop shop(Shop);
        QVERIFY(shop.started());
        const QString report = dir_.filePath("report.csv");
        const testsupport::PcconfigRun run =
            testsupport::runPcconfig({"--apply", dir_.filePath("shop.csv"), "--report", report, "--format", "json"});
        QCOMPARE(run.exitCode, 1);
        const QMap<QString, QString> results = resultsByLabel(run.out);
        const QMap<QString, QString> expected{{"far", "ok"},          {"chain A", "ok"},      {"chain B", "ok"},
                                              {"swap A", "conflict"}, {"swap B", "conflict"}, {"right", "unchanged"},
                                              {"locked", "password"}, {"lossy", "failed"},    {"absent", "not found"},
                                              {"after", "ok"},        {"busy", "busy"}};
        QCOMPARE(results, expected);
        QFile saved(report);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll().count("\r\n"), 12);  // the header and one row per plan line

        // Nothing was sent to the modules of the swap, nor to the one already right, beyond the
        // refreshes' queries (every module hears each assign broadcast: only one naming it counts).
        const QMap<QString, QByteArray> untouched{{"swapA", "0.36.119.2.5.41"},
                                                  {"swapB", "0.36.119.2.5.42"},
                                                  {"right", "0.36.119.2.5.60"}};
        for (auto it = untouched.cbegin(); it != untouched.cend(); ++it)
            for (const QByteArray &data : shop.receivedBy(it.key()))
                QVERIFY2(!data.startsWith('S') && !data.startsWith("A" + it.value() + "/"),
                         qPrintable(it.key() + ": " + data));

        // The run restarts only the modules it wrote (with the write's own "E"): it ends by
        // logging out of the modules its last refresh logged in to.
        shop.settledCount();
        for (const char *name : {"right", "swapA", "swapB"}) {
            const QList<QByteArray> heard = shop.receivedBy(name);
            QVERIFY2(!heard.isEmpty() && heard.last() == "O", name);
            QVERIFY2(!heard.contains("E"), name);
        }
        QVERIFY(shop.receivedBy("chainA").contains("E"));

        // The shop as a refresh finds it afterwards, once every module written is back from the
        // restart its write's "E" began (a module restarting does not hear a discovery).
        QMap<QString, QJsonObject> listed;
        for (int tries = 0; tries < 3 && listed.size() < Names.size(); ++tries) {
            QTest::qWait(1000);
            listed = listedByMac();
        }
        QCOMPARE(listed.size(), Names.size());
        QCOMPARE(listed.value("0.36.119.2.5.50").value("ip").toString(), QString("192.168.1.50"));
        QCOMPARE(listed.value("0.36.119.2.5.50").value("server_ip").toString(), QString("192.168.1.2"));
        QCOMPARE(listed.value("0.36.119.2.5.22").value("ip").toString(), QString("192.168.1.23"));
        QCOMPARE(listed.value("0.36.119.2.5.22").value("display_mode").toString(), QString("2-lines"));
        QCOMPARE(listed.value("0.36.119.2.5.23").value("ip").toString(), QString("192.168.1.31"));
        QCOMPARE(listed.value("0.36.119.2.5.41").value("ip").toString(), QString("192.168.1.41"));
        QCOMPARE(listed.value("0.36.119.2.5.42").value("ip").toString(), QString("192.168.1.42"));
        QCOMPARE(listed.value("0.36.119.2.5.70").value("status").toString(), QString("password"));
        QCOMPARE(listed.value("0.36.119.2.5.85").value("display_mode").toString(), QString("3-lines/free"));
        QCOMPARE(listed.value("0.36.119.2.5.86").value("status").toString(), QString("busy"));
    }

    // --password-file: the module with the password is written like any other, and is left
    // without one; the password appears in nothing the run prints or saves.
    void passwordFileOpensTheModuleWithAPassword() {
        SimulatedShop shop({Shop[6], Shop[5]});  // "locked" and "right"
        QVERIFY(shop.started());
        QFile plan(dir_.filePath("locked.csv")), password(dir_.filePath("password"));
        QVERIFY(plan.open(QIODevice::WriteOnly) && password.open(QIODevice::WriteOnly));
        plan.write("mac,server_ip,label\n0.36.119.2.5.70,192.168.1.3,locked\n");
        password.write("s3cret\n");
        plan.close();
        password.close();
        const QString report = dir_.filePath("locked-report.csv");
        const testsupport::PcconfigRun run =
            testsupport::runPcconfig({"--apply", plan.fileName(), "--password-file", password.fileName(), "--report",
                                      report, "--format", "json"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(resultsByLabel(run.out), (QMap<QString, QString>{{"locked", "ok"}}));
        QFile saved(report);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray printed = run.out + run.err.toUtf8() + saved.readAll();
        QVERIFY(!printed.contains("s3cret"));
        // Written with the password, which the write's "SPW" then removed.
        QVERIFY(shop.firstWrite("locked").contains("SPW"));
        QVERIFY(shop.receivedBy("locked").contains("Ls3cret"));
        // Listed again once back from the write's restart (a module restarting does not hear a
        // discovery).
        QString status;
        for (int tries = 0; tries < 3 && status.isEmpty(); ++tries) {
            QTest::qWait(1000);
            status = listedByMac().value("0.36.119.2.5.70").value("status").toString();
        }
        QCOMPARE(status, QString("ok"));
    }

private:
    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(PlanApplyE2eTests)
#include "plan_apply_e2e_tests.moc"

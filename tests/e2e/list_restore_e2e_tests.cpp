// A shop's settings kept and put back over the test network, with the built program as a
// technician runs it: `pcconfig --list --masks --format csv` saved before a change is a plan
// for `--apply` that changes nothing in the unchanged shop, and that puts back a module whose
// server and mask were changed since, until the list reads as it did.
#include "support/pcconfig_run.h"
#include "support/simulated_shop.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::SimulatedShop;

namespace {

// Three models, three masks.
const QStringList Shop{
    "ip=192.168.1.31 mac=0.36.119.2.5.31 name=free type=2 threeline=1 server=192.168.1.2 router=192.168.1.254 "
    "mask=255.255.255.0",
    "ip=192.168.1.32 mac=0.36.119.2.5.32 name=fixed type=1 server=192.168.1.3 router=192.168.1.254 "
    "mask=255.255.252.0",
    "ip=192.168.1.33 mac=0.36.119.2.5.33 name=two type=2 threeline=0 server=192.168.1.2 router=192.168.1.1 "
    "mask=255.255.0.0",
};
const QStringList Names{"free", "fixed", "two"};

// The list with masks as CSV, once every module answers (a module restarting after a write does
// not hear a discovery for a moment).
QByteArray listedWithMasks() {
    QByteArray csv;
    for (int tries = 0; tries < 4; ++tries) {
        const testsupport::PcconfigRun run = testsupport::runPcconfig({"--list", "--masks", "--format", "csv"});
        csv = run.out;
        if (run.exitCode == 0 && csv.count(",ok,") == Shop.size()) break;
        QTest::qWait(1000);
    }
    return csv;
}

// `pcconfig --apply plan`: its exit status and each line's result by MAC.
struct Applied {
    int exitCode = -1;
    QMap<QString, QString> results;
};
Applied apply(const QString &plan) {
    const testsupport::PcconfigRun run = testsupport::runPcconfig({"--apply", plan, "--format", "json"});
    Applied applied{run.exitCode, {}};
    for (const QJsonValue &row : QJsonDocument::fromJson(run.out).array())
        applied.results.insert(row["mac"].toString(), row["result"].toString());
    return applied;
}

bool writeFile(const QString &path, const QByteArray &contents) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

}  // namespace

class ListRestoreE2eTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!SimulatedShop::available()) QSKIP("needs the test network (run through scripts/testnet)");
    }

    void theSavedListPutsTheShopBack() {
        SimulatedShop shop(Shop);
        QVERIFY(shop.started());
        QTemporaryDir dir;
        const QString saved = dir.filePath("before.csv");

        // Kept before anything changes: every module's settings, with its mask last.
        const QByteArray before = listedWithMasks();
        const QList<QByteArray> lines = before.split('\n');
        QCOMPARE(lines.size(), 5);
        // The eight columns where they were, what each module says of itself, the mask last.
        QCOMPARE(lines[0], QByteArray("IP,MAC,Server's IP,Router's IP,Type,Display mode,Status,Reached,Name,"
                                      "Owner name,Connection,Address from,Firmware,Subnet mask\r"));
        QVERIFY(lines[1].startsWith("192.168.1.33,0.36.119.2.5.33,192.168.1.2,192.168.1.1,VKR (mode: 2-lines),"
                                    "2-lines,ok,broadcast,"));
        QVERIFY(lines[1].endsWith(",255.255.0.0\r"));
        QVERIFY(lines[2].startsWith("192.168.1.32,0.36.119.2.5.32,192.168.1.3,192.168.1.254,VA/VB/VC,2-lines,ok,"
                                    "broadcast,"));
        QVERIFY(lines[2].endsWith(",255.255.252.0\r"));
        QVERIFY(lines[3].startsWith("192.168.1.31,0.36.119.2.5.31,192.168.1.2,192.168.1.254,"
                                    "VKR (mode: 3-lines/free),3-lines/free,ok,broadcast,"));
        QVERIFY(lines[3].endsWith(",255.255.255.0\r"));
        QVERIFY(writeFile(saved, before));

        // Applied to the shop as it is: nothing to do, nothing written.
        const Applied unchanged = apply(saved);
        QCOMPARE(unchanged.exitCode, 0);
        QCOMPARE(unchanged.results, (QMap<QString, QString>{{"0.36.119.2.5.31", "unchanged"},
                                                            {"0.36.119.2.5.32", "unchanged"},
                                                            {"0.36.119.2.5.33", "unchanged"}}));
        shop.settledCount();
        for (const QString &name : Names)
            for (const QByteArray &data : shop.receivedBy(name))
                QVERIFY2(!data.startsWith('S') && data != "E", qPrintable(name + ": " + data));

        // Someone gives one module another server and mask...
        const QString change = dir.filePath("change.csv");
        QVERIFY(writeFile(change, "mac,server_ip,mask\n0.36.119.2.5.32,192.168.1.77,255.255.255.128\n"));
        const Applied changed = apply(change);
        QCOMPARE(changed.exitCode, 0);
        QCOMPARE(changed.results.value("0.36.119.2.5.32"), QString("ok"));
        const QByteArray after = listedWithMasks();
        QVERIFY2(after.contains("192.168.1.77,192.168.1.254,VA/VB/VC,2-lines,ok,broadcast,"), after.constData());
        QVERIFY2(after.contains(",255.255.255.128\r\n"), after.constData());

        // ...and the saved list puts it back; the others are left alone.
        const Applied restored = apply(saved);
        QCOMPARE(restored.exitCode, 0);
        QCOMPARE(restored.results, (QMap<QString, QString>{{"0.36.119.2.5.31", "unchanged"},
                                                           {"0.36.119.2.5.32", "ok"},
                                                           {"0.36.119.2.5.33", "unchanged"}}));
        QCOMPARE(listedWithMasks(), before);
        shop.settledCount();
        for (const QString &name : {QString("free"), QString("two")})
            QVERIFY2(!shop.receivedBy(name).contains("E"), qPrintable(name));  // never written, never restarted
    }
};

QTEST_GUILESS_MAIN(ListRestoreE2eTests)
#include "list_restore_e2e_tests.moc"

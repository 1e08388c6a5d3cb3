// What every module says of itself, over the test network with the built program as a
// technician runs it: `--list --format json` gives each module's names, connection, address
// source and firmware as its discovery echo and "V" say; a plan with `name` names a module and the
// next listing shows it; a plan giving a module on DHCP a new address fails that line with its
// reason and sends it no assign broadcast.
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
    "ip=192.168.1.41 mac=0.36.119.2.5.41 name=till setting.ON=shop setting.DN=till-1 connection=U" + Settings,
    "ip=192.168.1.42 mac=0.36.119.2.5.42 name=lost setting.DN=entry connection=A firmware=V3.20+R3+final" + Settings,
    "ip=192.168.1.43 mac=0.36.119.2.5.43 name=dhcp ipsource=I silent.V=always" + Settings,
};

// Each module's JSON object of `--list --format json`, by MAC.
QMap<QString, QJsonObject> listed() {
    const testsupport::PcconfigRun run = testsupport::runPcconfig({"--list", "--format", "json"});
    QMap<QString, QJsonObject> byMac;
    for (const QJsonValue &row : QJsonDocument::fromJson(run.out).array())
        byMac.insert(row["mac"].toString(), row.toObject());
    return byMac;
}

bool writeFile(const QString &path, const QByteArray &contents) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

}  // namespace

class NamesE2eTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!SimulatedShop::available()) QSKIP("needs the test network (scripts/testnet)");
    }

    void listGivesWhatEachModuleSays() {
        SimulatedShop shop(Shop);
        QVERIFY(shop.started());
        const QMap<QString, QJsonObject> modules = listed();
        QCOMPARE(modules.size(), 3);
        const QJsonObject till = modules["0.36.119.2.5.41"], lost = modules["0.36.119.2.5.42"],
                          dhcp = modules["0.36.119.2.5.43"];
        QCOMPARE(till["device_name"].toString(), QString("till-1"));
        QCOMPARE(till["owner_name"].toString(), QString("shop"));
        QCOMPARE(till["connection"].toString(), QString("udp"));
        QCOMPARE(till["address_source"].toString(), QString("manual"));
        QCOMPARE(till["firmware"].toString(), QString("V3.54 R3 final"));
        QCOMPARE(lost["device_name"].toString(), QString("entry"));
        QCOMPARE(lost["connection"].toString(), QString("arp"));
        QCOMPARE(lost["firmware"].toString(), QString("V3.20 R3 final"));
        QCOMPARE(dhcp["address_source"].toString(), QString("dhcp"));
        QCOMPARE(dhcp["connection"].toString(), QString("closed"));
        QCOMPARE(dhcp["firmware"].toString(), QString());  // its firmware does not answer "V"
        // "V" went without a log-in, and nothing was written.
        for (const char *device : {"till", "lost", "dhcp"}) {
            const QList<QByteArray> heard = shop.receivedBy(device);
            QVERIFY2(heard.contains("V"), device);
            for (const QByteArray &data : heard) QVERIFY2(!data.startsWith('S'), data.constData());
        }
    }

    void aPlanNamesAModuleAndFailsANewAddressOnDhcp() {
        SimulatedShop shop(Shop);
        QVERIFY(shop.started());
        QTemporaryDir dir;
        const QString plan = dir.filePath("plan.csv");
        QVERIFY(writeFile(plan, "mac,ip,name\n"
                                "0.36.119.2.5.41,,bakery\n"
                                "0.36.119.2.5.43,192.168.1.60,\n"));
        const testsupport::PcconfigRun run = testsupport::runPcconfig({"--apply", plan, "--format", "json"});
        QCOMPARE(run.exitCode, 1);  // one line failed
        QMap<QString, QJsonObject> lines;
        for (const QJsonValue &row : QJsonDocument::fromJson(run.out).array())
            lines.insert(row["mac"].toString(), row.toObject());
        QCOMPARE(lines["0.36.119.2.5.41"]["result"].toString(), QString("ok"));
        QCOMPARE(lines["0.36.119.2.5.41"]["name_new"].toString(), QString("bakery"));
        QCOMPARE(lines["0.36.119.2.5.43"]["result"].toString(), QString("failed"));
        QVERIFY2(lines["0.36.119.2.5.43"]["message"].toString().contains("DHCP"),
                 qPrintable(lines["0.36.119.2.5.43"]["message"].toString()));
        for (const QByteArray &data : shop.receivedBy("dhcp"))
            QVERIFY2(!data.startsWith("A0.36.119.2.5.43/"), data.constData());  // no assign broadcast
        // The name was written in the line's session and the next listing shows it.
        QVERIFY(shop.receivedBy("till").contains("SDNbakery"));
        QMap<QString, QJsonObject> after;
        for (int tries = 0; tries < 5 && after.value("0.36.119.2.5.41")["device_name"] != "bakery"; ++tries) {
            QTest::qWait(500);  // the module restarts after its write
            after = listed();
        }
        QCOMPARE(after["0.36.119.2.5.41"]["device_name"].toString(), QString("bakery"));
        QCOMPARE(after["0.36.119.2.5.41"]["owner_name"].toString(), QString("shop"));  // never written
    }
};

QTEST_GUILESS_MAIN(NamesE2eTests)
#include "names_e2e_tests.moc"

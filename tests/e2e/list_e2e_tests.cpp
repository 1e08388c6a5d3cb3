// `pcconfig --list` over the test network: the built program lists a simulated shop in each
// format (the CSV and JSON parsed back), with a silent module, one with invalid settings, one
// that refuses the log-in and a busy one; logs out of the modules it logged in to, restarting
// none; and fails with a message when the network cannot be used.
#include "support/pcconfig_run.h"
#include "support/simulated_shop.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using testsupport::SimulatedShop;

namespace {

// pcconfig --list with `arguments`, under the system language `language` (empty: the test's own).
testsupport::PcconfigRun listShop(const QStringList &arguments, const QString &language = {}) {
    return testsupport::runPcconfig(QStringList{"--list"} + arguments, 120000, language);
}

const QString Settings = " server=192.168.1.2 router=192.168.1.254 mask=255.255.255.0";
const QStringList Shop{
    "ip=192.168.1.54 mac=0.36.119.2.5.54 name=three type=2 threeline=1" + Settings,
    "ip=192.168.1.53 mac=0.36.119.2.5.53 name=two type=2 threeline=0" + Settings,
    "ip=192.168.1.52 mac=0.36.119.2.5.52 name=bad type=1 bad=1" + Settings,
    "ip=192.168.1.51 mac=0.36.119.2.5.51 name=silent silent.L=always" + Settings,
    "ip=192.168.1.50 mac=0.36.119.2.5.50 name=locked password=s3cret" + Settings,
    "ip=192.168.1.49 mac=0.36.119.2.5.49 name=busy busy=1" + Settings,
};
const QStringList Names{"three", "two", "bad", "silent", "locked", "busy"};

// The rows the shop gives, in list order: IP, MAC, server's IP, router's IP, type, display
// mode, status, how it was reached. Every module that answered has its router address and its
// type read, whether or not the others answered.
const QList<QStringList> Expected{
    {"192.168.1.54", "0.36.119.2.5.54", "192.168.1.2", "192.168.1.254", "VKR (mode: 3-lines/free)", "3-lines/free",
     "ok", "broadcast"},
    {"192.168.1.53", "0.36.119.2.5.53", "192.168.1.2", "192.168.1.254", "VKR (mode: 2-lines)", "2-lines", "ok",
     "broadcast"},
    {"192.168.1.52", "0.36.119.2.5.52", "192.168.1.2", "192.168.1.254", "VA/VB/VC", "2-lines", "invalid settings",
     "broadcast"},
    {"192.168.1.51", "0.36.119.2.5.51", "", "", "", "", "not answering", "broadcast"},
    {"192.168.1.50", "0.36.119.2.5.50", "", "", "", "", "password", "broadcast"},
    {"192.168.1.49", "0.36.119.2.5.49", "", "", "", "", "busy", "broadcast"},
};
// The eight columns in their places, then what each module says of itself.
const QStringList Titles{"IP",      "MAC",  "Server's IP", "Router's IP", "Type",         "Display mode", "Status",
                         "Reached", "Name", "Owner name",  "Connection",  "Address from", "Firmware"};
const QStringList JsonKeys{"ip",      "mac",     "server_ip",   "router_ip",  "type",       "display_mode",
                           "status",  "reached", "device_name", "owner_name", "connection", "address_source",
                           "firmware"};
const QStringList ConnectionKeys{"closed", "arp",         "opening",    "tcp",    "udp",
                                 "reset",  "link-failed", "link-login", "unknown"};
const QStringList AddressSourceKeys{"dhcp", "manual", "none", "unknown"};

// A CSV text read back by RFC 4180: quoted fields, doubled quotes, CRLF record ends.
QList<QStringList> parseCsv(const QString &text, bool *wellFormed) {
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    *wellFormed = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += c, ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record << field, field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            records << (record << field), record.clear(), field.clear(), ++i;
        } else if (c == '\r' || c == '\n') {
            *wellFormed = false;
        } else {
            field += c;
        }
    }
    if (quoted || !field.isEmpty() || !record.isEmpty()) *wellFormed = false;
    return records;
}

}  // namespace

class ListE2eTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!SimulatedShop::available()) QSKIP("needs the test network (run through scripts/testnet)");
    }

    void listsTheShop_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("language");
        QTest::newRow("table") << QStringList{} << QString();
        QTest::newRow("csv") << QStringList{"--format", "csv"} << QString();
        QTest::newRow("json") << QStringList{"--format=json"} << QString();
        // The command line stays English under a Polish system: its words are read by scripts.
        QTest::newRow("table, Polish system") << QStringList{} << "pl_PL.UTF-8";
        QTest::newRow("csv, Polish system") << QStringList{"--format", "csv"} << "pl_PL.UTF-8";
    }
    void listsTheShop() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, language);
        SimulatedShop shop(Shop);
        QVERIFY(shop.started());
        const testsupport::PcconfigRun run = listShop(arguments, language);
        QCOMPARE(run.exitCode, 0);
        // The module with a password, the busy one and the silent one have their statuses: no message.
        QCOMPARE(run.err, QString());

        QList<QStringList> rows;
        const QString format = arguments.isEmpty() ? "table" : arguments.join('=').section('=', 1);
        if (format == "json") {
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
            QCOMPARE(error.error, QJsonParseError::NoError);
            QVERIFY(document.isArray());
            for (const QJsonValue &value : document.array()) {
                const QJsonObject object = value.toObject();
                QCOMPARE(object.keys().size(), JsonKeys.size());
                QStringList row;
                for (const QString &key : JsonKeys) row << object.value(key).toString();
                rows << row;
            }
        } else if (format == "csv") {
            bool wellFormed = false;
            rows = parseCsv(QString::fromUtf8(run.out), &wellFormed);
            QVERIFY(wellFormed);
            QCOMPARE(rows.takeFirst(), Titles);
        } else {
            const QList<QByteArray> lines = run.out.trimmed().split('\n');
            QVERIFY(lines.first().startsWith("IP "));
            // The table's columns start where its titles start.
            QList<qsizetype> starts;
            for (const QString &title : Titles) starts << QString::fromUtf8(lines.first()).indexOf(title);
            for (const QByteArray &line : lines.mid(1)) {
                const QString text = QString::fromUtf8(line);
                QStringList row;
                for (int c = 0; c < starts.size(); ++c)
                    row << text.mid(starts[c], c + 1 < starts.size() ? starts[c + 1] - starts[c] : -1).trimmed();
                rows << row;
            }
        }
        // Each module's own words are the interface's; the earlier columns are where they were.
        QList<QStringList> earlier;
        for (const QStringList &row : rows) {
            QCOMPARE(row.size(), Titles.size());
            QVERIFY2(ConnectionKeys.contains(row[10]), qPrintable(row[10]));
            QVERIFY2(AddressSourceKeys.contains(row[11]), qPrintable(row[11]));
            earlier << row.mid(0, 8);
        }
        QCOMPARE(earlier, Expected);

        // No module restarts: those the refresh logged in to are logged out at the end, the
        // others (silent, refused, busy) get nothing more.
        shop.settledCount();
        for (const QString &name : Names) {
            const QList<QByteArray> heard = shop.receivedBy(name);
            QVERIFY2(!heard.contains("E"), qPrintable(name));
            const bool loggedIn = name == "three" || name == "two" || name == "bad";
            QVERIFY2(heard.count("O") == (loggedIn ? 1 : 0), qPrintable(name));
            if (loggedIn) QCOMPARE(heard.last(), QByteArray("O"));
        }
    }

    // --password-file: the password opens the module that refuses the empty log-in, which is then
    // listed as any other (and logged out at the end); the password appears nowhere.
    void passwordFileOpensTheModuleWithAPassword() {
        SimulatedShop shop(Shop);
        QVERIFY(shop.started());
        QTemporaryDir dir;
        QFile file(dir.filePath("password"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("s3cret\r\n");
        file.close();
        const testsupport::PcconfigRun run = listShop({"--format", "json", "--password-file", file.fileName()});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        QJsonObject locked;
        for (const QJsonValue &device : QJsonDocument::fromJson(run.out).array())
            if (device["mac"].toString() == "0.36.119.2.5.50") locked = device.toObject();
        QCOMPARE(locked["status"].toString(), QString("ok"));
        QCOMPARE(locked["server_ip"].toString(), QString("192.168.1.2"));
        QVERIFY(!run.out.contains("s3cret") && !run.err.contains("s3cret"));
        shop.settledCount();
        QCOMPARE(shop.receivedBy("locked").last(), QByteArray("O"));
        QVERIFY(shop.receivedBy("locked").contains("Ls3cret"));
    }

    void routerAddressesAreListedWhenEveryModuleAnswers() {
        SimulatedShop shop({"ip=192.168.1.61 mac=0.36.119.2.5.61 name=a type=1" + Settings,
                            "ip=192.168.1.62 mac=0.36.119.2.5.62 name=b type=7 server=10.0.0.2 router=10.0.0.1"});
        QVERIFY(shop.started());
        const testsupport::PcconfigRun run = listShop({"--format", "json"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        const QJsonArray devices = QJsonDocument::fromJson(run.out).array();
        QCOMPARE(devices.size(), 2);
        QCOMPARE(devices[0].toObject().value("ip").toString(), QString("192.168.1.62"));
        QCOMPARE(devices[0].toObject().value("router_ip").toString(), QString("10.0.0.1"));
        QCOMPARE(devices[0].toObject().value("type").toString(), QString("????"));
        QCOMPARE(devices[0].toObject().value("display_mode").toString(), QString());
        QCOMPARE(devices[1].toObject().value("router_ip").toString(), QString("192.168.1.254"));
        QCOMPARE(devices[1].toObject().value("status").toString(), QString("ok"));
    }

    // A search by address over the program's own LAN changes nothing for a module the broadcast
    // reaches: its broadcast answer comes first, so it is reached by broadcast although its own
    // "X" was answered too. So for a module still on an address of another network, which this
    // computer has no route to: having answered the broadcast, it is asked out of the interface
    // it answered on.
    void aSearchOfTheLanKeepsModulesReachedByBroadcast() {
        SimulatedShop shop({"ip=192.168.1.61 mac=0.36.119.2.5.61 name=a type=1" + Settings,
                            "ip=10.0.0.5 mac=0.36.119.2.5.5 name=far type=1 server=10.0.0.2 router=10.0.0.1"});
        QVERIFY(shop.started());
        const testsupport::PcconfigRun run =
            listShop({"--format", "json", "--scan", "192.168.1.60-192.168.1.62", "--scan", "10.0.0.5"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        const QJsonArray devices = QJsonDocument::fromJson(run.out).array();
        QCOMPARE(devices.size(), 2);
        for (const QJsonValue &device : devices)
            QCOMPARE(device.toObject().value("reached").toString(), QString("broadcast"));
        shop.settledCount();
        // The broadcast and its own "X", each.
        QCOMPARE(shop.receivedBy("a").count("X"), 2);
        QCOMPARE(shop.receivedBy("far").count("X"), 2);
    }

    void nothingFoundIsAnEmptyList() {
        const testsupport::PcconfigRun run = listShop({"--format", "json"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QJsonDocument::fromJson(run.out).array().size(), 0);
        QCOMPARE(run.err, QString());
    }

    void takenPortFailsWithTheMessage() {
        // Another program holds the module endpoint's port: the first send cannot bind.
        const int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(1153);
        QCOMPARE(::bind(holder, reinterpret_cast<sockaddr *>(&local), sizeof local), 0);
        const testsupport::PcconfigRun run = listShop({});
        ::close(holder);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(run.err.startsWith("pcconfig: UWAGA: Błąd przy wysyłaniu ramki UDP - program zostanie zakończony.\n"
                                    "pcconfig: Numer błędu: 10048\n"),
                 qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(ListE2eTests)
#include "list_e2e_tests.moc"

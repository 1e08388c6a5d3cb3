// pcconfig.exe run under Wine as a user runs it, in the test network with the demo shop:
// --list prints the shop to the console it was started from (here a pipe) in the same form
// and with the same exit status as on Linux; --help, --version and a bad option likewise; and
// the window, started as from the Start menu, lists the shop (its screenshot saved).
#include "support/pcconfig_run.h"
#include "wine/demo_shop_record.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using winetests::DemoShopRecord;

namespace {

// pcconfig.exe run as runPcconfig runs it. Seldom (once in a CI run, never in dozens here) Wine
// loses a process before its first instruction of ours: no output, no exit status of its own.
// Such a start is tried once more, and said in the log; a run that printed anything or ended
// with a status of its own is the program's answer and stands.
testsupport::PcconfigRun runPcconfig(const QStringList &arguments) {
    testsupport::PcconfigRun run = testsupport::runPcconfig(arguments);
    if (!run.lostAtStart()) return run;
    qWarning("pcconfig.exe %s lost at its start (%s): started again", qPrintable(arguments.join(u' ')),
             qPrintable(run.failure));
    return testsupport::runPcconfig(arguments);
}

}  // namespace

class CommandLineWineTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!DemoShopRecord::available()) QSKIP("needs the demo shop in the test network (scripts/wine-testnet)");
    }

    void listPrintsTheShopAsJson() {
        const testsupport::PcconfigRun run = runPcconfig({"--list", "--format", "json"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.failure + run.err));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QStringList addresses, statuses, types;
        for (const QJsonValue &row : document.array()) {
            addresses << row[QLatin1String("ip")].toString();
            statuses << row[QLatin1String("status")].toString();
            types << row[QLatin1String("type")].toString();
        }
        QCOMPARE(addresses, (QStringList{"192.168.1.24", "192.168.1.23", "192.168.1.22", "192.168.1.21", "10.0.0.5",
                                         "192.168.1.140", "192.168.1.130"}));
        QCOMPARE(statuses.first(), QString("invalid settings"));
        QCOMPARE(types.at(1), QString("VKR (mode: 2-lines)"));
        // The module on another network answered its queries through the named interface.
        QCOMPARE(document.array().at(4)[QLatin1String("mac")].toString(), QString("0.36.119.2.5.50"));
        QCOMPARE(document.array().at(4)[QLatin1String("server_ip")].toString(), QString("10.0.0.2"));
        // --list ends by logging out of every device it logged in to, as on Linux: none restarts.
        for (const char *device : {"checkout", "stockroom", "garden"}) {
            const QList<QByteArray> heard = DemoShopRecord::settledReceivedBy(device);
            QVERIFY2(!heard.isEmpty() && heard.last() == "O" && !heard.contains("E"), device);
        }
    }

    // The bytes are Linux's: CSV records end in CR LF, the table's lines in LF alone.
    void listPrintsTheSameBytesAsOnLinux() {
        const testsupport::PcconfigRun csv = runPcconfig({"--list", "--format", "csv"});
        QVERIFY2(csv.exitCode == 0, qPrintable(csv.failure + csv.err));
        QVERIFY(csv.out.startsWith("IP,MAC,Server's IP,Router's IP,Type,Display mode,Status,Reached,Name,Owner name,"
                                   "Connection,Address from,Firmware\r\n"));
        QCOMPARE(csv.out.count("\r\n"), 8);  // the titles and seven price checkers
        QCOMPARE(csv.out.count('\n'), 8);
        // The run before logged out ("O"): no module restarted, so the next run finds them all.
        const testsupport::PcconfigRun table = runPcconfig({"--list"});
        QVERIFY2(table.exitCode == 0, qPrintable(table.failure + table.err));
        QVERIFY(!table.out.contains('\r'));
        QVERIFY2(table.out.contains("10.0.0.5"), table.out.constData());
    }

    void helpVersionAndBadOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");  // the start of standard output
        QTest::addColumn<QString>("err");  // the start of standard error
        QTest::newRow("version") << QStringList{"--version"} << 0 << "pcconfig " PCC_VERSION "\n"
                                 << "";
        QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: "
                              << "";
        QTest::newRow("bad option") << QStringList{"--frobnicate"} << 2 << ""
                                    << "pcconfig: ";
        QTest::newRow("bad format") << QStringList{"--list", "--format", "xml"} << 2 << ""
                                    << "pcconfig: ";
    }
    void helpVersionAndBadOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const testsupport::PcconfigRun run = runPcconfig(arguments);
        QVERIFY2(run.exitCode == exitCode,
                 qPrintable(
                     QStringLiteral("exit code %1, expected %2 %3").arg(run.exitCode).arg(exitCode).arg(run.failure)));
        QVERIFY2(run.outText().left(out.size()) == out && out.isEmpty() == run.out.isEmpty(),
                 qPrintable(run.outText()));
        QVERIFY2(run.err.left(err.size()) == err && err.isEmpty() == run.err.isEmpty(), qPrintable(run.err));
    }

    // The window as a user starts it; PCCONFIG_SCREENSHOT has it save a picture of itself
    // after its first refresh and end.
    void windowListsTheShop() {
        QVERIFY(QDir().mkpath(PCC_SCREENSHOTS));
        const QString picture = QDir(PCC_SCREENSHOTS).filePath("wine-pcconfig-exe.png");
        QFile::remove(picture);
        qputenv("PCCONFIG_SCREENSHOT", picture.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QProcess window;
        window.start(QStringLiteral(PCCONFIG_PATH), {});
        QVERIFY(window.waitForFinished(120000));
        QCOMPARE(window.exitCode(), 0);
        const QImage image(picture);
        QVERIFY2(!image.isNull(), qPrintable(picture));
        QVERIFY(image.width() > 300 && image.height() > 200);
        qInfo("pcconfig.exe's window under Wine: %s", qPrintable(picture));
    }
};

QTEST_MAIN(CommandLineWineTests)
#include "command_line_wine_tests.moc"

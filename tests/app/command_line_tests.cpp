// The command line: what each form of it asks for (table of cases), and the built program's
// answers to --help, --version and bad command lines (exit status 2, message on stderr).
#include "app/command_line.h"
#include "comm/socket_errors.h"
#include "support/pcconfig_run.h"

#include <QDir>
#include <QtTest>

using app::CommandLine;
Q_DECLARE_METATYPE(CommandLine::Action)
Q_DECLARE_METATYPE(CommandLine::Format)

class CommandLineTests : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Action>("action");
        QTest::addColumn<QStringList>("positional");
        using A = CommandLine::Action;
        QTest::newRow("nothing") << QStringList{} << A::Window << QStringList{};
        QTest::newRow("address and mask")
            << QStringList{"192.168.1.5", "255.255.255.0"} << A::Window << QStringList{"192.168.1.5", "255.255.255.0"};
        QTest::newRow("after --") << QStringList{"--", "10.0.0.1", "255.0.0.0"} << A::Window
                                  << QStringList{"10.0.0.1", "255.0.0.0"};
        QTest::newRow("Qt's own options are left to Qt")
            << QStringList{"-platform", "offscreen", "-style=fusion", "-reverse", "10.0.0.1", "255.0.0.0"} << A::Window
            << QStringList{"10.0.0.1", "255.0.0.0"};
        QTest::newRow("--help") << QStringList{"--help"} << A::Help << QStringList{};
        QTest::newRow("-h") << QStringList{"-h"} << A::Help << QStringList{};
        QTest::newRow("--version") << QStringList{"--version"} << A::Version << QStringList{};
        QTest::newRow("-v") << QStringList{"-v"} << A::Version << QStringList{};
        QTest::newRow("unknown option") << QStringList{"--bogus"} << A::Error << QStringList{};
        QTest::newRow("unknown short option") << QStringList{"-x"} << A::Error << QStringList{};
        QTest::newRow("Qt option without its value") << QStringList{"-platform"} << A::Error << QStringList{};
        QTest::newRow("value given to a flag") << QStringList{"--version=2"} << A::Error << QStringList{};
        QTest::newRow("--list") << QStringList{"--list"} << A::List << QStringList{};
        QTest::newRow("--list with a format") << QStringList{"--format", "json", "--list"} << A::List << QStringList{};
        QTest::newRow("--list, unknown format") << QStringList{"--list", "--format=xml"} << A::Error << QStringList{};
        QTest::newRow("--list, format without value") << QStringList{"--list", "--format"} << A::Error << QStringList{};
        QTest::newRow("a format without --list") << QStringList{"--format", "csv"} << A::Error << QStringList{};
        QTest::newRow("--help wins") << QStringList{"--list", "--help"} << A::Help << QStringList{};
    }
    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Action, action);
        QFETCH(QStringList, positional);
        const CommandLine parsed = app::parseCommandLine(QStringList{"pcconfig"} + arguments);
        QCOMPARE(parsed.action, action);
        QCOMPARE(parsed.positional, positional);
        QCOMPARE(parsed.error.isEmpty(), action != CommandLine::Action::Error);
    }

    void listFormats_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Format>("format");
        QTest::newRow("default") << QStringList{"--list"} << CommandLine::Format::Table;
        QTest::newRow("table") << QStringList{"--list", "--format", "table"} << CommandLine::Format::Table;
        QTest::newRow("csv") << QStringList{"--list", "--format=csv"} << CommandLine::Format::Csv;
        QTest::newRow("json") << QStringList{"-format", "json", "-list"} << CommandLine::Format::Json;
    }
    void listFormats() {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Format, format);
        const CommandLine parsed = app::parseCommandLine(QStringList{"pcconfig"} + arguments);
        QCOMPARE(parsed.action, CommandLine::Action::List);
        QCOMPARE(parsed.format, format);
    }

    void helpDescribesTheCommandLine() {
        const testsupport::PcconfigRun run = testsupport::runPcconfig({"--help"});
        QCOMPARE(run.exitCode, 0);
        // The program as it was called, in the system's own form (backslashes on Windows).
        const QString called = QDir::toNativeSeparators(QStringLiteral(PCCONFIG_PATH));
        QVERIFY2(run.outText().startsWith("Usage: " + called + " [options] [address mask]"), qPrintable(run.outText()));
        for (const char *text : {"--help", "--version", "--list", "--format <format>", "table", "csv", "json",
                                 "address", "mask", "Exit status"})
            QVERIFY2(run.outText().contains(QLatin1String(text)), text);
        // What the user must do for the ports here: a capability on Linux, nothing on Windows.
        QVERIFY(run.outText().contains(comm::portRightsNote()));
#ifdef _WIN32
        QVERIFY(!run.outText().contains("cap_net_bind_service"));
#else
        QVERIFY(run.outText().contains("cap_net_bind_service"));
#endif
        // --list reboots the modules, and says so.
        QVERIFY(run.outText().simplified().contains("reboot command \"E\": the modules restart"));
        QVERIFY(!run.outText().contains("platform"));  // Qt's options stay hidden
        QCOMPARE(run.err, QString());
    }

    void versionIsTheProjectVersion() {
        const testsupport::PcconfigRun run = testsupport::runPcconfig({"--version"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outText(), QStringLiteral("pcconfig " PCC_VERSION "\n"));
    }

    void badCommandLineExitsWithStatus2_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "Unknown option 'bogus'.";
        QTest::newRow("missing value") << QStringList{"-style"} << "Missing value after '-style'.";
        QTest::newRow("unknown format") << QStringList{"--list", "--format", "xml"}
                                        << "Unknown format 'xml': use table, csv or json.";
        QTest::newRow("format without --list") << QStringList{"--format", "csv"} << "--format goes with --list.";
    }
    void badCommandLineExitsWithStatus2() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const testsupport::PcconfigRun run = testsupport::runPcconfig(arguments);
        QCOMPARE(run.exitCode, app::BadCommandLineExit);
        QCOMPARE(run.outText(), QString());
        QVERIFY2(run.err.startsWith("pcconfig: " + message + "\n"), qPrintable(run.err));
        QVERIFY(run.err.contains("--help"));
    }
};

QTEST_GUILESS_MAIN(CommandLineTests)
#include "command_line_tests.moc"

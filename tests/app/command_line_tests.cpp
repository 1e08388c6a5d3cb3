// The command line: what each form of it asks for (table of cases), and the built program's
// answers to --help, --version and bad command lines, stray words among them (exit status 2,
// message on stderr).
#include "app/command_line.h"
#include "app/password_file.h"
#include "comm/socket_errors.h"
#include "support/pcconfig_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using app::CommandLine;
// Tests the command line at two levels: parseCommandLine is called directly on tables of argument
// lists, and the built program is started through runPcconfig and judged by its exit status and
// its two output streams. Qt Test runs each slot ending in _data first, and the slot of the same
// name then runs once per row, fetching the columns by name. A column's name and type must
// therefore agree in both slots. The two enums are declared as meta-types because columns hold
// them.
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
        // Every word that is no option is the window's address and mask, both or neither.
        QTest::newRow("an address alone") << QStringList{"192.168.1.5"} << A::Error << QStringList{};
        QTest::newRow("a third word") << QStringList{"192.168.1.5", "255.255.255.0", "extra"} << A::Error
                                      << QStringList{};
        QTest::newRow("--list with a word") << QStringList{"--list", "foo"} << A::Error << QStringList{};
        QTest::newRow("--list with an address and mask")
            << QStringList{"--list", "192.168.1.5", "255.255.255.0"} << A::Error << QStringList{};
        QTest::newRow("any two words: checked when the window starts")
            << QStringList{"300.1.1.1", "mask"} << A::Window << QStringList{"300.1.1.1", "mask"};
        QTest::newRow("--help answers whatever follows")
            << QStringList{"--help", "foo"} << A::Help << QStringList{"foo"};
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
        QTest::newRow("--apply") << QStringList{"--apply", "shop.csv"} << A::Apply << QStringList{};
        QTest::newRow("--apply, every option")
            << QStringList{"--apply=shop.csv", "--dry-run", "--report", "out.csv", "--format", "json"} << A::Apply
            << QStringList{};
        QTest::newRow("--apply without its plan") << QStringList{"--apply"} << A::Error << QStringList{};
        QTest::newRow("--apply with an address")
            << QStringList{"--apply", "shop.csv", "10.0.0.1", "255.0.0.0"} << A::Error << QStringList{};
        QTest::newRow("--apply, unknown format")
            << QStringList{"--apply", "shop.csv", "--format", "xml"} << A::Error << QStringList{};
        QTest::newRow("--list and --apply")
            << QStringList{"--list", "--apply", "shop.csv"} << A::Error << QStringList{};
        QTest::newRow("--dry-run without --apply") << QStringList{"--dry-run"} << A::Error << QStringList{};
        QTest::newRow("--report with --list")
            << QStringList{"--list", "--report", "r.csv"} << A::Error << QStringList{};
        QTest::newRow("--list with a password file")
            << QStringList{"--list", "--password-file", "pw.txt"} << A::List << QStringList{};
        QTest::newRow("--apply with a password file")
            << QStringList{"--apply", "shop.csv", "--password-file=pw.txt"} << A::Apply << QStringList{};
        QTest::newRow("a password file without --list or --apply")
            << QStringList{"--password-file", "pw.txt"} << A::Error << QStringList{};
        QTest::newRow("a password file without a name")
            << QStringList{"--list", "--password-file="} << A::Error << QStringList{};
        QTest::newRow("--report, empty name")
            << QStringList{"--apply", "p.csv", "--report="} << A::Error << QStringList{};
        QTest::newRow("--list --masks") << QStringList{"--masks", "--list", "--format=csv"} << A::List << QStringList{};
        QTest::newRow("--masks without --list") << QStringList{"--masks"} << A::Error << QStringList{};
        QTest::newRow("--masks with --apply")
            << QStringList{"--apply", "p.csv", "--masks"} << A::Error << QStringList{};
        QTest::newRow("--identify an address")
            << QStringList{"--identify", "192.168.1.22"} << A::Identify << QStringList{};
        QTest::newRow("--identify a label's MAC")
            << QStringList{"--identify=00:24:77:02:05:16"} << A::Identify << QStringList{};
        QTest::newRow("--identify with --scan")
            << QStringList{"--identify", "0.36.119.2.5.22", "--scan", "10.20.0.5"} << A::Identify << QStringList{};
        QTest::newRow("--identify without its price checker") << QStringList{"--identify"} << A::Error << QStringList{};
        QTest::newRow("--identify with --list")
            << QStringList{"--identify", "192.168.1.22", "--list"} << A::Error << QStringList{};
        QTest::newRow("--identify with a password file")
            << QStringList{"--identify", "192.168.1.22", "--password-file", "pw.txt"} << A::Error << QStringList{};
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
        // Long names are also accepted after a single dash; "-list" must not be split into the
        // short options l, i, s and t.
        QTest::newRow("json") << QStringList{"-format", "json", "-list"} << CommandLine::Format::Json;
    }
    void listFormats() {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Format, format);
        const CommandLine parsed = app::parseCommandLine(QStringList{"pcconfig"} + arguments);
        QCOMPARE(parsed.action, CommandLine::Action::List);
        QCOMPARE(parsed.format, format);
    }

    void masksOnlyWhenAsked_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("masks");
        QTest::newRow("--list") << QStringList{"--list"} << false;
        QTest::newRow("--list --masks") << QStringList{"--list", "--masks"} << true;
        QTest::newRow("-masks -list, json") << QStringList{"-masks", "-list", "-format", "json"} << true;
    }
    void masksOnlyWhenAsked() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, masks);
        const CommandLine parsed = app::parseCommandLine(QStringList{"pcconfig"} + arguments);
        QCOMPARE(parsed.action, CommandLine::Action::List);
        QCOMPARE(parsed.masks, masks);
    }

    // Every row must name shop.csv as its plan, because the test compares the path with that
    // constant. An empty report column means that no report was asked for.
    void applyOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("dryRun");
        QTest::addColumn<QString>("report");
        QTest::addColumn<CommandLine::Format>("format");
        QTest::newRow("plain") << QStringList{"--apply", "shop.csv"} << false << QString()
                               << CommandLine::Format::Table;
        QTest::newRow("dry run, csv") << QStringList{"--dry-run", "--apply", "shop.csv", "--format=csv"} << true
                                      << QString() << CommandLine::Format::Csv;
        // Single dashes again, now with values in the arguments that follow, and all three
        // settings read from one command line.
        QTest::newRow("report, json") << QStringList{"-apply", "shop.csv", "-report", "r.csv", "-format", "json"}
                                      << false << "r.csv" << CommandLine::Format::Json;
    }
    void applyOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, dryRun);
        QFETCH(QString, report);
        QFETCH(CommandLine::Format, format);
        const CommandLine parsed = app::parseCommandLine(QStringList{"pcconfig"} + arguments);
        QCOMPARE(parsed.action, CommandLine::Action::Apply);
        QCOMPARE(parsed.planPath, QStringLiteral("shop.csv"));
        QCOMPARE(parsed.dryRun, dryRun);
        QCOMPARE(parsed.reportPath, report);
        QCOMPARE(parsed.format, format);
    }

    // --scan, repeatable, for the window, --list and --apply; its ranges are checked when the
    // program starts (comm_scan_ranges_tests), not by the parse.
    void scanRanges_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Action>("action");
        QTest::addColumn<QStringList>("ranges");
        QTest::newRow("none") << QStringList{"--list"} << CommandLine::Action::List << QStringList{};
        QTest::newRow("window") << QStringList{"--scan", "10.20.0.0/24"} << CommandLine::Action::Window
                                << QStringList{"10.20.0.0/24"};
        QTest::newRow("--list, repeated")
            << QStringList{"--list", "--scan", "10.20.0.0/24", "--scan=10.30.0.1-10.30.0.9"}
            << CommandLine::Action::List << QStringList{"10.20.0.0/24", "10.30.0.1-10.30.0.9"};
        QTest::newRow("--apply") << QStringList{"--apply", "shop.csv", "-scan", "10.20.0.7"}
                                 << CommandLine::Action::Apply << QStringList{"10.20.0.7"};
        QTest::newRow("without its range")
            << QStringList{"--list", "--scan"} << CommandLine::Action::Error << QStringList{};
    }
    void scanRanges() {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Action, action);
        QFETCH(QStringList, ranges);
        const CommandLine parsed = app::parseCommandLine(QStringList{"pcconfig"} + arguments);
        QCOMPARE(parsed.action, action);
        QCOMPARE(parsed.scanRanges, ranges);
    }

    // The password file's first line, without its LF or CR LF, is the password: up to 8 bytes.
    void passwordFileContents_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QByteArray>("password");
        QTest::newRow("a line") << QByteArray("s3cret\n") << true << QByteArray("s3cret");
        QTest::newRow("CR LF") << QByteArray("s3cret\r\n") << true << QByteArray("s3cret");
        QTest::newRow("no line end") << QByteArray("s3cret") << true << QByteArray("s3cret");
        QTest::newRow("8 bytes, more lines") << QByteArray("12345678\nnext\n") << true << QByteArray("12345678");
        QTest::newRow("8 bytes, CR LF") << QByteArray("12345678\r\n") << true << QByteArray("12345678");
        QTest::newRow("a CR inside is part of it") << QByteArray("a\rb\n") << true << QByteArray("a\rb");
        QTest::newRow("blanks are part of it") << QByteArray(" pw \n") << true << QByteArray(" pw ");
        QTest::newRow("empty") << QByteArray() << true << QByteArray();
        QTest::newRow("an empty first line") << QByteArray("\nsecond") << true << QByteArray();
        QTest::newRow("9 bytes") << QByteArray("123456789\n") << false << QByteArray();
        QTest::newRow("9 bytes, no line end") << QByteArray("123456789") << false << QByteArray();
        QTest::newRow("a CR that ends no line counts") << QByteArray("12345678\r") << false << QByteArray();
    }
    void passwordFileContents() {
        QFETCH(QByteArray, contents);
        QFETCH(bool, accepted);
        QFETCH(QByteArray, password);
        const app::PasswordFile file = app::passwordFromContents(contents, "pw.txt");
        QCOMPARE(file.password.has_value(), accepted);
        if (accepted) QCOMPARE(*file.password, password);
        QCOMPARE(file.error.isEmpty(), accepted);
        if (!accepted) {
            QVERIFY(file.error.contains("pw.txt") && file.error.contains("longer than 8"));
            QVERIFY(!file.error.contains("12345"));  // never the password
        }
    }

    // A password file that cannot be used ends --list and --apply before anything is sent.
    void unusablePasswordFileExitsWithStatus2_data() {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QByteArray>("contents");  // empty: the file does not exist
        QTest::addColumn<QString>("message");
        QTest::newRow("--list, missing") << QStringList{"--list"} << QByteArray() << "cannot read the password file";
        QTest::newRow("--list, too long")
            << QStringList{"--list"} << QByteArray("123456789pw\n") << "longer than 8 characters";
        QTest::newRow("--apply, too long")
            << QStringList{"--apply", "PLAN"} << QByteArray("123456789pw\n") << "longer than 8 characters";
    }
    void unusablePasswordFileExitsWithStatus2() {
        QFETCH(QStringList, command);
        QFETCH(QByteArray, contents);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile plan(dir.filePath("shop.csv"));
        QVERIFY(plan.open(QIODevice::WriteOnly));
        plan.write("mac,ip\n0.36.119.2.5.1,10.0.0.5\n");
        plan.close();
        const QString path = dir.filePath("pw.txt");
        if (!contents.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        command.replaceInStrings("PLAN", plan.fileName());
        const testsupport::PcconfigRun run = testsupport::runPcconfig(command + QStringList{"--password-file", path});
        QCOMPARE(run.exitCode, app::BadCommandLineExit);
        QCOMPARE(run.outText(), QString());
        QVERIFY2(run.err.contains(message) && run.err.contains(path), qPrintable(run.err));
        QVERIFY(run.err.contains("Nothing was sent."));
        QVERIFY(!run.err.contains("123456789"));
    }

    // A plan with problems is refused whole before any socket opens: every problem with its
    // line, exit status 2, no report; in English also under a Polish system.
    void refusedPlanExitsWithStatus2() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile plan(dir.filePath("shop.csv"));
        QVERIFY(plan.open(QIODevice::WriteOnly));
        plan.write("mac,ip\n00:24:77:02:05,10.0.0.5\n0.36.119.2.5.1,10.0.0.5\n0.36.119.2.5.2,10.0.0.5\n");
        // Closing writes out the buffered text before the program, a separate process, opens the
        // file.
        plan.close();
        const QString report = dir.filePath("report.csv");
        const testsupport::PcconfigRun run = testsupport::runPcconfig({"--apply", plan.fileName(), "--report", report});
        QCOMPARE(run.exitCode, app::BadCommandLineExit);
        QCOMPARE(run.outText(), QString());
        QVERIFY2(run.err.contains("line 2: bad MAC"), qPrintable(run.err));
        QVERIFY2(run.err.contains("line 4"), qPrintable(run.err));  // the address asked twice
        QVERIFY(run.err.contains("nothing was sent"));
        // The report path was given on the command line, so its absence shows that the refusal
        // came before any report was written.
        QVERIFY(!QFile::exists(report));
        // Under a Polish system the command line stays English, word for word.
        const testsupport::PcconfigRun polish =
            testsupport::runPcconfig({"--apply", plan.fileName(), "--report", report}, 120000, "pl_PL.UTF-8");
        QCOMPARE(polish.exitCode, app::BadCommandLineExit);
        // The whole text can be compared because both runs get the same plan path and the same
        // arguments.
        QCOMPARE(polish.err, run.err);

        // A plan that cannot be read ends with the same status as one with problems; the message
        // tells them apart.
        const testsupport::PcconfigRun missing = testsupport::runPcconfig({"--apply", dir.filePath("none.csv")});
        QCOMPARE(missing.exitCode, app::BadCommandLineExit);
        QVERIFY2(missing.err.startsWith("pcconfig: cannot read the plan"), qPrintable(missing.err));
    }

    void helpDescribesTheCommandLine() {
        const testsupport::PcconfigRun run = testsupport::runPcconfig({"--help"});
        QCOMPARE(run.exitCode, 0);
        // The program by its name, never by the path it was called by (the manual page is made
        // from this text), and every line within a terminal's 80 columns.
        QVERIFY2(run.outText().startsWith("Usage: pcconfig [options] [address mask]\n"), qPrintable(run.outText()));
        const QString called = QDir::toNativeSeparators(QStringLiteral(PCCONFIG_PATH));
        QVERIFY(!run.outText().contains(called));
        for (const QString &line : run.outText().split('\n'))
            QVERIFY2(line.size() <= 80, qPrintable(QStringLiteral("%1 columns: %2").arg(line.size()).arg(line)));
        for (const char *text : {"--help", "--version", "--list", "--format <format>", "table", "csv", "json",
                                 "address", "mask", "Exit status", "--apply <plan>", "--dry-run", "--report <file>",
                                 "--password-file <file>", "--masks", "--identify <ip-or-mac>"})
            QVERIFY2(run.outText().contains(QLatin1String(text)), text);
        // The options' lines fit a terminal of 80 columns.
        const QStringList lines = run.outText().split('\n');
        const qsizetype masksLine = lines.indexOf(QRegularExpression("^ *--masks .*"));
        QVERIFY(masksLine >= 0);
        for (qsizetype i = masksLine; i < lines.size() && !lines[i].trimmed().startsWith("--apply"); ++i)
            QVERIFY2(lines[i].size() <= 80, qPrintable(lines[i]));
        // What the user must do for the ports here: a capability on Linux, nothing on Windows.
        QVERIFY(run.outText().simplified().contains(comm::portRightsNote().simplified()));
#ifdef _WIN32
        QVERIFY(!run.outText().contains("cap_net_bind_service"));
#else
        QVERIFY(run.outText().contains("cap_net_bind_service"));
#endif
        // --list restarts no module, and says so.
        QVERIFY(run.outText().simplified().contains("logs out (\"O\") of every price checker it logged in to: none "
                                                    "restarts"));
        QVERIFY(!run.outText().contains("platform"));  // Qt's options stay hidden
        QCOMPARE(run.err, QString());
    }

    void versionIsTheProjectVersion() {
        const testsupport::PcconfigRun run = testsupport::runPcconfig({"--version"});
        QCOMPARE(run.exitCode, 0);
        // PCC_VERSION is a string literal joined to its neighbours at compile time. The comparison
        // is exact, so any extra output fails the test.
        QCOMPARE(run.outText(), QStringLiteral("pcconfig " PCC_VERSION "\n"));
    }

    void badCommandLineExitsWithStatus2_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "Unknown option 'bogus'.";
        QTest::newRow("missing value") << QStringList{"-style"} << "Missing value after '-style'.";
        QTest::newRow("unknown format") << QStringList{"--list", "--format", "xml"}
                                        << "Unknown format 'xml': use table, csv or json.";
        QTest::newRow("format without --list")
            << QStringList{"--format", "csv"} << "--format goes with --list or --apply.";
        // No word is taken silently.
        QTest::newRow("--list and a word")
            << QStringList{"--list", "foo"} << "Unexpected argument 'foo': --list takes no address and mask.";
        QTest::newRow("--list and two words")
            << QStringList{"--list", "foo", "bar"} << "Unexpected argument 'foo': --list takes no address and mask.";
        QTest::newRow("--apply and a word") << QStringList{"--apply", "shop.csv", "foo"}
                                            << "Unexpected argument 'foo': --apply takes no address and mask.";
        QTest::newRow("three words") << QStringList{"a", "b", "c"}
                                     << "Unexpected argument 'c': the window takes only this computer's IP "
                                        "address and subnet mask.";
        QTest::newRow("an address without its mask")
            << QStringList{"192.168.1.5"}
            << "'192.168.1.5' alone: the window takes this computer's IP address and subnet mask together, or "
               "neither.";
        QTest::newRow("masks without --list") << QStringList{"--masks"} << "--masks goes with --list.";
        QTest::newRow("--identify, neither address nor MAC")
            << QStringList{"--identify", "till-3"}
            << "--identify: 'till-3' is neither an IP address nor a MAC (0.36.119.2.5.17 or 00:24:77:02:05:11).";
        QTest::newRow("--identify, an address with more after it")
            << QStringList{"--identify", "192.168.1.22 x"}
            << "--identify: '192.168.1.22 x' is neither an IP address nor a MAC (0.36.119.2.5.17 or "
               "00:24:77:02:05:11).";
        QTest::newRow("--identify and a word") << QStringList{"--identify", "192.168.1.22", "foo"}
                                               << "Unexpected argument 'foo': --identify takes no address and mask.";
        QTest::newRow("--identify and --apply") << QStringList{"--identify", "192.168.1.22", "--apply", "p.csv"}
                                                << "--identify goes alone: not with --list or --apply.";
        QTest::newRow("--identify with a format")
            << QStringList{"--identify", "192.168.1.22", "--format", "json"} << "--format goes with --list or --apply.";
    }
    void badCommandLineExitsWithStatus2() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const testsupport::PcconfigRun run = testsupport::runPcconfig(arguments);
        QCOMPARE(run.exitCode, app::BadCommandLineExit);
        QCOMPARE(run.outText(), QString());
        QCOMPARE(run.err, "pcconfig: " + message + "\nTry 'pcconfig --help' for more information.\n");
    }
};

// The guiless main creates a QCoreApplication, so the tests need no display; the rows that ask for
// the window are only parsed. The .moc file is included below because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(CommandLineTests)
#include "command_line_tests.moc"

// The options the program takes, parsed with QCommandLineParser. The parse runs before any
// application object exists (a bad option must not need a display), so the Qt options that
// QApplication itself takes (-platform, -style, ...) are accepted here, hidden, and left to it.
#include "app/command_line.h"

#include "app/identify_command.h"
#include "comm/scan_ranges.h"
#include "comm/socket_errors.h"
#include "common/interface_addresses.h"

#include <QCommandLineParser>

#include <cstdio>

namespace app {
namespace {

// Option names without their dashes, the form QCommandLineParser wants. describe() registers each
// under the constant that parseCommandLine() later asks for, so a renamed option changes in one
// place and no lookup can miss for a misspelt name.
const QString HelpName = QStringLiteral("help");
const QString VersionName = QStringLiteral("version");
const QString ListName = QStringLiteral("list");
const QString MasksName = QStringLiteral("masks");
const QString FormatName = QStringLiteral("format");
const QString ApplyName = QStringLiteral("apply");
const QString DryRunName = QStringLiteral("dry-run");
const QString ReportName = QStringLiteral("report");
const QString PasswordFileName = QStringLiteral("password-file");
const QString ScanName = QStringLiteral("scan");
const QString IdentifyName = QStringLiteral("identify");

// QGuiApplication's and QApplication's own options: with a value, then without one.
const char *const QtOptionsWithValue[] = {"platform",        "platformpluginpath", "platformtheme", "plugin",
                                          "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
                                          "display",         "geometry",           "style",         "stylesheet"};
// An option that takes a value must not stand in this list. Were "platform" here, "-platform
// offscreen" would leave "offscreen" as a positional word, and strayArgumentsProblem() would
// refuse it as an address given alone.
const char *const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Both parseCommandLine() and helpText() fill their parser here, so the help cannot list options
// that the parse does not know. It only registers: which options go together is decided in
// parseCommandLine(), and a new rule there needs its words changed here by hand.
void describe(QCommandLineParser &parser) {
    // Long options may be written with one dash, as Qt's own options are (-platform offscreen).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Finds the price checkers on the local network and configures them.\n"
                       "Without options it opens its window."));
    // Two names make one option: isSet(HelpName) is true for -h as well, and the same holds for -v
    // and VersionName.
    parser.addOption({{QStringLiteral("h"), HelpName}, QStringLiteral("Displays this help and exits.")});
    parser.addOption({{QStringLiteral("v"), VersionName}, QStringLiteral("Displays the version and exits.")});
    parser.addOption({ListName, QStringLiteral("Lists the price checkers on standard output instead of opening the "
                                               "window: one refresh as the window runs it. Then it logs out (\"O\") "
                                               "of every price checker it logged in to: none restarts.")});
    parser.addOption({MasksName, QStringLiteral("With --list: also reads each price checker's subnet mask, listed "
                                                "last (\"Subnet mask\", in JSON \"mask\"). Saved as CSV, the list "
                                                "is a plan for --apply that puts the settings back as they were.")});
    // The third argument, the value's name, is what makes an option take a value; options without
    // it, such as --list, are flags. Given as the last word with no value after it, --apply
    // already fails in parser.parse().
    parser.addOption({ApplyName,
                      QStringLiteral("Sets up the price checkers as the plan file says (CSV: mac, and any of ip, "
                                     "server_ip, router_ip, mask, display_mode, label), without asking: a "
                                     "refresh, the address changes by MAC, the other settings written and read "
                                     "back, a last refresh; then it logs out (\"O\") of every price checker that "
                                     "refresh logged in to. The "
                                     "report, one line per plan line, goes to standard output. A plan with any "
                                     "problem is refused whole and nothing is sent."),
                      QStringLiteral("plan")});
    parser.addOption({IdentifyName,
                      QStringLiteral("Makes the lights of one price checker blink, to find it on the wall: a "
                                     "search as the refresh's (without its queries), then \"B\" to that price "
                                     "checker alone, found by its address or its MAC (0.36.119.2.5.17, "
                                     "00:24:77:02:05:11, 00-24-77-02-05-11 or 002477020511). No log-in. Exit "
                                     "status 0 when it answered, 1 when it did not or refused, 2 when no price "
                                     "checker answered as named."),
                      QStringLiteral("ip-or-mac")});
    parser.addOption({DryRunName, QStringLiteral("With --apply: prints what would be done and changes nothing: only "
                                                 "the refresh's own queries are sent, and the mask is read where the "
                                                 "plan gives one.")});
    parser.addOption({ReportName, QStringLiteral("With --apply: also saves the report as CSV to this file."),
                      QStringLiteral("file")});
    parser.addOption({PasswordFileName,
                      QStringLiteral("With --list or --apply: the password to try on every price checker whose "
                                     "module refuses the empty log-in is the first line of this file (up to 8 "
                                     "characters, without its line end). It is never printed; a price checker "
                                     "written with --apply is left without a password, as every write leaves it."),
                      QStringLiteral("file")});
    // Each use of --scan adds one value, and parseCommandLine() collects them with values(). The
    // other options with a value are read with value(), which gives the last one: "--report a.csv
    // --report b.csv" saves to b.csv.
    parser.addOption({ScanName,
                      QStringLiteral("Also finds the price checkers at these addresses, where no broadcast "
                                     "reaches them (behind a router, over a VPN): every refresh of the run sends "
                                     "\"X\" to each of them, at most five a millisecond, and collects the "
                                     "answers until 2 s after the last one. RANGE is an address, a block such as "
                                     "10.20.0.0/24 (without its network and broadcast addresses) or "
                                     "first-last; the option may be repeated, up to 4096 addresses in all. For "
                                     "the window, --list, --apply and --identify."),
                      QStringLiteral("range")});
    parser.addOption({FormatName,
                      QStringLiteral("How --list prints, and --apply its report: table (the default), "
                                     "csv or json."),
                      QStringLiteral("format")});
    // Positional arguments are declared for the help text only. The parser accepts any number of
    // words, so the rule "both or neither" is kept by strayArgumentsProblem().
    parser.addPositionalArgument(QStringLiteral("address"),
                                 QStringLiteral("This computer's IP address, for \"Analyze network settings of "
                                                "this computer\" in the settings dialog (give the mask too)."),
                                 QStringLiteral("[address mask]"));
    parser.addPositionalArgument(QStringLiteral("mask"), QStringLiteral("This computer's subnet mask."));
    // Registering these makes the parser take the option together with its value, so neither is
    // reported as unknown nor left among the positional words. Their values are not read here.
    for (const char *name : QtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : QtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// The words that are no option: the window takes this computer's IP address and subnet mask,
// both or neither, and nothing else takes any. --help and --version answer whatever follows.
QString strayArgumentsProblem(CommandLine::Action action, const QStringList &words) {
    using Action = CommandLine::Action;
    // An empty string means "no problem"; the caller tests it with isEmpty().
    if (action == Action::Help || action == Action::Version) return {};
    if (action == Action::Window) {
        if (words.size() == 1)
            return QStringLiteral("'%1' alone: the window takes this computer's IP address and subnet mask "
                                  "together, or neither.")
                .arg(words.first());
        if (words.size() > 2)
            return QStringLiteral("Unexpected argument '%1': the window takes only this computer's IP address "
                                  "and subnet mask.")
                .arg(words.at(2));
        return {};
    }
    if (words.isEmpty()) return {};
    // Help, Version and Window have returned above, and parseCommandLine() returns its errors
    // before it comes here, so the last branch stands for List. A new action needs a branch of its
    // own, or its message would speak of --list.
    const QString option = action == Action::Apply      ? QStringLiteral("--apply")
                           : action == Action::Identify ? QStringLiteral("--identify")
                                                        : QStringLiteral("--list");
    // Both texts go into one arg() call, which replaces the two markers in a single pass. With two
    // chained calls, a "%2" typed by the user in the stray word would be replaced as well.
    return QStringLiteral("Unexpected argument '%1': %2 takes no address and mask.").arg(words.first(), option);
}

// `paragraph` with its lines broken between words to fit `width` columns.
QString wrapped(const QString &paragraph, qsizetype width) {
    // `line` is the line being filled, `text` the finished ones. simplified() turns every run of
    // white space, line breaks included, into one space, so the paragraph can be joined from
    // pieces.
    QString text, line;
    for (const QString &word : paragraph.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the space before the word. At width 79, a line of 74 columns still takes a word
        // of 4 (74 + 1 + 4 = 79), while a word of 5 starts a new line. The test for an empty line
        // lets a word longer than the width stand alone without an empty line before it.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            text += line + QLatin1Char('\n');
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The last line is still in `line` when the loop ends. An empty paragraph gives a single line
    // end.
    return text + line + QLatin1Char('\n');
}

}  // namespace

// `arguments` starts with the program's name, which the parser skips. Nothing is printed and the
// program is not ended here: a refusal comes back as Action::Error with its text in `error`. The
// action is settled first, because the checks after it depend on it.
CommandLine parseCommandLine(const QStringList &arguments) {
    // Starts from a fresh CommandLine, so a refusal carries no half-read options with it.
    const auto refused = [](const QString &error) {
        CommandLine result;
        result.action = CommandLine::Action::Error;
        result.error = error;
        return result;
    };
    QCommandLineParser parser;
    describe(parser);
    // parse() reports a failure to the caller, where process() would print it and exit. It comes
    // before the look at --help, so "--help --bogus" is refused too.
    if (!parser.parse(arguments)) return refused(parser.errorText());

    CommandLine result;
    result.positional = parser.positionalArguments();
    result.scanRanges = parser.values(ScanName);
    // Help comes first, then version, so "--help --list --apply" shows the help and not the
    // conflict. Once the two refusals have been passed, at most one of identify, list and apply is
    // set. With none of them the action keeps the value CommandLine starts with, which the checks
    // below take to be Window.
    if (parser.isSet(HelpName))
        result.action = CommandLine::Action::Help;
    else if (parser.isSet(VersionName))
        result.action = CommandLine::Action::Version;
    else if (parser.isSet(ListName) && parser.isSet(ApplyName))
        return refused(QStringLiteral("--list and --apply cannot be given together."));
    else if (parser.isSet(IdentifyName) && (parser.isSet(ListName) || parser.isSet(ApplyName)))
        return refused(QStringLiteral("--identify goes alone: not with --list or --apply."));
    else if (parser.isSet(IdentifyName))
        result.action = CommandLine::Action::Identify;
    else if (parser.isSet(ListName))
        result.action = CommandLine::Action::List;
    else if (parser.isSet(ApplyName))
        result.action = CommandLine::Action::Apply;
    if (const QString problem = strayArgumentsProblem(result.action, result.positional); !problem.isEmpty())
        return refused(problem);
    const bool printing = result.action == CommandLine::Action::List || result.action == CommandLine::Action::Apply;
    if (printing && parser.isSet(FormatName)) {
        // The comparison is exact: "CSV" or an empty value is refused. Without --format the field
        // keeps its initial value.
        const QString format = parser.value(FormatName);
        if (format == QLatin1String("table"))
            result.format = CommandLine::Format::Table;
        else if (format == QLatin1String("csv"))
            result.format = CommandLine::Format::Csv;
        else if (format == QLatin1String("json"))
            result.format = CommandLine::Format::Json;
        else
            return refused(QStringLiteral("Unknown format '%1': use table, csv or json.").arg(format));
    }
    if (parser.isSet(MasksName)) {
        if (result.action == CommandLine::Action::Window || result.action == CommandLine::Action::Apply ||
            result.action == CommandLine::Action::Identify)
            return refused(QStringLiteral("--masks goes with --list."));
        result.masks = true;
    }
    if ((result.action == CommandLine::Action::Window || result.action == CommandLine::Action::Identify) &&
        parser.isSet(FormatName))
        return refused(QStringLiteral("--format goes with --list or --apply."));
    if (parser.isSet(PasswordFileName)) {
        if (!printing) return refused(QStringLiteral("--password-file goes with --list or --apply."));
        result.passwordPath = parser.value(PasswordFileName);
        // "--password-file=" counts as set but names nothing. The file itself is not opened here;
        // only its path is kept.
        if (result.passwordPath.isEmpty()) return refused(QStringLiteral("--password-file needs a file name."));
    }
    if (result.action == CommandLine::Action::Identify) {
        result.identifyTarget = parser.value(IdentifyName);
        // The target is read here just to refuse a bad one while the command line is being
        // checked; the text as typed is what is stored.
        if (!readIdentifyTarget(result.identifyTarget))
            return refused(QStringLiteral("--identify: '%1' is neither an IP address nor a MAC "
                                          "(0.36.119.2.5.17 or 00:24:77:02:05:11).")
                               .arg(result.identifyTarget));
    }
    if (result.action == CommandLine::Action::Apply) {
        result.planPath = parser.value(ApplyName);
        result.dryRun = parser.isSet(DryRunName);
        result.reportPath = parser.value(ReportName);
        // runApply() takes an empty reportPath to mean that no report was asked for. Without this
        // refusal "--report=" would run the whole plan and save nothing, with no message. The
        // saved file is CSV whatever --format says.
        if (parser.isSet(ReportName) && result.reportPath.isEmpty())
            return refused(QStringLiteral("--report needs a file name."));
    } else if (result.action != CommandLine::Action::Help && result.action != CommandLine::Action::Version) {
        // Refused and not ignored: someone who typed --dry-run without --apply should not get a
        // different run than expected.
        if (parser.isSet(DryRunName)) return refused(QStringLiteral("--dry-run goes with --apply."));
        if (parser.isSet(ReportName)) return refused(QStringLiteral("--report goes with --apply."));
    }
    return result;
}

// Three results to tell apart: an empty list when no --scan was given, the addresses, or nullopt
// when a range was refused and the message is already printed. Test the optional, not whether the
// list is empty. The message says nothing was sent, so call this before any sending, as runApply()
// does before it makes its Exchange.
std::optional<QList<std::uint32_t>> scanAddressesOf(const CommandLine &commandLine) {
    if (commandLine.scanRanges.isEmpty()) return QList<std::uint32_t>();
    const comm::ScanRanges ranges = comm::parseScanRanges(commandLine.scanRanges, common::systemInterfaceAddresses());
    if (!ranges.refused()) return ranges.addresses;
    std::fputs(QStringLiteral("pcconfig: --scan: %1.\nNothing was sent.\n").arg(ranges.error).toLocal8Bit().constData(),
               stderr);
    std::fflush(stderr);
    return std::nullopt;
}

QString helpText() {
    QCommandLineParser parser;
    describe(parser);
    QString text = parser.helpText();
    // The usage line names the program, not the path it was called by (the manual page is made
    // from this text).
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    // Replaces the text up to the first line end and keeps that line end. The words in brackets
    // repeat by hand what describe() declares for the positional arguments.
    text.replace(0, end, QStringLiteral("Usage: pcconfig [options] [address mask]"));
    // Qt breaks the options' descriptions before column 80; these paragraphs are broken the same.
    constexpr qsizetype Width = 79;
    // The exit statuses in this text are written by hand: a change to what runApply() or
    // applyExitStatus() returns must be made here too.
    text += QLatin1Char('\n') +
            wrapped(QStringLiteral("The price checkers are reached over UDP ports 65535 and 1001. ") +
                        comm::portRightsNote(),
                    Width) +
            QLatin1Char('\n') +
            wrapped(QStringLiteral("Exit status: 0 on success, 1 when the network could not be used, 2 for a bad "
                                   "command line or a password file that cannot be used. --apply: 0 when every "
                                   "line is ok or unchanged (with --dry-run: when every line can be applied), 1 "
                                   "when any is not or the report could not be saved, 2 for a refused plan. "
                                   "--identify: 0 when the price checker answered, 1 when it did not or refused, "
                                   "2 for a price checker that did not answer the search."),
                    Width);
    return text;
}

}  // namespace app

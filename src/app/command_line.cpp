// The options the program takes, parsed with QCommandLineParser. The parse runs before any
// application object exists (a bad option must not need a display), so the Qt options that
// QApplication itself takes (-platform, -style, ...) are accepted here, hidden, and left to it.
#include "app/command_line.h"

#include "comm/socket_errors.h"

#include <QCommandLineParser>

namespace app {
namespace {

const QString HelpName = QStringLiteral("help");
const QString VersionName = QStringLiteral("version");
const QString ListName = QStringLiteral("list");
const QString FormatName = QStringLiteral("format");

// QGuiApplication's and QApplication's own options: with a value, then without one.
const char *const QtOptionsWithValue[] = {"platform",        "platformpluginpath", "platformtheme", "plugin",
                                          "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
                                          "display",         "geometry",           "style",         "stylesheet"};
const char *const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

void describe(QCommandLineParser &parser) {
    // Long options may be written with one dash, as Qt's own options are (-platform offscreen).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Finds the price checkers on the local network and configures them.\n"
                       "Without options it opens its window."));
    parser.addOption({{QStringLiteral("h"), HelpName}, QStringLiteral("Displays this help and exits.")});
    parser.addOption({{QStringLiteral("v"), VersionName}, QStringLiteral("Displays the version and exits.")});
    parser.addOption({ListName, QStringLiteral("Lists the price checkers on standard output instead of opening the "
                                               "window: one refresh as the window runs it. Then, as closing the "
                                               "window does, it sends every price checker found the reboot command "
                                               "\"E\": the modules restart.")});
    parser.addOption(
        {FormatName, QStringLiteral("How --list prints: table (the default), csv or json."), QStringLiteral("format")});
    parser.addPositionalArgument(QStringLiteral("address"),
                                 QStringLiteral("This computer's IP address, for \"Analyze network settings of "
                                                "this computer\" in the settings dialog (give the mask too)."),
                                 QStringLiteral("[address mask]"));
    parser.addPositionalArgument(QStringLiteral("mask"), QStringLiteral("This computer's subnet mask."));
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

}  // namespace

CommandLine parseCommandLine(const QStringList &arguments) {
    const auto refused = [](const QString &error) {
        CommandLine result;
        result.action = CommandLine::Action::Error;
        result.error = error;
        return result;
    };
    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(arguments)) return refused(parser.errorText());

    CommandLine result;
    result.positional = parser.positionalArguments();
    if (parser.isSet(HelpName))
        result.action = CommandLine::Action::Help;
    else if (parser.isSet(VersionName))
        result.action = CommandLine::Action::Version;
    else if (parser.isSet(ListName))
        result.action = CommandLine::Action::List;
    if (result.action == CommandLine::Action::List && parser.isSet(FormatName)) {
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
    if (result.action == CommandLine::Action::Window && parser.isSet(FormatName))
        return refused(QStringLiteral("--format goes with --list."));
    return result;
}

QString helpText(const QString &program) {
    QCommandLineParser parser;
    describe(parser);
    QString text = parser.helpText();
    // The usage line names the program as it was called, not as argv[0] of some other run.
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    text.replace(0, end, QStringLiteral("Usage: ") + program + QStringLiteral(" [options] [address mask]"));
    text += QStringLiteral("\nThe price checkers are reached over UDP ports 65535 and 1001. ") +
            comm::portRightsNote() +
            QStringLiteral("\nExit status: 0 on success, 1 when the network could not be used, 2 for a bad\n"
                           "command line.\n");
    return text;
}

}  // namespace app

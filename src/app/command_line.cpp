// The options the program takes, parsed with QCommandLineParser. The parse runs before any
// application object exists (a bad option must not need a display), so the Qt options that
// QApplication itself takes (-platform, -style, ...) are accepted here, hidden, and left to it.
#include "app/command_line.h"

#include <QCommandLineParser>

namespace app {
namespace {

const QString HelpName = QStringLiteral("help");
const QString VersionName = QStringLiteral("version");

// QGuiApplication's and QApplication's own options: with a value, then without one.
const char *const QtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                           "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                           "display", "geometry", "style", "stylesheet"};
const char *const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

void describe(QCommandLineParser &parser) {
    // Long options may be written with one dash, as Qt's own options are (-platform offscreen).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Finds the price checkers on the local network and configures them.\n"
        "Without options it opens its window."));
    parser.addOption({{QStringLiteral("h"), HelpName}, QStringLiteral("Displays this help and exits.")});
    parser.addOption({{QStringLiteral("v"), VersionName}, QStringLiteral("Displays the version and exits.")});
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
    QCommandLineParser parser;
    describe(parser);
    CommandLine result;
    if (!parser.parse(arguments)) {
        result.action = CommandLine::Action::Error;
        result.error = parser.errorText();
        return result;
    }
    result.positional = parser.positionalArguments();
    if (parser.isSet(HelpName)) result.action = CommandLine::Action::Help;
    else if (parser.isSet(VersionName)) result.action = CommandLine::Action::Version;
    return result;
}

QString helpText(const QString &program) {
    QCommandLineParser parser;
    describe(parser);
    QString text = parser.helpText();
    // The usage line names the program as it was called, not as argv[0] of some other run.
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    text.replace(0, end, QStringLiteral("Usage: ") + program + QStringLiteral(" [options] [address mask]"));
    text += QStringLiteral(
        "\nThe price checkers are reached over UDP ports 65535 and 1001. Port 1001 is below\n"
        "1024: the program needs root or the cap_net_bind_service capability, which the\n"
        "Debian package grants it.\n"
        "\nExit status: 0 on success, 1 when the network could not be used, 2 for a bad\n"
        "command line.\n");
    return text;
}

}  // namespace app

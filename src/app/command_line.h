// The program's command line: its options, and what a given command line asks the program to do.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace app {

struct CommandLine {
    enum class Action { Window, List, Apply, Identify, Help, Version, Error };
    Action action = Action::Window;
    // How --list prints the price checkers, and --apply its report.
    enum class Format { Table, Csv, Json };
    Format format = Format::Table;
    // --list --masks: each module's subnet mask is read and listed too.
    bool masks = false;
    // This computer's IP address and subnet mask when given, both or neither (read when the
    // settings dialog analyses this computer's network settings); only the window takes them.
    QStringList positional;
    // --apply: the plan file; with --dry-run only its preview; --report: where its report
    // is saved as CSV (empty: not saved).
    QString planPath;
    bool dryRun = false;
    QString reportPath;
    // --list and --apply: the file whose first line is the password to try on every module that
    // refuses the empty log-in (empty: none).
    QString passwordPath;
    // --scan: ranges whose every address is also asked by "X" at each refresh, as given (the
    // window, --list and --apply); checked against this computer's interfaces before anything is sent.
    QStringList scanRanges;
    // --identify: the address or MAC of the price checker whose lights are to blink, as given
    // (checked: an address or a MAC in any spelling a plan takes).
    QString identifyTarget;
    QString error;  // Action::Error: what is wrong, for the message on stderr
};

// Reads the program's arguments, the program name first as in argv. Needs no application
// object, so that a bad command line is reported before any display is opened.
CommandLine parseCommandLine(const QStringList &arguments);

// The text of --help, every line within 80 columns.
QString helpText();

// The addresses of --scan's ranges, checked against this computer's interfaces; nothing, with
// the reason told on stderr, when they are refused.
std::optional<QList<std::uint32_t>> scanAddressesOf(const CommandLine &commandLine);

// Exit status of a command line the program refuses.
constexpr int BadCommandLineExit = 2;

}  // namespace app

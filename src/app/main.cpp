// Program entry: reads the command line, then opens the window and runs the message loop, or
// lists the price checkers (--list), applies a shop plan (--apply), makes one blink
// (--identify) or answers --help and --version, without a display.
#include "app/apply_command.h"
#include "app/command_line.h"
#include "app/given_address.h"
#include "app/identify_command.h"
#include "app/list_command.h"
#include "app/parent_console.h"
#include "app/program.h"
#include "app/translations.h"
#include "common/widget_message_boxes.h"

#include <QApplication>
#include <cstdio>

namespace {

// PCCONFIG_SCREENSHOT=<file.png> saves a picture of the main window after its first
// refresh and ends the program: for looking at the program where no display is at hand.
void saveScreenshotAfterFirstRefresh(mainwindow::MainWindow &window) {
    const QString path = qEnvironmentVariable("PCCONFIG_SCREENSHOT");
    if (path.isEmpty()) return;
    QObject::connect(
        &window, &mainwindow::MainWindow::refreshFinished, &window,
        [&window, path] {
            window.grab().save(path);
            // A box still open (a refused address at start) would keep the program running.
            QApplication::closeAllWindows();
        },
        Qt::SingleShotConnection);
}

void print(std::FILE *stream, const QString &text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

int runWindow(int &argc, char **argv, const app::CommandLine &commandLine) {
    // Refused ranges are told before any display is opened, and so is a refused address and
    // mask, with which the program goes on as if none were given.
    const std::optional<QList<std::uint32_t>> scan = app::scanAddressesOf(commandLine);
    if (!scan) return app::BadCommandLineExit;
    const app::GivenAddress given(commandLine.positional, stderr);
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(PCC_APP_ID));
    // Before any widget is made: each takes its texts when it is created.
    if (app::translatesInterface(commandLine.action)) app::installTranslations(app, QLocale::system());
    common::WidgetMessageBoxes boxes;
    // This computer's address and mask may be given as the two positional arguments.
    app::Program program(boxes, netinfo::LocalAddressDetector(given.accepted(), nullptr, boxes));
    program.exchange.setScanAddresses(*scan);
    // A socket error has been shown to the user and ends the program.
    QObject::connect(&program.exchange, &comm::Exchange::endRequested, &app, &QApplication::quit, Qt::QueuedConnection);

    saveScreenshotAfterFirstRefresh(program.mainWindow);
    program.mainWindow.show();
    given.tellWhenOpen(program.mainWindow, boxes);
    return app.exec();
}

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("pcconfig"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PCC_VERSION));
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const app::CommandLine commandLine = app::parseCommandLine(arguments);
    if (commandLine.action != app::CommandLine::Action::Window) app::useParentConsole();

    switch (commandLine.action) {
    case app::CommandLine::Action::Help: print(stdout, app::helpText()); return 0;
    case app::CommandLine::Action::Version:
        print(stdout, QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
                          QLatin1Char('\n'));
        return 0;
    case app::CommandLine::Action::Error:
        print(stderr,
              QStringLiteral("pcconfig: %1\nTry 'pcconfig --help' for more information.\n").arg(commandLine.error));
        return app::BadCommandLineExit;
    case app::CommandLine::Action::List: {
        QCoreApplication app(argc, argv);
        return app::runListing(commandLine);
    }
    case app::CommandLine::Action::Apply: {
        QCoreApplication app(argc, argv);
        return app::runApply(commandLine);
    }
    case app::CommandLine::Action::Identify: {
        QCoreApplication app(argc, argv);
        return app::runIdentify(commandLine);
    }
    case app::CommandLine::Action::Window: break;
    }
    return runWindow(argc, argv, commandLine);
}

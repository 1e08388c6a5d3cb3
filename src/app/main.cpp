// Program entry: builds the program's windows and runs the message loop.
#include "app/program.h"

#include <QApplication>

namespace {

// PCCONFIG_SCREENSHOT=<file.png> saves a picture of the main window after its first
// refresh and ends the program: for looking at the program where no display is at hand.
void saveScreenshotAfterFirstRefresh(mainwindow::TForm1 &window) {
    const QString path = qEnvironmentVariable("PCCONFIG_SCREENSHOT");
    if (path.isEmpty()) return;
    QObject::connect(&window, &mainwindow::TForm1::refreshFinished, &window, [&window, path] {
        window.grab().save(path);
        window.close();
    }, Qt::SingleShotConnection);
}

}  // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pcconfig"));

    app::Program program;
    // A socket error has been shown to the user and ends the program.
    QObject::connect(&program.exchange, &comm::Exchange::endRequested, &app, &QApplication::quit,
                     Qt::QueuedConnection);

    saveScreenshotAfterFirstRefresh(program.form1);
    program.form1.show();
    return app.exec();
}

// Program entry: creates the exchange and the windows, then runs the message loop.
#include "comm/exchange.h"
#include "comm/module_commands.h"
#include "comm/udp_endpoint.h"
#include "dialogs/change_ip_dialog.h"
#include "dialogs/set_all_ips_dialog.h"
#include "dialogs/settings_dialog.h"
#include "mainwindow/device_detail_queries.h"
#include "mainwindow/main_window.h"

#include <QApplication>
#include <QTimer>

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

    // The module endpoint starts on 1154; the first discovery moves it to 1153 before its first send.
    comm::Exchange exchange(std::make_unique<comm::UdpEndpoint>(1154, true),
                            std::make_unique<comm::UdpEndpoint>(comm::CheckerPort, false));
    QObject::connect(&exchange, &comm::Exchange::endRequested, &app, &QApplication::quit, Qt::QueuedConnection);

    mainwindow::DeviceDetailQueries details(exchange);  // outlives the window that calls it
    mainwindow::TForm1 form1(exchange);
    form1.setDeviceDetails(&details);

    // The dialogs live as long as the main window; each opens from its command.
    comm::ModuleCommands commands(exchange);
    dialogs::TForm2 form2(form1, commands);
    dialogs::TForm3 form3(form1, commands);
    dialogs::TForm5 form5(form1, commands);
    QObject::connect(&form1, &mainwindow::TForm1::listDoubleClicked, &form2, &dialogs::TForm2::lvIPDblClick);
    QObject::connect(&form1, &mainwindow::TForm1::setRequested, &form2, &dialogs::TForm2::bUstawClick);
    QObject::connect(&form1, &mainwindow::TForm1::setAllRequested, &form2, &dialogs::TForm2::bUstawWszClick);
    QObject::connect(&form1, &mainwindow::TForm1::changeIPRequested, &form3, &dialogs::TForm3::lbIPClick);
    QObject::connect(&form1, &mainwindow::TForm1::autoIPRequested, &form5, &dialogs::TForm5::Button2Click);

    saveScreenshotAfterFirstRefresh(form1);
    form1.show();
    return app.exec();
}

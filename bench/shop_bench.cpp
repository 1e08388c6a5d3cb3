// Benchmark of a shop as technicians meet it: many modules answering at their own pace, some
// price checkers whose firmware is silent. It times the window's refresh from its start until
// every answering price checker is listed with its server, router and type, the whole refresh,
// and "S&et all" from the click on "&Set" to the refreshed list.
//   shop_bench DEVICES TYPED REFRESHES [SCREENSHOT]
// TYPED of the DEVICES answer the type query. With SCREENSHOT, the window is saved there 1 s into
// the first timed refresh.
#include "controls/ip_address_edit.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/settings_steps.h"
#include "support/figures.h"
#include "support/measured_program.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace bench;

namespace {

// Rows whose server, router and type are in (a type of "????" is in, too).
int complete(const MeasuredProgram &program) {
    int n = 0;
    for (int row = 1; row <= program.table.count(); ++row) {
        const comm::DeviceRow &device = program.table.row(row);
        n += !device.serverIp.isEmpty() && !device.routerIp.isEmpty() &&
             device.typeAnswer != comm::TypeAnswer::NotAsked && device.typeAnswer != comm::TypeAnswer::Unknown;
    }
    return n;
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int devices = std::stoi(argument(argc, argv, 1, "24"));
    const int typed = std::stoi(argument(argc, argv, 2, "20"));
    const int refreshes = std::stoi(argument(argc, argv, 3, "3"));
    const QString screenshot = QString::fromStdString(argument(argc, argv, 4, ""));

    MeasuredProgram program;
    program.showWithoutRefresh();
    program.refresh();  // warm-up
    if (program.listedCount() != devices) fail("the warm-up listed " + std::to_string(program.listedCount()));

    Samples listed, whole;
    for (int i = 0; i < refreshes; ++i) {
        QElapsedTimer clock;
        clock.start();
        double allListedMs = -1;
        bool shot = screenshot.isEmpty() || i > 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (allListedMs < 0 && program.listedCount() == devices && complete(program) == typed)
                allListedMs = double(clock.nsecsElapsed()) / 1e6;
            if (!shot && clock.elapsed() >= 1000) {
                shot = true;
                if (!program.mainWindow.grab().save(screenshot)) fail("the screenshot could not be saved");
            }
        });
        poll.start(1);
        program.mainWindow.refreshButtonClicked();
        testsupport::waitForRefresh(program.mainWindow);
        const double wholeMs = double(clock.nsecsElapsed()) / 1e6;
        poll.stop();
        if (allListedMs < 0 && complete(program) == typed) allListedMs = wholeMs;
        if (allListedMs < 0) fail("a refresh completed " + std::to_string(complete(program)) + " price checkers");
        listed.add(allListedMs);
        whole.add(wholeMs);
    }
    report("shop.listed_ms", listed.median());
    report("shop.refresh_ms", whole.median());

    // "S&et all": a new server for every price checker, from the click on "&Set" to the list
    // refreshed after the writes.
    Samples setAll;
    for (int i = 0; i < refreshes; ++i) {
        dialogs::SettingsDialog &d = program.settingsDialog;
        double ms = -1;
        const bool opened = testsupport::whileModal(
            &d, [&] { testsupport::ui(program.mainWindow).setAllButton->click(); },
            [&] {
                d.serverEdit->setAddressText(i % 2 ? QStringLiteral("192.168.1.2") : QStringLiteral("192.168.1.3"));
                d.writeMaskCheck->setChecked(false);
                d.writeRouterCheck->setChecked(false);
                QElapsedTimer clock;
                clock.start();
                d.setButton->click();
                testsupport::waitForRefresh(program.mainWindow);
                ms = double(clock.nsecsElapsed()) / 1e6;
            });
        if (!opened || ms < 0) fail("S&et all did not run");
        if (!program.messages().isEmpty()) fail("S&et all showed: " + program.messages().join(' ').toStdString());
        setAll.add(ms);
    }
    report("shop.set_all_ms", setAll.median());
    return 0;
}

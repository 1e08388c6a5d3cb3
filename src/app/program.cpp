// Creates the windows and connects the main window's commands to the dialogs.
#include "app/program.h"

#include "app/endpoints.h"
#include "app/exchange_messages.h"
#include "app/network_shutdown.h"
#include "common/interface_addresses.h"

namespace app {

// Builds the program in two stages. This constructor makes the endpoints for the real network and
// hands them to the one below, which builds the members and connects them; a caller with its own
// endpoints and timeout uses that one directly. From then on the main window's signals drive the
// dialogs, which share one exchange and one change record, and the settings dialog can send the
// user on to another command through the window's focused row.
Program::Program(common::MessageBoxes &boxes, netinfo::LocalAddressDetector thisComputer)
    : Program(boxes, std::move(thisComputer), networkModuleEndpoint(), networkCheckerEndpoint()) {
    // The delegated constructor has finished by now, so the exchange exists and its messages are
    // already connected. With endpoints passed in, this step is not taken.
    useThisComputersInterfaces(exchange);
}

// Members are built in the order the header declares them, whatever the order here. The parameter
// thisComputer hides the member and has been moved from, hence this->thisComputer for the settings
// dialog.
Program::Program(common::MessageBoxes &boxes, netinfo::LocalAddressDetector thisComputer,
                 std::unique_ptr<comm::Endpoint> moduleEndpoint, std::unique_ptr<comm::Endpoint> checkerEndpoint,
                 int timeoutMs)
    : thisComputer(std::move(thisComputer)), exchange(std::move(moduleEndpoint), std::move(checkerEndpoint), timeoutMs),
      details(exchange, table), mainWindow(exchange, table, boxes), commands(exchange), passwordPrompt(boxes),
      settingsDialog(mainWindow, commands, boxes, this->thisComputer, passwordPrompt),
      changeIpDialog(mainWindow, commands, boxes, passwordPrompt),
      autoIpDialog(mainWindow, commands, boxes, passwordPrompt),
      planDialog(mainWindow, exchange, table, boxes, common::systemInterfaceAddresses, passwordPrompt),
      findByAddressDialog(mainWindow, exchange, boxes, common::systemInterfaceAddresses),
      identifyCommand(mainWindow, commands), reportSaving(mainWindow, changeRecord, boxes) {
    using mainwindow::MainWindow;
    // Nothing has listened to the exchange's reports before: the box comes first.
    showExchangeMessages(exchange, boxes);
    mainWindow.setDeviceDetails(&details);
    // The record is declared after these dialogs, so it is handed over here, once it exists, and
    // not in their constructors.
    settingsDialog.setChangeRecord(&changeRecord);
    changeIpDialog.setChangeRecord(&changeRecord);
    autoIpDialog.setChangeRecord(&changeRecord);
    // With the default last word, each row with an address gets "E", logged in or not.
    QObject::connect(&mainWindow, &MainWindow::closing, &mainWindow, [this] { shutDownNetwork(exchange, table); });
    QObject::connect(&mainWindow, &MainWindow::listDoubleClicked, &settingsDialog,
                     &dialogs::SettingsDialog::openFromList);
    QObject::connect(&mainWindow, &MainWindow::setRequested, &settingsDialog,
                     &dialogs::SettingsDialog::openFromSetButton);
    QObject::connect(&mainWindow, &MainWindow::setAllRequested, &settingsDialog, &dialogs::SettingsDialog::openForAll);
    QObject::connect(&mainWindow, &MainWindow::changeIpRequested, &changeIpDialog,
                     &dialogs::ChangeIpDialog::openForFocusedRow);
    QObject::connect(&mainWindow, &MainWindow::autoIpRequested, &autoIpDialog, &dialogs::AutoIpDialog::openDialog);
    QObject::connect(&mainWindow, &MainWindow::applyPlanRequested, &planDialog, &dialogs::PlanDialog::openPlan);
    QObject::connect(&mainWindow, &MainWindow::findByAddressRequested, &findByAddressDialog,
                     &dialogs::FindByAddressDialog::openDialog);
    QObject::connect(&mainWindow, &MainWindow::saveReportRequested, &reportSaving, &dialogs::ReportSaving::saveReport);
    QObject::connect(&mainWindow, &MainWindow::identifyRequested, &identifyCommand,
                     &dialogs::IdentifyCommand::identifyFocusedRow);
    // What the settings dialog asks for next: the same as the window's buttons for that row,
    // refused like them while the window refuses its commands.
    QObject::connect(&settingsDialog, &dialogs::SettingsDialog::changeIpNeeded, &mainWindow, [this](int row) {
        if (mainWindow.commandsRefused()) return;
        // The dialog is given no row and works on the focused one: asked for row 3 while row 1 has
        // the focus, the focus moves to 3 first.
        if (row != mainWindow.focusedRow()) mainWindow.focusRow(row);
        changeIpDialog.openForFocusedRow();
    });
    QObject::connect(&settingsDialog, &dialogs::SettingsDialog::setNeeded, &mainWindow, [this](int row) {
        if (mainWindow.commandsRefused()) return;
        mainWindow.focusRow(row);
        settingsDialog.openFromSetButton();
    });
}

}  // namespace app

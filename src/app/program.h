// The whole program as it runs: the exchange over its two endpoints (its notices shown as
// message boxes), the main window with its detail queries, and the three dialogs wired to the
// main window's commands.
#pragma once

#include "comm/exchange.h"
#include "comm/module_commands.h"
#include "dialogs/auto_ip_dialog.h"
#include "dialogs/change_ip_dialog.h"
#include "dialogs/settings_dialog.h"
#include "mainwindow/device_detail_queries.h"
#include "mainwindow/main_window.h"

#include <memory>

namespace app {

class Program {
public:
    // On the computer's network: the module endpoint starts on port 1154, which the first
    // discovery moves to 1153 before its first send; the checker endpoint uses port 1001.
    Program();
    Program(std::unique_ptr<comm::Endpoint> moduleEndpoint, std::unique_ptr<comm::Endpoint> checkerEndpoint,
            int timeoutMs = comm::Exchange::DefaultTimeoutMs);

    // Windows are created in this order and destroyed in the reverse one.
    comm::Exchange exchange;
    mainwindow::DeviceDetailQueries details;
    mainwindow::MainWindow mainWindow;
    comm::ModuleCommands commands;
    dialogs::SettingsDialog settingsDialog;
    dialogs::ChangeIpDialog changeIpDialog;
    dialogs::AutoIpDialog autoIpDialog;
};

}  // namespace app

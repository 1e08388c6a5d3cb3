// The whole program as it runs: the device table, the exchange over its two endpoints, the main
// window with its detail queries, and the dialogs wired to the main window's commands.
// What it takes from the computer it runs on is passed in: the message boxes, and how to learn
// this computer's address.
#pragma once

#include "comm/device_table.h"
#include "comm/exchange.h"
#include "comm/module_commands.h"
#include "common/message_boxes.h"
#include "devicelist/device_detail_queries.h"
#include "dialogs/auto_ip_dialog.h"
#include "dialogs/change_ip_dialog.h"
#include "dialogs/find_by_address_dialog.h"
#include "dialogs/identify_command.h"
#include "dialogs/password_prompt.h"
#include "dialogs/plan_dialog.h"
#include "dialogs/report_saving.h"
#include "dialogs/settings_dialog.h"
#include "mainwindow/main_window.h"
#include "netinfo/detect_local_addresses.h"
#include "plan/change_record.h"

#include <memory>

namespace app {

class Program {
public:
    // On the computer's network: the module endpoint starts on port 1154, which the first
    // discovery moves to 1153 before its first send; the checker endpoint uses port 1001.
    Program(common::MessageBoxes &boxes, netinfo::LocalAddressDetector thisComputer);
    Program(common::MessageBoxes &boxes, netinfo::LocalAddressDetector thisComputer,
            std::unique_ptr<comm::Endpoint> moduleEndpoint, std::unique_ptr<comm::Endpoint> checkerEndpoint,
            int timeoutMs = comm::Exchange::DefaultTimeoutMs);

    // The devices of the last discovery: the refresh fills it, the list shows it, the dialogs
    // read it, and closing the window says goodbye to every one of them.
    comm::DeviceTable table;
    const netinfo::LocalAddressDetector thisComputer;
    // Windows are created in this order and destroyed in the reverse one.
    comm::Exchange exchange;
    devicelist::DeviceDetailQueries details;
    mainwindow::MainWindow mainWindow;
    comm::ModuleCommands commands;
    // Asks for the password of a module that has one (a test may put its own question in).
    dialogs::PasswordPrompt passwordPrompt;
    dialogs::SettingsDialog settingsDialog;
    dialogs::ChangeIpDialog changeIpDialog;
    dialogs::AutoIpDialog autoIpDialog;
    dialogs::PlanDialog planDialog;
    dialogs::FindByAddressDialog findByAddressDialog;
    dialogs::IdentifyCommand identifyCommand;
    // What the window's commands changed in this run; File > "Save report..." writes it.
    plan::ChangeRecord changeRecord;
    dialogs::ReportSaving reportSaving;
};

}  // namespace app

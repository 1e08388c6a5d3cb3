// "Identify" of the main window: sends "B" to the focused price checker, so that its lights
// blink and the technician finds it on the wall, and says in the status line whether they do.
// The window refuses its other commands meanwhile: one conversation at a time through the
// exchange.
#pragma once

#include "comm/exchange_state.h"
#include "mainwindow/device_list_window.h"

#include <QObject>
#include <QString>

namespace comm {
class ModuleCommands;
}

namespace dialogs {

class IdentifyCommand : public QObject {
    Q_OBJECT
public:
    IdentifyCommand(mainwindow::DeviceListWindow &main, comm::ModuleCommands &commands, QObject *parent = nullptr);

    // Sends "B" to the focused row's address (a module found by its address too: "B" is always
    // a unicast) and tells the outcome; does nothing when no row is focused or while another
    // command talks to the price checkers.
    void identifyFocusedRow();

    // What the status line says of "B" to the module at `ip` with `mac` that ended with `status`;
    // empty for a program that is closing.
    static QString outcome(const QString &ip, const QString &mac, comm::ReplyStatus status);

private:
    mainwindow::DeviceListWindow &main_;
    comm::ModuleCommands &commands_;
    bool running_ = false;
};

}  // namespace dialogs

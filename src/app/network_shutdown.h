// The program's last words on the network: closing the window restarts the modules, a
// command-line run leaves them as they are.
#pragma once

#include "comm/device_table.h"
#include "comm/exchange.h"

namespace app {

enum class LastWord {
    Reboot,  // "E" to every module of the last discovery: each restarts (closing the window)
    LogOut,  // "O" to every module the last refresh logged in to: its session ends, nothing restarts
};

// Every wait ends at once; the modules get the last word, also when the send to another one
// fails; then both endpoints close.
void shutDownNetwork(comm::Exchange &exchange, const comm::DeviceTable &table, LastWord word = LastWord::Reboot);

}  // namespace app

// The program's last words on the network, for the window and for --list alike.
#pragma once

#include "comm/device_table.h"
#include "comm/exchange.h"

namespace app {

// Every wait ends at once; every module of the last discovery gets "E" (it restarts), also
// when the send to another one fails; then both endpoints close.
void shutDownNetwork(comm::Exchange &exchange, const comm::DeviceTable &table);

}  // namespace app

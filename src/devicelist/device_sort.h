// The order in which the main window lists the price checkers.
#pragma once

#include "comm/device_table.h"

#include <cstdint>

namespace devicelist {

// Sort key of an address a.b.c.d: d*2^24 + c*2^16 + b*2^8 + a as a signed 32-bit number,
// which is the value inet_addr gives, read on a little-endian machine.
std::int32_t sortKey(const QString &ip);

// Moves larger keys towards row 1, swapping whole rows; rows without an IP never move.
// A swap of two rows with the same IP clears Answered of the row that lands above.
void sortDeviceTable(comm::DeviceTable &table);
// The same order, while a refresh still collects answers: the rows in use in the list's order,
// equal keys in the order found, nothing else changed (the rows' flags are not final yet).
void orderDeviceTable(comm::DeviceTable &table);

}  // namespace devicelist

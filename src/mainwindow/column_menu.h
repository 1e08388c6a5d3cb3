// The list's columns as the window arranges them: the MAC after the price checker's address,
// the router, display mode, status, reached and the module's own columns (name, owner name,
// connection, address source, firmware) hidden at start, and the header's right-click menu that
// shows or hides these ten and shows the MAC as printed on the unit's label. The program keeps no
// settings: what is shown lasts for the run.
#pragma once

#include "comm/device_table.h"

class QTreeView;

namespace mainwindow {

// Arranges the columns of `list`, whose model is a DeviceMarks over DeviceListModel's columns,
// and gives its header the menu; each column's entry is a checkable action named "actColumn" +
// the column's name (actColumnMac, actColumnRouter, actColumnDisplayMode, actColumnStatus,
// actColumnReached, actColumnName, actColumnOwnerName, actColumnConnection,
// actColumnAddressSource, actColumnFirmware), then "actMacOnLabel" for the MAC's form.
void arrangeColumns(QTreeView *list);
// Shows the columns that the rows of `table` call for, each once for the run (the user may
// hide it again): how each row was reached, from the first row found by its address; the
// name, from the first module that has one.
void offerColumns(QTreeView *list, const comm::DeviceTable &table);

}  // namespace mainwindow

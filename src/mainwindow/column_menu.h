// The list's columns as the window arranges them: the MAC after the price checker's address,
// the router, display mode, status and reached columns hidden at start, and the header's
// right-click menu that shows or hides these five. The program keeps no settings: what is shown lasts for
// the run.
#pragma once

class QTreeView;

namespace mainwindow {

// Arranges the columns of `list`, whose model has DeviceListModel's columns, and gives its
// header the menu; each entry is a checkable action named "actColumn" + the column's name
// (actColumnMac, actColumnRouter, actColumnDisplayMode, actColumnStatus, actColumnReached).
void arrangeColumns(QTreeView *list);
// Shows the column that tells how each row was reached, as its menu entry does.
void offerReachedColumn(QTreeView *list);

}  // namespace mainwindow

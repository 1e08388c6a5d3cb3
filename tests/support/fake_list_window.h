// The main window as the dialogs see it (mainwindow::DeviceListWindow), without the window: a
// table the test fills, the row it focuses, and a count of the refreshes asked for. A dialog is
// tested against it alone, apart from the list, its model and its refresh.
#pragma once

#include "comm/device_table.h"
#include "mainwindow/device_list_window.h"

#include <QStringList>
#include <QWidget>

namespace testsupport {

class FakeListWindow : public mainwindow::DeviceListWindow {
public:
    QWidget &dialogParent() override { return parent; }
    const comm::DeviceTable &table() const override { return devices; }
    int focusedRow() const override { return focused; }
    QList<int> selectedRows() const override { return selected; }
    bool listRearranged() const override { return rearranged; }
    void refresh() override { ++refreshes; }
    void tellDone(const QString &sentence) override { told << sentence; }
    mainwindow::ScopedHold busy() override { return mainwindow::ScopedHold(busyHeld); }
    mainwindow::ScopedHold suppressActivationRefresh() override { return mainwindow::ScopedHold(suppressed); }

    QWidget parent;
    comm::DeviceTable devices;
    int focused = 1;
    QList<int> selected;
    QStringList told;  // every sentence tellDone was given
    bool rearranged = false;
    int refreshes = 0;
    bool busyHeld = false;
    bool suppressed = false;
};

}  // namespace testsupport

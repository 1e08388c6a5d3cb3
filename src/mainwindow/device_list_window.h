// What a dialog may use of the main window, and all it may: the device table, the list's
// focused and selected rows, a refresh, a sentence in the status line, and two holds on the
// window.
// The main window implements it; the dialogs know nothing else of the window.
#pragma once

#include "comm/device_table.h"

#include <QList>
#include <QString>

class QWidget;

namespace mainwindow {

// Sets a flag of the window for as long as it lives and then restores what it was before.
class ScopedHold {
public:
    explicit ScopedHold(bool &flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~ScopedHold() { flag_ = before_; }
    ScopedHold(const ScopedHold &) = delete;
    ScopedHold &operator=(const ScopedHold &) = delete;

private:
    bool &flag_;
    const bool before_;
};

class DeviceListWindow {
public:
    virtual ~DeviceListWindow() = default;

    // The window the dialogs belong to.
    virtual QWidget &dialogParent() = 0;
    virtual const comm::DeviceTable &table() const = 0;
    // Device table row of the list's focused item (item k shows row k + 1), or 0 when none.
    virtual int focusedRow() const = 0;
    // Device table rows of the list's selected items (Ctrl and Shift choose several), in table
    // order; empty when none is. The focused item need not be one of them. A refresh keeps
    // both by the price checkers' MACs.
    virtual QList<int> selectedRows() const = 0;
    // True while the list is shown in another order than the table's or narrowed by a find:
    // commands for every listed price checker say that they take the table's order and all.
    virtual bool listRearranged() const = 0;
    // Runs a refresh cycle now, unless the window refuses it (a refresh under way, a hold of
    // busy, the program ending); returns when the list is rebuilt.
    virtual void refresh() = 0;
    // Says in the status line, in a sentence, what a command did; called after the command's
    // refresh has ended. The sentence is painted at once and stays until the next refresh
    // starts or the next sentence is told: a refresh that was already under way when it was
    // told (an activation's) ends without showing its own texts.
    virtual void tellDone(const QString &sentence) = 0;

    // While a dialog talks to the price checkers outside a refresh (a write with the pause
    // after it, the factory return, the mask read of an opening), the window refuses its
    // commands and refreshes, so that two conversations never run through the one exchange.
    [[nodiscard]] virtual ScopedHold busy() = 0;
    // While a dialog is opened, the window's activation does not start a refresh.
    [[nodiscard]] virtual ScopedHold suppressActivationRefresh() = 0;
};

}  // namespace mainwindow

// The main window: the list of price checkers, its commands and the refresh cycle.
#pragma once

#include "comm/exchange.h"
#include "mainwindow/activation_tracker.h"
#include "mainwindow/device_details.h"
#include "mainwindow/refresh_cycle.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace mainwindow {

class ListExport;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(comm::Exchange &exchange, QWidget *parent = nullptr);

    comm::Exchange &exchange() { return exchange_; }
    comm::DeviceTable &table() { return exchange_.table(); }

    // Plugs in the per-device queries; without them the cycle lists what discovery found.
    void setDeviceDetails(DeviceDetails *details) { cycle_->setDeviceDetails(details); }
    // Length of the discovery collection window (tests may shorten it).
    void setCollectionWindowMs(int ms) { cycle_->setCollectionWindowMs(ms); }
    RefreshCycle &refreshCycle() { return *cycle_; }
    // "Copy" and "Save list..." of the list's context menu.
    ListExport &listExport() { return *listExport_; }

    // Creation and activation handler: the first call sets the captions, every later
    // one runs the refresh cycle unless SuppressRefresh holds it back.
    void FormCreate();
    void bPobierzIPClick() { FormCreate(); }
    // Sorts the device table and appends its rows to the list. Rows that share their address
    // with another row carry the exclamation mark, whatever they answered.
    void ListDevices();
    // True while a refresh cycle runs; the window's commands are refused meanwhile.
    bool refreshing() const { return refreshing_; }
    // True while the window's commands and refreshes are refused: during a refresh cycle,
    // while a dialog is busy with the price checkers (DialogBusy) and once the program is
    // ending.
    bool commandsRefused() const;
    // Device table row of the list's focused item (item k shows row k + 1), or 0 when none.
    int focusedRow() const;

    bool SuppressRefresh = false;
    bool CaptionsPending = true;
    // Set by the settings dialog while it talks to the price checkers outside a refresh
    // (a write with the pause after it, the factory return, the mask read of an opening),
    // so that two conversations never run through the one exchange at once.
    bool DialogBusy = false;

    QFrame *Bevel1;
    QTreeWidget *lvIP;
    QPushButton *bPobierzIP;
    QPushButton *bZmienIP;
    QPushButton *Button2;
    QPushButton *bUstaw;
    QPushButton *bUstawWsz;
    QLabel *Image1;
    QLabel *Image2;
    // Under the buttons: what a refresh is doing, then what it found.
    QLabel *StatusLine;

signals:
    // Commands for the dialogs; emitted only while the commands are not refused.
    void changeIPRequested();      // "&Change IP"
    void autoIPRequested();        // "&Auto IP"
    void setRequested();           // "&Set"
    void setAllRequested();        // "S&et all"
    void listDoubleClicked();      // double-click on the list
    // A refresh cycle has ended (also when cut short by closing).
    void refreshFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void setCaptions();
    void runRefreshCycle();
    void finishRefreshCycle();
    void fillList();
    void showType(int row, const QString &text);
    void setCommandsEnabled(bool enabled);
    void defaultButtonPressed();
    void emitUnlessRefused(void (TForm1::*command)());

    comm::Exchange &exchange_;
    RefreshCycle *cycle_;
    ListExport *listExport_;
    ActivationTracker *activation_;
    bool refreshing_ = false;
};

}  // namespace mainwindow

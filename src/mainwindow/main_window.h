// The main window: the list of price checkers, its commands and the refresh cycle.
#pragma once

#include "comm/exchange.h"
#include "common/message_boxes.h"
#include "devicelist/device_details.h"
#include "devicelist/device_list_model.h"
#include "devicelist/device_list_proxy.h"
#include "devicelist/refresh_cycle.h"
#include "mainwindow/activation_tracker.h"
#include "mainwindow/device_list_window.h"

#include <QTimer>
#include <QWidget>

class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QTreeView;

namespace mainwindow {

class DeviceMarks;
class FindBar;
class ListExport;
class MainMenu;
class PacedLabel;
class SelectionByMac;

// Its controls and flags are its own: tests reach the controls by their object names, the
// dialogs reach the window through DeviceListWindow.
class MainWindow : public QWidget, public DeviceListWindow {
    Q_OBJECT
public:
    // Lists the rows of `table`, which its refresh cycle fills through `exchange`; what the
    // refresh tells (a refused log-in) and a list that cannot be saved are shown in `boxes`.
    MainWindow(comm::Exchange &exchange, comm::DeviceTable &table, common::MessageBoxes &boxes,
               QWidget *parent = nullptr);

    comm::Exchange &exchange() { return exchange_; }
    comm::DeviceTable &table() { return table_; }

    // What the dialogs may use.
    QWidget &dialogParent() override { return *this; }
    const comm::DeviceTable &table() const override { return table_; }
    int focusedRow() const override;
    QList<int> selectedRows() const override;
    // The dialogs' refresh: returns once the list is rebuilt (the dialog stays on the screen until
    // then); the window's own commands start one and return at once.
    void refresh() override;
    void tellDone(const QString &sentence) override;
    ScopedHold busy() override { return ScopedHold(dialogBusy_); }
    ScopedHold suppressActivationRefresh() override { return ScopedHold(suppressRefresh_); }
    bool listRearranged() const override { return proxy_->sorted() || proxy_->filtered(); }

    // Plugs in the per-device queries; without them the cycle lists what discovery found.
    void setDeviceDetails(devicelist::DeviceDetails *details) { cycle_->setDeviceDetails(details); }
    // Length of the discovery collection window (tests may shorten it).
    void setCollectionWindowMs(int ms) { cycle_->setCollectionWindowMs(ms); }
    devicelist::RefreshCycle &refreshCycle() { return *cycle_; }
    // "Copy" and "Save list..." of the list's context menu.
    ListExport &listExport() { return *listExport_; }
    // "Apply plan..." (Ctrl+O) of the list's context menu and the File menu.
    QAction *applyPlanAction = nullptr;
    QAction *findByAddressAction = nullptr;  // File: "Find by address..."
    QAction *saveReportAction = nullptr;     // File: "Save report..."
    QAction *identifyAction = nullptr;       // "Identify" (Ctrl+I) of the list's context menu and Edit
    // File, Edit and Help.
    MainMenu *mainMenu = nullptr;
    // The find field above the list (Ctrl+F).
    FindBar *findBar = nullptr;
    // What the list shows, and in which order.
    const devicelist::DeviceListModel &listModel() const { return *model_; }
    const devicelist::DeviceListProxy &listOrder() const { return *proxy_; }
    // The device table row that the list's item `viewIndex` shows, or 0 for none.
    int tableRowOf(const QModelIndex &viewIndex) const;

    // Creation and activation handler: the first call sets the captions, every later
    // one runs the refresh cycle unless suppressRefresh_ holds it back.
    void handleActivation();
    void refreshButtonClicked() { handleActivation(); }
    // Sorts the device table and lists its rows.
    void listDevices();
    // True while a refresh cycle runs; the window's commands are refused meanwhile.
    bool refreshing() const { return refreshing_; }
    // True while the window's commands and refreshes are refused: during a refresh cycle,
    // while a dialog holds it busy and once the program is ending.
    bool commandsRefused() const;
    // Makes the list item of table row `row` the focused and only selected one (when the list
    // has it).
    void focusRow(int row);
    // True until the creation handler has set the captions.
    bool captionsPending() const { return captionsPending_; }

signals:
    // Commands for the dialogs; emitted only while the commands are not refused.
    void changeIpRequested();       // "&Change IP"
    void autoIpRequested();         // "&Auto IP"
    void setRequested();            // "&Set"
    void setAllRequested();         // "S&et all"
    void listDoubleClicked();       // double-click on the list
    void findByAddressRequested();  // "Find by address..." of the File menu
    void applyPlanRequested();      // "Apply plan..." (Ctrl+O) of the list's context menu and File
    void saveReportRequested();     // "Save report..." of the File menu
    void identifyRequested();       // "Identify" (Ctrl+I): the focused price checker's lights blink
    // A refresh cycle has ended (also when cut short by closing).
    void refreshFinished();
    // The user closes the window: the program ends its conversations before it goes.
    void closing();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ListExport;  // reads the list's selection

    void buildControls();
    // The window's smallest size is the classic window's; its default size is as wide as the
    // list's default columns need to show their texts whole. The list, its frame, the buttons
    // and the status line follow the size (main_window_layout.cpp).
    QSize smallestSize() const;
    QSize defaultSize() const;
    int aboveList() const;
    void setDefaultSize();
    void placeControls();
    // The find (main_window_find.cpp): narrows the list, keeps a shown item focused, and makes
    // room for the bar.
    void buildFindBar();
    void findTextChanged(const QString &text);
    void findBarShownOrHidden();
    void showFindCount();
    // Says in the status line that the find matches nothing, and gives the line back when it
    // matches again or is cleared.
    void showFindStatus();
    int grownForFindBar_ = 0;
    void addApplyPlanAction();
    void addFileActions();
    void addIdentifyAction();  // main_window_identify.cpp
    void setCaptions();
    void runRefreshCycle();
    void refreshCycleEnded(bool completed);
    // After a refresh whose list lacks the focused price checker: the first item still selected
    // takes the focus, else the first item, selected.
    void focusFirstUnlessKept();
    void finishRefreshCycle();
    void showList();
    void showFoundSoFar();
    // The status line: what a refresh says (left alone once a command told what it did), and
    // the window's own texts.
    void showRefreshStatus(const QString &text, bool now);
    void showStatus(const QString &text, bool now);
    void setCommandsEnabled(bool enabled);
    void defaultButtonPressed();
    void emitUnlessRefused(void (MainWindow::*command)());

    bool suppressRefresh_ = false;
    bool captionsPending_ = true;
    bool dialogBusy_ = false;

    QFrame *listFrame;
    QTreeView *deviceList;
    QPushButton *refreshButton;
    QPushButton *changeIpButton;
    QPushButton *autoIpButton;
    QPushButton *setButton;
    QPushButton *setAllButton;
    QLabel *noAnswerImage;
    QLabel *badSettingsImage;
    // Under the buttons: what a refresh is doing, then what it found.
    QLabel *statusLine;
    PacedLabel *statusText_;
    QString statusNormal_;           // the line's text apart from the find's
    bool findStatusShown_ = false;   // the line says that the find matches nothing
    bool toldSinceRefresh_ = false;  // a command's sentence is shown since the last refresh began

    common::MessageBoxes &boxes_;
    comm::Exchange &exchange_;
    comm::DeviceTable &table_;
    devicelist::RefreshCycle *cycle_;
    comm::Task<bool> refreshTask_;  // the refresh under way (or the last one)
    QStringList refreshNotices_;    // what the refresh under way has to tell
    QTimer listPause_;              // the list rebuilt at most this often while a refresh finds
    bool listPending_ = false;      // found since the list was last rebuilt
    devicelist::DeviceListModel *model_;
    devicelist::DeviceListProxy *proxy_;
    DeviceMarks *marks_;
    SelectionByMac *selection_;
    ListExport *listExport_;
    ActivationTracker *activation_;
    bool refreshing_ = false;
};

}  // namespace mainwindow

// Main window controls, captions, the refresh cycle and the list fill.
#include "mainwindow/main_window.h"

#include "devicelist/device_sort.h"
#include "devicelist/refresh_progress.h"
#include "mainwindow/column_menu.h"
#include "mainwindow/column_widths.h"
#include "mainwindow/device_marks.h"
#include "mainwindow/find_bar.h"
#include "mainwindow/list_export.h"
#include "mainwindow/main_menu.h"
#include "mainwindow/paced_label.h"
#include "mainwindow/selection_by_mac.h"
#include "mainwindow/status_icons.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace mainwindow {
namespace {

// The status line's progress is painted at most this often.
constexpr int StatusLinePaintMs = 100;

QPushButton *commandButton(QWidget *parent, const char *name) {
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

MainWindow::MainWindow(comm::Exchange &exchange, comm::DeviceTable &table, common::MessageBoxes &boxes, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      boxes_(boxes), exchange_(exchange), table_(table), cycle_(new devicelist::RefreshCycle(exchange, table, this)),
      model_(new devicelist::DeviceListModel(table, this)), proxy_(new devicelist::DeviceListProxy(model_, this)) {
    setObjectName(QStringLiteral("mainWindow"));
    buildControls();
    listExport_ = new ListExport(*this, boxes);
    addApplyPlanAction();
    addFileActions();
    addIdentifyAction();
    MenuCommands commands;
    commands.findByAddress = findByAddressAction;
    commands.applyPlan = applyPlanAction;
    commands.saveList = listExport_->saveAction;
    commands.saveReport = saveReportAction;
    commands.copy = listExport_->copyAction;
    commands.identify = identifyAction;
    buildFindBar();
    commands.find = findBar->findAction;
    mainMenu = new MainMenu(*this, commands, boxes);
    setDefaultSize();
    connect(cycle_, &devicelist::RefreshCycle::sorted, this, &MainWindow::showList);
    // Each price checker is listed as soon as it answers, and its details fill in as they come.
    // A shop of hundreds answers within milliseconds: the list is rebuilt at most every
    // StatusLinePaintMs meanwhile, not once for every answer.
    listPause_.setSingleShot(true);
    listPause_.setInterval(StatusLinePaintMs);
    connect(&listPause_, &QTimer::timeout, this, [this] {
        if (!refreshing_ || !listPending_) return;
        showFoundSoFar();
        listPause_.start();
    });
    connect(cycle_, &devicelist::RefreshCycle::found, this, [this] {
        listPending_ = true;
        if (listPause_.isActive()) return;
        showFoundSoFar();
        listPause_.start();
    });
    connect(cycle_, &devicelist::RefreshCycle::rowChanged, model_, &devicelist::DeviceListModel::rowChanged);
    connect(cycle_, &devicelist::RefreshCycle::typeFound, model_, &devicelist::DeviceListModel::typeChanged);
    // Many modules are asked at once: what they tell is shown once the refresh is over, each
    // text once, not as boxes in the middle of the work.
    connect(cycle_, &devicelist::RefreshCycle::notice, this, [this](const QString &text) {
        if (!refreshNotices_.contains(text)) refreshNotices_ << text;
    });
    connect(cycle_, &devicelist::RefreshCycle::searching, statusLine,
            [this] { showRefreshStatus(devicelist::searchingText(), true); });
    connect(cycle_, &devicelist::RefreshCycle::progress, statusLine,
            [this](int done, int count) { showRefreshStatus(devicelist::askingText(done, count), false); });
    activation_ = new ActivationTracker(this);
    connect(activation_, &ActivationTracker::activated, this, &MainWindow::handleActivation);
    connect(&exchange_, &comm::Exchange::discoveryReplyReceived, this, [this] { deviceList->setEnabled(false); });
    handleActivation();  // the creation event: captions only
}

void MainWindow::buildControls() {
    QFont windowFont = font();
    windowFont.setPixelSize(11);
    setFont(windowFont);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    listFrame = new QFrame(this);
    listFrame->setObjectName(QStringLiteral("listFrame"));
    listFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);

    deviceList = new QTreeView(this);
    deviceList->setObjectName(QStringLiteral("deviceList"));
    marks_ = new DeviceMarks(proxy_, deviceList);
    deviceList->setModel(marks_);
    // Every row as high as a marked one, whichever row comes first.
    deviceList->setItemDelegate(new MarkedRowsDelegate(deviceList));
    deviceList->setRootIsDecorated(false);
    deviceList->setUniformRowHeights(true);
    deviceList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Ctrl and Shift choose several price checkers; the focused one is the one "&Set",
    // "&Change IP" and a double-click act on.
    deviceList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    deviceList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    deviceList->setIconSize(QSize(16, 16));
    deviceList->header()->setSectionsMovable(false);
    deviceList->header()->setStretchLastSection(false);
    arrangeColumns(deviceList);
    // The program's own order until a header is clicked; a click sorts by its column, the
    // second reverses, the third gives the program's order back.
    deviceList->header()->setSortIndicatorClearable(true);
    deviceList->header()->setSortIndicator(-1, Qt::AscendingOrder);
    deviceList->setSortingEnabled(true);
    sizeDefaultColumns(*deviceList);
    // The choice follows its price checkers through every rebuild of the list.
    selection_ = new SelectionByMac(
        *deviceList->selectionModel(),
        [this](const QModelIndex &item) {
            const int row = tableRowOf(item);
            return row > 0 ? table_.row(row).mac : QString();
        },
        [this](const QString &mac) {
            const int row = table_.rowOf(mac);
            return row > 0 ? marks_->index(proxy_->rowOfTableRow(row), 0) : QModelIndex();
        });
    connect(deviceList, &QTreeView::doubleClicked, this, [this] { emitUnlessRefused(&MainWindow::listDoubleClicked); });
    // The list repaints on every change of selection.
    connect(deviceList->selectionModel(), &QItemSelectionModel::selectionChanged, deviceList->viewport(),
            qOverload<>(&QWidget::update));

    refreshButton = commandButton(this, "refreshButton");
    QFont refreshFont = windowFont;
    refreshFont.setPixelSize(12);
    refreshButton->setFont(refreshFont);
    changeIpButton = commandButton(this, "changeIpButton");
    autoIpButton = commandButton(this, "autoIpButton");
    setButton = commandButton(this, "setButton");
    setAllButton = commandButton(this, "setAllButton");
    connect(refreshButton, &QPushButton::clicked, this, &MainWindow::refreshButtonClicked);
    connect(changeIpButton, &QPushButton::clicked, this, [this] { emitUnlessRefused(&MainWindow::changeIpRequested); });
    connect(autoIpButton, &QPushButton::clicked, this, [this] { emitUnlessRefused(&MainWindow::autoIpRequested); });
    connect(setButton, &QPushButton::clicked, this, [this] { emitUnlessRefused(&MainWindow::setRequested); });
    connect(setAllButton, &QPushButton::clicked, this, [this] { emitUnlessRefused(&MainWindow::setAllRequested); });

    setTabOrder(refreshButton, setButton);
    setTabOrder(setButton, setAllButton);
    setTabOrder(setAllButton, deviceList);
    setTabOrder(deviceList, changeIpButton);
    setTabOrder(changeIpButton, autoIpButton);

    // "&Refresh" is the window's default button: Enter runs it unless another button has the focus.
    for (int key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, &MainWindow::defaultButtonPressed);

    noAnswerImage = new QLabel(this);
    noAnswerImage->setObjectName(QStringLiteral("noAnswerImage"));
    noAnswerImage->setPixmap(noAnswerPicture());
    noAnswerImage->hide();
    badSettingsImage = new QLabel(this);
    badSettingsImage->setObjectName(QStringLiteral("badSettingsImage"));
    badSettingsImage->setPixmap(badSettingsPicture());
    badSettingsImage->hide();

    statusLine = new QLabel(this);
    statusLine->setObjectName(QStringLiteral("statusLine"));
    statusLine->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusLine->setIndent(4);
    statusText_ = new PacedLabel(statusLine, StatusLinePaintMs);
}

void MainWindow::setCaptions() {
    setWindowTitle(QString(25, QLatin1Char(' ')) +
                   tr("Price Checker's configuration (ver.%1)").arg(QStringLiteral(PCC_TITLE_VERSION)));
    refreshButton->setText(tr("&Refresh"));
    changeIpButton->setText(tr("&Change IP"));
    autoIpButton->setText(tr("&Auto IP"));
    setButton->setText(tr("&Set"));
    setAllButton->setText(tr("S&et all"));
}

// While captions are pending, an activation only sets them and returns. The constructor's own call
// uses up that turn, so creating the window does not start a refresh, but the next activation does
// unless it is suppressed.
void MainWindow::handleActivation() {
    if (captionsPending_) {
        setCaptions();
        captionsPending_ = false;
        return;
    }
    if (suppressRefresh_) return;
    runRefreshCycle();
}

void MainWindow::refresh() {
    handleActivation();
    if (!refreshing_) return;
    QEventLoop loop;
    connect(this, &MainWindow::refreshFinished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Without a window manager the window may never be activated: being shown counts as
    // the first activation once the event loop runs.
    QTimer::singleShot(0, activation_, &ActivationTracker::firstShown);
}

void MainWindow::closeEvent(QCloseEvent *event) {
    // Any wait of a refresh under way must end at once: the program's shutdown does it.
    emit closing();
    event->accept();
}

void MainWindow::addFileActions() {
    // The search by address: in the File menu only, apart from the list's own find (Ctrl+F).
    findByAddressAction = new QAction(tr("Find by address..."), this);
    findByAddressAction->setObjectName(QStringLiteral("actFindByAddress"));
    connect(findByAddressAction, &QAction::triggered, this,
            [this] { emitUnlessRefused(&MainWindow::findByAddressRequested); });
    saveReportAction = new QAction(tr("Save report..."), this);
    saveReportAction->setObjectName(QStringLiteral("actSaveReport"));
    connect(saveReportAction, &QAction::triggered, this,
            [this] { emitUnlessRefused(&MainWindow::saveReportRequested); });
}

void MainWindow::addApplyPlanAction() {
    // Beside "Copy" and "Save list..." in the list's context menu and the File menu; Ctrl+O
    // anywhere in the window.
    applyPlanAction = new QAction(tr("Apply plan..."), deviceList);
    applyPlanAction->setObjectName(QStringLiteral("actApplyPlan"));
    applyPlanAction->setShortcut(QKeySequence::Open);
    deviceList->addAction(applyPlanAction);
    connect(applyPlanAction, &QAction::triggered, this, [this] { emitUnlessRefused(&MainWindow::applyPlanRequested); });
}

// This is the one test for both commands and refreshes: a cycle is running, a dialog holds the
// exchange, or the exchange is closing.
bool MainWindow::commandsRefused() const { return refreshing_ || dialogBusy_ || exchange_.isClosing(); }

void MainWindow::emitUnlessRefused(void (MainWindow::*command)()) {
    // The test is made at the moment of the click. Disabled buttons alone would not do, since a
    // double click on the list and the plan action also come through here.
    if (commandsRefused()) return;
    // The argument points to a signal of this class; calling it through the pointer emits it.
    emit(this->*command)();
}

void MainWindow::defaultButtonPressed() {
    // Enter clicks the focused button if it is one other than Refresh. With the focus on the list
    // or on Refresh itself, it falls through to Refresh.
    if (auto *focused = qobject_cast<QPushButton *>(focusWidget()); focused && focused != refreshButton) {
        focused->animateClick();
        return;
    }
    // During a cycle the button is disabled, so Enter does nothing then.
    if (refreshButton->isEnabled()) refreshButton->animateClick();
}

void MainWindow::setCommandsEnabled(bool enabled) {
    for (QPushButton *button : {refreshButton, changeIpButton, autoIpButton, setButton, setAllButton})
        button->setEnabled(enabled);
}

int MainWindow::tableRowOf(const QModelIndex &viewIndex) const {
    // Through the order's proxy: a row of the view is no row number of the table.
    return viewIndex.isValid() ? proxy_->tableRow(marks_->mapToSource(viewIndex).row()) : 0;
}

int MainWindow::focusedRow() const { return tableRowOf(deviceList->currentIndex()); }

QList<int> MainWindow::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex &item : deviceList->selectionModel()->selectedRows())
        if (const int row = tableRowOf(item); row > 0 && !rows.contains(row)) rows << row;
    std::sort(rows.begin(), rows.end());
    return rows;
}

void MainWindow::tellDone(const QString &sentence) {
    toldSinceRefresh_ = true;
    showStatus(sentence, true);
}

void MainWindow::showRefreshStatus(const QString &text, bool now) {
    if (!toldSinceRefresh_) showStatus(text, now);
}

void MainWindow::showStatus(const QString &text, bool now) {
    statusNormal_ = text;
    findStatusShown_ = false;
    if (now)
        statusText_->setTextNow(text);
    else
        statusText_->setText(text);
}

void MainWindow::focusRow(int row) {
    // The device a command is about to act on is shown, even if the find hid it.
    if (proxy_->rowOfTableRow(row) < 0 && proxy_->filtered()) findBar->close();
    const QModelIndex index = marks_->index(proxy_->rowOfTableRow(row), 0);
    if (!index.isValid()) return;
    deviceList->selectionModel()->setCurrentIndex(index,
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void MainWindow::runRefreshCycle() {
    if (commandsRefused()) return;
    refreshing_ = true;
    setCommandsEnabled(false);
    setCursor(Qt::WaitCursor);
    deviceList->setEnabled(false);
    refreshNotices_.clear();
    toldSinceRefresh_ = false;

    // The cycle's discovery empties the table; the list goes with it. The cycle's signals show
    // each price checker as it is found and its details as they come; what was chosen comes
    // back with its price checker.
    selection_->setMoreRowsToCome(true);
    model_->clear();
    refreshTask_ = cycle_->run();
    refreshTask_.start([this] { refreshCycleEnded(refreshTask_.result()); });
}

void MainWindow::refreshCycleEnded(bool completed) {
    // The price checkers chosen and not found again are no longer chosen.
    selection_->setMoreRowsToCome(false);
    // Cut short by closing: the program is ending and tells nothing more.
    if (!completed) refreshNotices_.clear();
    if (!completed) return finishRefreshCycle();
    focusFirstUnlessKept();
    deviceList->setEnabled(true);
    deviceList->setFocus();
    deviceList->viewport()->update();
    QList<devicelist::DeviceStatus> found;
    int notReachingServer = 0;
    for (const devicelist::ListedDevice &device : model_->devices()) {
        found << device.status;
        if (device.connection == comm::Connection::Arp) ++notReachingServer;
    }
    showRefreshStatus(devicelist::foundText(found, notReachingServer), true);
    finishRefreshCycle();
}

void MainWindow::focusFirstUnlessKept() {
    QItemSelectionModel *selection = deviceList->selectionModel();
    if (selection->currentIndex().isValid() || marks_->rowCount() == 0) return;
    // The focused price checker is gone: the first one still selected takes the focus, else
    // the first item.
    QModelIndexList selected = selection->selectedRows();
    std::sort(selected.begin(), selected.end());
    if (!selected.isEmpty()) return selection->setCurrentIndex(selected.first(), QItemSelectionModel::NoUpdate);
    selection->setCurrentIndex(marks_->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void MainWindow::finishRefreshCycle() {
    // The arrow comes back after every cycle, whatever the modules answered.
    setCursor(Qt::ArrowCursor);
    setCommandsEnabled(true);
    refreshing_ = false;
    showFindStatus();
    const QStringList notices = std::exchange(refreshNotices_, {});
    for (const QString &text : notices) boxes_.information(text);
    emit refreshFinished();
}

void MainWindow::listDevices() {
    devicelist::sortDeviceTable(table());
    showList();
}

void MainWindow::showFoundSoFar() {
    listPending_ = false;
    model_->showTable();
}

void MainWindow::showList() {
    listPending_ = false;
    model_->showTable();
    if (model_->rowCount() > 0) deviceList->setEnabled(true);
    using devicelist::DeviceListModel;
    // The first row found by its address shows how each row was reached, the first module with
    // a name the names, once for the run: the user may hide the columns again.
    offerColumns(deviceList, table());
    for (int column = 0; column < DeviceListModel::ColumnCount; ++column)
        if (column != DeviceListModel::TypeColumn) deviceList->resizeColumnToContents(column);
}

}  // namespace mainwindow

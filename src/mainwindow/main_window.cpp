// Main window controls, captions, the refresh cycle and the list fill.
#include "mainwindow/main_window.h"

#include "mainwindow/device_sort.h"
#include "mainwindow/list_export.h"
#include "mainwindow/paced_label.h"
#include "mainwindow/refresh_progress.h"
#include "mainwindow/status_icons.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidget>

namespace mainwindow {
namespace {

constexpr int TypeColumn = 2;
// The status line under the buttons; the window is taller by its height and nothing else moves.
constexpr int StatusLineHeight = 20;
// The status line's progress is painted at most this often.
constexpr int StatusLinePaintMs = 100;
enum SmallImage { NoImage = -1, NoAnswerImage = 0, BadSettingsImage = 1 };

QPushButton *commandButton(QWidget *parent, const char *name, int x, int y) {
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, y, 97, 33);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TForm1::TForm1(comm::Exchange &exchange, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      exchange_(exchange), cycle_(new RefreshCycle(exchange, this)) {
    setObjectName(QStringLiteral("Form1"));
    buildControls();
    listExport_ = new ListExport(*this);
    connect(cycle_, &RefreshCycle::sorted, this, &TForm1::fillList);
    connect(cycle_, &RefreshCycle::typeFound, this, &TForm1::showType);
    connect(cycle_, &RefreshCycle::searching, StatusLine, [this] { statusText_->setTextNow(searchingText()); });
    connect(cycle_, &RefreshCycle::asking, StatusLine,
            [this](int row, int count) { statusText_->setText(askingText(table().row(row).IP, row, count)); });
    activation_ = new ActivationTracker(this);
    connect(activation_, &ActivationTracker::activated, this, &TForm1::FormCreate);
    connect(&exchange_, &comm::Exchange::discoveryReplyReceived, this, [this] { lvIP->setEnabled(false); });
    FormCreate();  // the creation event: captions only
}

void TForm1::buildControls() {
    // The client area of a 513 x 281 window with a standard frame, and the status line.
    setFixedSize(505, 254 + StatusLineHeight);
    QFont windowFont = font();
    windowFont.setPixelSize(11);
    setFont(windowFont);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(513 / 2, (281 + StatusLineHeight) / 2));

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(0, 8, 505, 225);

    lvIP = new QTreeWidget(this);
    lvIP->setObjectName(QStringLiteral("lvIP"));
    lvIP->setGeometry(5, 16, 380, 209);
    lvIP->setColumnCount(3);
    lvIP->setRootIsDecorated(false);
    lvIP->setUniformRowHeights(true);
    lvIP->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvIP->setSelectionMode(QAbstractItemView::SingleSelection);
    lvIP->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvIP->setIconSize(QSize(16, 16));
    lvIP->header()->setSectionsMovable(false);
    lvIP->header()->setStretchLastSection(false);
    lvIP->setColumnWidth(0, 100);
    lvIP->setColumnWidth(1, 100);
    lvIP->setColumnWidth(TypeColumn, 170);
    connect(lvIP, &QTreeWidget::itemDoubleClicked, this, [this] { emitUnlessRefused(&TForm1::listDoubleClicked); });
    // lvIPSelectItem: repaint the list on every change of selection.
    connect(lvIP, &QTreeWidget::itemSelectionChanged, lvIP->viewport(), qOverload<>(&QWidget::update));

    bPobierzIP = commandButton(this, "bPobierzIP", 397, 24);
    QFont refreshFont = windowFont;
    refreshFont.setPixelSize(12);
    bPobierzIP->setFont(refreshFont);
    bZmienIP = commandButton(this, "bZmienIP", 397, 64);
    Button2 = commandButton(this, "Button2", 397, 104);
    bUstaw = commandButton(this, "bUstaw", 397, 144);
    bUstawWsz = commandButton(this, "bUstawWsz", 397, 184);
    connect(bPobierzIP, &QPushButton::clicked, this, &TForm1::bPobierzIPClick);
    connect(bZmienIP, &QPushButton::clicked, this, [this] { emitUnlessRefused(&TForm1::changeIPRequested); });
    connect(Button2, &QPushButton::clicked, this, [this] { emitUnlessRefused(&TForm1::autoIPRequested); });
    connect(bUstaw, &QPushButton::clicked, this, [this] { emitUnlessRefused(&TForm1::setRequested); });
    connect(bUstawWsz, &QPushButton::clicked, this, [this] { emitUnlessRefused(&TForm1::setAllRequested); });

    setTabOrder(bPobierzIP, bUstaw);
    setTabOrder(bUstaw, bUstawWsz);
    setTabOrder(bUstawWsz, lvIP);
    setTabOrder(lvIP, bZmienIP);
    setTabOrder(bZmienIP, Button2);

    // "&Refresh" is the window's default button: Enter runs it unless another button has the focus.
    for (int key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, &TForm1::defaultButtonPressed);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(357, 176, 36, 33);
    Image1->setPixmap(noAnswerPicture());
    Image1->hide();
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(397, 176, 36, 33);
    Image2->setPixmap(badSettingsPicture());
    Image2->hide();

    StatusLine = new QLabel(this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    StatusLine->setGeometry(0, 254, 505, StatusLineHeight);
    StatusLine->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusLine->setIndent(4);
    statusText_ = new PacedLabel(StatusLine, StatusLinePaintMs);
}

void TForm1::setCaptions() {
    setWindowTitle(QStringLiteral("                         Price Checker's configuration (ver.2.40)"));
    bPobierzIP->setText(QStringLiteral("&Refresh"));
    bZmienIP->setText(QStringLiteral("&Change IP"));
    Button2->setText(QStringLiteral("&Auto IP"));
    bUstaw->setText(QStringLiteral("&Set"));
    bUstawWsz->setText(QStringLiteral("S&et all"));
    lvIP->setHeaderLabels(
        {QStringLiteral("Price Checker's IP"), QStringLiteral("Server's IP"), QStringLiteral("Price Checker's type")});
}

void TForm1::FormCreate() {
    if (CaptionsPending) {
        setCaptions();
        CaptionsPending = false;
        return;
    }
    if (SuppressRefresh) return;
    runRefreshCycle();
}

void TForm1::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Without a window manager the window may never be activated: being shown counts as
    // the first activation once the event loop runs.
    QTimer::singleShot(0, activation_, &ActivationTracker::firstShown);
}

void TForm1::closeEvent(QCloseEvent *event) {
    // FormClose: every device found gets "E", both endpoints close, and any wait of a
    // refresh under way ends at once.
    exchange_.FormClose();
    event->accept();
}

bool TForm1::commandsRefused() const { return refreshing_ || DialogBusy || exchange_.isClosing(); }

void TForm1::emitUnlessRefused(void (TForm1::*command)()) {
    if (commandsRefused()) return;
    emit(this->*command)();
}

void TForm1::defaultButtonPressed() {
    if (auto *focused = qobject_cast<QPushButton *>(focusWidget()); focused && focused != bPobierzIP) {
        focused->animateClick();
        return;
    }
    if (bPobierzIP->isEnabled()) bPobierzIP->animateClick();
}

void TForm1::setCommandsEnabled(bool enabled) {
    for (QPushButton *button : {bPobierzIP, bZmienIP, Button2, bUstaw, bUstawWsz}) button->setEnabled(enabled);
}

int TForm1::focusedRow() const {
    QTreeWidgetItem *item = lvIP->currentItem();
    return item ? lvIP->indexOfTopLevelItem(item) + 1 : 0;
}

void TForm1::focusItem(int row) {
    QTreeWidgetItem *item = lvIP->topLevelItem(row - 1);
    if (!item) return;
    lvIP->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    item->setSelected(true);
}

void TForm1::openChangeIP(int row) {
    if (row != focusedRow()) focusItem(row);
    bZmienIP->click();
}

void TForm1::openSet(int row) {
    focusItem(row);
    bUstaw->click();
}

void TForm1::runRefreshCycle() {
    if (commandsRefused()) return;
    refreshing_ = true;
    setCommandsEnabled(false);
    setCursor(Qt::WaitCursor);
    lvIP->setEnabled(false);

    // The cycle's discovery empties the table; the list goes with it. The cycle's signals fill
    // the list after the sort and write the types into it.
    lvIP->clear();
    if (!cycle_->run()) return finishRefreshCycle();

    lvIP->setEnabled(true);
    lvIP->setFocus();
    if (lvIP->topLevelItemCount() > 0) {
        lvIP->setCurrentItem(lvIP->topLevelItem(0));
        lvIP->topLevelItem(0)->setSelected(true);
    }
    lvIP->viewport()->update();
    QList<DeviceStatus> found;
    for (int k = 0; k < lvIP->topLevelItemCount(); ++k) found << deviceStatus(table(), k + 1);
    statusText_->setTextNow(foundText(found));
    finishRefreshCycle();
}

void TForm1::finishRefreshCycle() {
    // The arrow comes back after every cycle, whatever the modules answered.
    setCursor(Qt::ArrowCursor);
    setCommandsEnabled(true);
    refreshing_ = false;
    emit refreshFinished();
}

void TForm1::ListDevices() {
    sortDeviceTable(table());
    fillList();
}

void TForm1::fillList() {
    const QIcon images[] = {QIcon(noAnswerPicture()), QIcon(badSettingsPicture())};
    for (int j = 1; j <= comm::DeviceTable::Rows; ++j) {
        const comm::NumerIP &row = table().row(j);
        if (!row.inUse()) continue;
        auto *item = new QTreeWidgetItem({row.IP, row.ServerIP, RefreshCycle::initialTypeText(table(), j)});
        // Two modules at one address: what is sent there reaches either of them, so both are
        // marked like a module that did not answer until one of them has a new address.
        int image = NoAnswerImage;
        if (!table().addressShared(j)) {
            if (row.BadSettings)
                image = BadSettingsImage;
            else if (row.Answered)
                image = NoImage;
        }
        if (image != NoImage) item->setIcon(0, images[image]);
        lvIP->addTopLevelItem(item);
        lvIP->setEnabled(true);
    }
    lvIP->resizeColumnToContents(0);
    lvIP->resizeColumnToContents(1);
}

void TForm1::showType(int row, const QString &text) {
    // List item j - 1 shows row j.
    if (QTreeWidgetItem *item = lvIP->topLevelItem(row - 1)) item->setText(TypeColumn, text);
}

}  // namespace mainwindow

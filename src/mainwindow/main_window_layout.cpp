// Where the main window's controls sit. At the default size, which is also the smallest, every
// control has the place of the classic fixed window (505 x 254 client area with the status line
// under it); what the window gains goes to the list and its frame, the buttons keep to the
// list's right in their order and the status line spans the bottom.
#include "mainwindow/main_window.h"

#include "mainwindow/main_menu.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTreeView>

namespace mainwindow {
namespace {

constexpr int ClassicWidth = 505;
constexpr int ClassicHeight = 254;  // to the top of the status line
constexpr int StatusLineHeight = 20;
// The classic window's outer size, by which it was centred on the desktop.
constexpr QSize ClassicOuterSize(513, 281);

}  // namespace

QSize MainWindow::defaultSize() const { return {ClassicWidth, aboveList() + ClassicHeight + StatusLineHeight}; }

// The menu bar's height (and the find bar's, when it is shown) lies above the classic window.
int MainWindow::aboveList() const { return mainMenu ? mainMenu->sizeHint().height() : 0; }

void MainWindow::setDefaultSize() {
    setMinimumSize(defaultSize());
    resize(defaultSize());
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize outer = ClassicOuterSize + QSize(0, defaultSize().height() - ClassicHeight);
        move(screen->availableGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2));
    }
    placeControls();
}

void MainWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    placeControls();
}

void MainWindow::placeControls() {
    const int top = aboveList();
    if (mainMenu) mainMenu->setGeometry(0, 0, width(), mainMenu->sizeHint().height());
    // What the window has beyond its default size; never less than nothing.
    const int wider = qMax(0, width() - ClassicWidth);
    const int taller = qMax(0, height() - defaultSize().height());
    listFrame->setGeometry(0, top + 8, ClassicWidth + wider, 225 + taller);
    deviceList->setGeometry(5, top + 16, 380 + wider, 209 + taller);
    int y = top + 24;
    for (QPushButton *button : {refreshButton, changeIpButton, autoIpButton, setButton, setAllButton}) {
        button->setGeometry(397 + wider, y, 97, 33);
        y += 40;
    }
    noAnswerImage->setGeometry(357 + wider, top + 176, 36, 33);
    badSettingsImage->setGeometry(397 + wider, top + 176, 36, 33);
    statusLine->setGeometry(0, top + ClassicHeight + taller, ClassicWidth + wider, StatusLineHeight);
}

}  // namespace mainwindow

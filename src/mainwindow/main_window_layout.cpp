// Where the main window's controls sit. At the smallest size every control has the place of the
// classic fixed window (505 x 254 client area with the status line under it); what the window
// gains goes to the list and its frame, the buttons keep to the list's right in their order and
// the status line spans the bottom. The default size is wider by what the list's default
// columns need beyond the classic list's width.
#include "mainwindow/main_window.h"

#include "mainwindow/column_widths.h"
#include "mainwindow/find_bar.h"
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
constexpr int ClassicListWidth = 380;
constexpr int ClassicHeight = 254;  // to the top of the status line
constexpr int StatusLineHeight = 20;
// The classic window's outer size, by which it was centred on the desktop.
constexpr QSize ClassicOuterSize(513, 281);

}  // namespace

int menuHeight(const QWidget *menu) { return menu ? menu->sizeHint().height() : 0; }
// The find bar, when shown, and the room above it.
int findBarHeight(const QWidget *bar) { return bar && !bar->isHidden() ? bar->sizeHint().height() + 6 : 0; }

QSize MainWindow::smallestSize() const {
    return {ClassicWidth, menuHeight(mainMenu) + ClassicHeight + StatusLineHeight};
}

QSize MainWindow::defaultSize() const {
    return smallestSize() + QSize(qMax(0, defaultColumnsListWidth(*deviceList) - ClassicListWidth), 0);
}

// The menu bar lies above the classic window, and the find bar when it is shown.
int MainWindow::aboveList() const { return menuHeight(mainMenu) + findBarHeight(findBar); }

void MainWindow::findBarShownOrHidden() {
    // The bar takes its room from the list; at the smallest size the window grows by it,
    // and gives the room back when the bar goes.
    const int bar = findBarHeight(findBar);
    const QSize least = smallestSize() + QSize(0, bar);
    const int grown = bar > 0 ? qMax(0, least.height() - height()) : 0;
    setMinimumSize(least);  // grows the window when it is smaller
    if (bar == 0 && grownForFindBar_ > 0 && !isMaximized()) resize(width(), height() - grownForFindBar_);
    grownForFindBar_ = grown;
    placeControls();
}

void MainWindow::setDefaultSize() {
    setMinimumSize(smallestSize());
    resize(defaultSize());
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize outer = ClassicOuterSize + defaultSize() - QSize(ClassicWidth, ClassicHeight);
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
    if (mainMenu) mainMenu->setGeometry(0, 0, width(), menuHeight(mainMenu));
    // What the window has beyond its default size and the find bar; never less than nothing.
    const int wider = qMax(0, width() - ClassicWidth);
    const int taller = qMax(0, height() - smallestSize().height() - findBarHeight(findBar));
    if (findBar)
        findBar->setGeometry(5, menuHeight(mainMenu) + 6, ClassicListWidth + wider, findBar->sizeHint().height());
    listFrame->setGeometry(0, top + 8, ClassicWidth + wider, 225 + taller);
    deviceList->setGeometry(5, top + 16, ClassicListWidth + wider, 209 + taller);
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

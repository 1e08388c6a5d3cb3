// The main window's find: the bar's text narrows the list through the order's proxy; when it
// matches nothing, the status line says so.
#include "mainwindow/main_window.h"

#include "mainwindow/device_marks.h"
#include "mainwindow/find_bar.h"
#include "mainwindow/paced_label.h"

#include <QItemSelectionModel>
#include <QTreeView>

namespace mainwindow {

void MainWindow::buildFindBar() {
    findBar = new FindBar(*this);
    connect(findBar, &FindBar::findTextChanged, this, &MainWindow::findTextChanged);
    connect(findBar, &FindBar::shownOrHidden, this, &MainWindow::findBarShownOrHidden);
    connect(findBar, &FindBar::shownOrHidden, this, [this] {
        if (findBar->isHidden()) deviceList->setFocus();
    });
    connect(proxy_, &QAbstractItemModel::modelReset, this, &MainWindow::showFindCount);
    connect(proxy_, &QAbstractItemModel::layoutChanged, this, &MainWindow::showFindCount);
    connect(proxy_, &QAbstractItemModel::rowsInserted, this, &MainWindow::showFindCount);
    connect(proxy_, &QAbstractItemModel::rowsRemoved, this, &MainWindow::showFindCount);
}

void MainWindow::findTextChanged(const QString &text) {
    proxy_->setFindText(text);
    // A command needs a focused item: when the find hid it, the first one shown takes it.
    if (!deviceList->currentIndex().isValid() && marks_->rowCount() > 0)
        deviceList->selectionModel()->setCurrentIndex(marks_->index(0, 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    showFindCount();
}

void MainWindow::showFindCount() {
    findBar->setCount(proxy_->rowCount(), model_->rowCount());
    showFindStatus();
}

void MainWindow::showFindStatus() {
    // While a refresh lists the price checkers, the line tells how far it is.
    if (proxy_->filtered() && proxy_->rowCount() == 0 && !refreshing_) {
        statusText_->setTextNow(tr("No price checker matches \"%1\"").arg(proxy_->findText()));
        findStatusShown_ = true;
    } else if (findStatusShown_) {
        findStatusShown_ = false;
        statusText_->setTextNow(statusNormal_);
    }
}

}  // namespace mainwindow

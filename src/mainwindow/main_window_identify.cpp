// "Identify" (Ctrl+I) of the list's context menu and the Edit menu: asks for the focused price
// checker's lights to blink, so that the technician finds it on the wall. Enabled while an
// item is focused; refused, as every command, while the window refuses its commands.
#include "mainwindow/main_window.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTreeView>

namespace mainwindow {

void MainWindow::addIdentifyAction() {
    identifyAction = new QAction(tr("Identify"), deviceList);
    identifyAction->setObjectName(QStringLiteral("actIdentify"));
    identifyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    deviceList->addAction(identifyAction);
    connect(identifyAction, &QAction::triggered, this, [this] {
        if (focusedRow() > 0) emitUnlessRefused(&MainWindow::identifyRequested);
    });
    const auto enable = [this] { identifyAction->setEnabled(deviceList->currentIndex().isValid()); };
    connect(deviceList->selectionModel(), &QItemSelectionModel::currentChanged, identifyAction, enable);
    connect(deviceList->model(), &QAbstractItemModel::modelReset, identifyAction, enable);
    connect(deviceList->model(), &QAbstractItemModel::rowsRemoved, identifyAction, enable);
    enable();
}

}  // namespace mainwindow

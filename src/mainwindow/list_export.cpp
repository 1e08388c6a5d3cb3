// The list's context menu, the clipboard line and the CSV file.
#include "mainwindow/list_export.h"

#include "devicelist/device_list_model.h"
#include "mainwindow/main_window.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTreeView>

namespace mainwindow {
namespace {

QString platformSaveDialog(QWidget *parent) {
    return QFileDialog::getSaveFileName(parent, ListExport::tr("Save list"),
                                        QDir::home().filePath(QStringLiteral("price-checkers.csv")),
                                        ListExport::tr("CSV files (*.csv);;All files (*)"));
}

// The list is the action's parent and also gets it through addAction; the second step is what puts
// it in the context menu and makes its shortcut work.
QAction *listAction(QTreeView *list, const char *name, const QString &text, QKeySequence::StandardKey key) {
    auto *action = new QAction(text, list);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    list->addAction(action);
    return action;
}

}  // namespace

ListExport::ListExport(MainWindow &form, common::MessageBoxes &boxes)
    : QObject(&form), form_(form), boxes_(boxes), chooseFile_(platformSaveDialog) {
    QTreeView *list = form.deviceList;
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    copyAction = listAction(list, "actCopy", tr("Copy"), QKeySequence::Copy);
    saveAction = listAction(list, "actSaveList", tr("Save list..."), QKeySequence::Save);
    masksAction = new QAction(tr("Include masks"), list);
    masksAction->setObjectName(QStringLiteral("actIncludeMasks"));
    masksAction->setCheckable(true);
    list->addAction(masksAction);
    connect(copyAction, &QAction::triggered, this, &ListExport::copySelected);
    connect(saveAction, &QAction::triggered, this, &ListExport::saveList);
    connect(masksAction, &QAction::toggled, this, &ListExport::includeMasks);
    // "Copy" needs a selected price checker.
    const auto enableCopy = [this, list] { copyAction->setEnabled(list->selectionModel()->hasSelection()); };
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, enableCopy);
    connect(list->model(), &QAbstractItemModel::modelReset, this, enableCopy);
    enableCopy();
}

QList<devicelist::ListedDevice> ListExport::listedDevices() const { return form_.listModel().devices(); }

devicelist::MaskColumn ListExport::maskColumn() const {
    return masksAction->isChecked() ? devicelist::MaskColumn::Included : devicelist::MaskColumn::Omitted;
}

void ListExport::includeMasks(bool included) {
    form_.refreshCycle().setMasksWanted(included);
    // The list on the screen has no masks yet: a refresh reads them, as the Refresh button does.
    if (included && !form_.captionsPending() && !form_.commandsRefused()) form_.refreshButtonClicked();
}

void ListExport::copySelected() {
    // During a refresh the list and the table are being rebuilt.
    if (form_.refreshing()) return;
    const QList<int> rows = form_.selectedRows();
    if (rows.isEmpty()) return;
    // One line per selected price checker, in table order, whatever the list's order.
    QStringList lines;
    for (int row : rows)
        lines << devicelist::deviceCopyLine(form_.listModel().device(devicelist::DeviceListModel::listRow(row)),
                                            maskColumn());
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void ListExport::saveList() {
    if (form_.refreshing()) return;
    // What is saved is the list at the moment of the command, whatever happens while the
    // dialog is open.
    const QString csv = devicelist::devicesCsv(listedDevices(), maskColumn());
    const QString path = chooseFile_(&form_);
    if (path.isEmpty()) return;
    QSaveFile file(path);
    const QByteArray bytes = csv.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        boxes_.information(
            tr("Cannot save the list to %1:\r%2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    form_.tellDone(tr("List saved to %1").arg(QDir::toNativeSeparators(path)));
}

}  // namespace mainwindow

// The list's context menu, the clipboard line and the CSV file.
#include "mainwindow/list_export.h"

#include "common/message_boxes.h"
#include "mainwindow/device_list_formats.h"
#include "mainwindow/main_window.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTreeWidget>

namespace mainwindow {
namespace {

constexpr int TypeColumn = 2;

QString platformSaveDialog(QWidget *parent) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save list"),
                                        QDir::home().filePath(QStringLiteral("price-checkers.csv")),
                                        QStringLiteral("CSV files (*.csv);;All files (*)"));
}

QAction *listAction(QTreeWidget *list, const char *name, const QString &text, QKeySequence::StandardKey key) {
    auto *action = new QAction(text, list);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    list->addAction(action);
    return action;
}

}  // namespace

ListExport::ListExport(MainWindow &form) : QObject(&form), form_(form), chooseFile_(platformSaveDialog) {
    QTreeWidget *list = form.deviceList;
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    copyAction = listAction(list, "actCopy", QStringLiteral("Copy"), QKeySequence::Copy);
    saveAction = listAction(list, "actSaveList", QStringLiteral("Save list..."), QKeySequence::Save);
    connect(copyAction, &QAction::triggered, this, &ListExport::copySelected);
    connect(saveAction, &QAction::triggered, this, &ListExport::saveList);
    // "Copy" needs a selected price checker.
    const auto enableCopy = [this, list] { copyAction->setEnabled(!list->selectedItems().isEmpty()); };
    connect(list, &QTreeWidget::itemSelectionChanged, this, enableCopy);
    enableCopy();
}

QList<ListedDevice> ListExport::listedDevices() const {
    QList<ListedDevice> devices;
    const QTreeWidget *list = form_.deviceList;
    for (int k = 0; k < list->topLevelItemCount() && k < comm::DeviceTable::Rows; ++k)
        devices << listedDevice(form_.table(), k + 1, list->topLevelItem(k)->text(TypeColumn));
    return devices;
}

void ListExport::copySelected() {
    // During a refresh the list and the table are being rebuilt.
    if (form_.refreshing()) return;
    const QList<QTreeWidgetItem *> selected = form_.deviceList->selectedItems();
    if (selected.isEmpty()) return;
    const int k = form_.deviceList->indexOfTopLevelItem(selected.first());
    if (k < 0 || k >= comm::DeviceTable::Rows) return;
    QGuiApplication::clipboard()->setText(
        deviceCopyLine(listedDevice(form_.table(), k + 1, selected.first()->text(TypeColumn))));
}

void ListExport::saveList() {
    if (form_.refreshing()) return;
    // What is saved is the list at the moment of the command, whatever happens while the
    // dialog is open.
    const QString csv = devicesCsv(listedDevices());
    const QString path = chooseFile_(&form_);
    if (path.isEmpty()) return;
    QSaveFile file(path);
    const QByteArray bytes = csv.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        common::messageBoxes().information(
            QStringLiteral("Cannot save the list to %1:\r%2").arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}

}  // namespace mainwindow

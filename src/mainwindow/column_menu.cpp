// The header's menu of columns to show.
#include "mainwindow/column_menu.h"

#include "devicelist/device_list_model.h"
#include "mainwindow/device_marks.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QTreeView>

namespace mainwindow {
namespace {

QAction *menuAction(QTreeView *list, const char *name) {
    for (QAction *action : list->header()->actions())
        if (action->objectName() == QLatin1String(name)) return action;
    return nullptr;
}

// Ticks the column's entry unless it was offered before in this run.
void offerOnce(QTreeView *list, const char *name) {
    QAction *action = menuAction(list, name);
    if (!action || action->property("offered").toBool()) return;
    action->setProperty("offered", true);
    action->setChecked(true);
}

}  // namespace

void arrangeColumns(QTreeView *list) {
    using devicelist::DeviceListModel;
    QHeaderView *header = list->header();
    // The model keeps the classic columns first; the MAC is read next to the address.
    header->moveSection(header->visualIndex(DeviceListModel::MacColumn), 1);
    header->setContextMenuPolicy(Qt::ActionsContextMenu);
    const struct {
        int column;
        const char *name;
        bool shown;
    } optional[] = {{DeviceListModel::MacColumn, "actColumnMac", true},
                    {DeviceListModel::RouterColumn, "actColumnRouter", false},
                    {DeviceListModel::DisplayModeColumn, "actColumnDisplayMode", false},
                    {DeviceListModel::StatusColumn, "actColumnStatus", false},
                    {DeviceListModel::ReachedColumn, "actColumnReached", false},
                    {DeviceListModel::NameColumn, "actColumnName", false},
                    {DeviceListModel::OwnerNameColumn, "actColumnOwnerName", false},
                    {DeviceListModel::ConnectionColumn, "actColumnConnection", false},
                    {DeviceListModel::AddressSourceColumn, "actColumnAddressSource", false},
                    {DeviceListModel::FirmwareColumn, "actColumnFirmware", false}};
    for (const auto &entry : optional) {
        auto *action = new QAction(list->model()->headerData(entry.column, Qt::Horizontal).toString(), header);
        action->setObjectName(QLatin1String(entry.name));
        action->setCheckable(true);
        action->setChecked(entry.shown);
        header->setSectionHidden(entry.column, !entry.shown);
        const int column = entry.column;
        QObject::connect(action, &QAction::toggled, list, [list, column](bool shown) {
            list->header()->setSectionHidden(column, !shown);
            if (shown) list->resizeColumnToContents(column);
        });
        header->addAction(action);
    }
    auto *separator = new QAction(header);
    separator->setSeparator(true);
    header->addAction(separator);
    auto *onLabel = new QAction(QCoreApplication::translate("mainwindow::ColumnMenu", "MAC as on the label"), header);
    onLabel->setObjectName(QStringLiteral("actMacOnLabel"));
    onLabel->setCheckable(true);
    QObject::connect(onLabel, &QAction::toggled, list, [list](bool shown) {
        if (auto *marks = qobject_cast<DeviceMarks *>(list->model())) marks->setMacOnLabel(shown);
        list->resizeColumnToContents(DeviceListModel::MacColumn);
    });
    header->addAction(onLabel);
}

void offerColumns(QTreeView *list, const comm::DeviceTable &table) {
    for (int row = 1; row <= table.count(); ++row) {
        if (table.row(row).reached == comm::Reached::Address) offerOnce(list, "actColumnReached");
        if (!table.row(row).status.deviceName.isEmpty()) offerOnce(list, "actColumnName");
    }
}

}  // namespace mainwindow

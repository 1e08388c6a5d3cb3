// The header's menu of columns to show.
#include "mainwindow/column_menu.h"

#include "devicelist/device_list_model.h"

#include <QAction>
#include <QHeaderView>
#include <QTreeView>

namespace mainwindow {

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
                    {DeviceListModel::ReachedColumn, "actColumnReached", false}};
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
}

void offerReachedColumn(QTreeView *list) {
    for (QAction *action : list->header()->actions())
        if (action->objectName() == QLatin1String("actColumnReached")) action->setChecked(true);
}

}  // namespace mainwindow

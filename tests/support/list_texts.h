// Reading the main window's list in tests.
#pragma once

#include <QStringList>
#include <QTreeWidget>

namespace testsupport {

// The texts of one column, item by item.
inline QStringList listColumn(const QTreeWidget &list, int column = 0) {
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i) texts << list.topLevelItem(i)->text(column);
    return texts;
}

inline bool itemHasIcon(const QTreeWidget &list, int item) { return !list.topLevelItem(item)->icon(0).isNull(); }

}  // namespace testsupport

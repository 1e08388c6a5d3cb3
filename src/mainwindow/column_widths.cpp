// Each width is the style's size of an item holding the widest text, or of the column's title,
// whichever is wider: the same measure the view takes when it fits a column to its contents.
#include "mainwindow/column_widths.h"

#include "devicelist/device_list_model.h"
#include "mainwindow/status_icons.h"

#include <QHeaderView>
#include <QIcon>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>

namespace mainwindow {
namespace {

using devicelist::DeviceListModel;

constexpr int ClassicTypeWidth = 170;

// The widest texts a column can hold.
QStringList widestTexts(int column) {
    switch (column) {
    case DeviceListModel::IpColumn:
    case DeviceListModel::ServerColumn: return {QStringLiteral("255.255.255.255")};
    case DeviceListModel::MacColumn: return {QStringLiteral("255.255.255.255.255.255")};
    case DeviceListModel::TypeColumn:
        return {DeviceListModel::shownTypeText(DeviceListModel::ThreeLineType),
                DeviceListModel::shownTypeText(DeviceListModel::TwoLineType), DeviceListModel::FixedModeType,
                DeviceListModel::UnknownType};
    default: return {};
    }
}

int itemWidth(const QTreeView &list, const QString &text, bool marked) {
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.widget = &list;
    option.font = list.font();
    option.fontMetrics = list.fontMetrics();
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = list.textElideMode();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    if (marked) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.decorationSize = list.iconSize();
        option.icon = QIcon(noAnswerPicture());
    }
    return list.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &list).width();
}

}  // namespace

QList<int> defaultColumns() {
    return {DeviceListModel::IpColumn, DeviceListModel::MacColumn, DeviceListModel::ServerColumn,
            DeviceListModel::TypeColumn};
}

int neededColumnWidth(const QTreeView &list, int column) {
    int width = list.header()->sectionSizeHint(column);
    // Only the address carries a mark in front of it.
    for (const QString &text : widestTexts(column))
        width = qMax(width, itemWidth(list, text, column == DeviceListModel::IpColumn));
    return width;
}

int defaultColumnWidth(const QTreeView &list, int column) {
    const int needed = neededColumnWidth(list, column);
    return column == DeviceListModel::TypeColumn ? qMax(needed, ClassicTypeWidth) : needed;
}

void sizeDefaultColumns(QTreeView &list) {
    for (int column : defaultColumns()) list.setColumnWidth(column, defaultColumnWidth(list, column));
}

int defaultColumnsListWidth(const QTreeView &list) {
    int width = 2 * list.frameWidth() + list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    for (int column : defaultColumns()) width += defaultColumnWidth(list, column);
    return width;
}

}  // namespace mainwindow

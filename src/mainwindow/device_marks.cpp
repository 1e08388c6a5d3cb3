// Marks as pictures, and the height of a row that shows one.
#include "mainwindow/device_marks.h"

#include "devicelist/device_list_model.h"
#include "devicelist/module_text.h"
#include "mainwindow/status_icons.h"

#include <QApplication>
#include <QStyle>

namespace mainwindow {

DeviceMarks::DeviceMarks(QAbstractItemModel *model, QObject *parent)
    : QIdentityProxyModel(parent), noAnswer_(noAnswerPicture()), badSettings_(badSettingsPicture()),
      password_(passwordPicture()), serverUnreached_(serverUnreachedPicture()) {
    setSourceModel(model);
}

void DeviceMarks::setMacOnLabel(bool onLabel) {
    if (onLabel == macOnLabel_) return;
    macOnLabel_ = onLabel;
    if (rowCount() > 0)
        emit dataChanged(index(0, devicelist::DeviceListModel::MacColumn),
                         index(rowCount() - 1, devicelist::DeviceListModel::MacColumn), {Qt::DisplayRole});
}

QVariant DeviceMarks::data(const QModelIndex &index, int role) const {
    if (role == Qt::DisplayRole && macOnLabel_ && index.column() == devicelist::DeviceListModel::MacColumn)
        return devicelist::macOnLabel(QIdentityProxyModel::data(index, role).toString());
    if (role != Qt::DecorationRole) return QIdentityProxyModel::data(index, role);
    const QVariant mark = QIdentityProxyModel::data(index, devicelist::DeviceListModel::MarkRole);
    if (!mark.isValid()) return {};
    switch (mark.value<devicelist::DeviceMark>()) {
    case devicelist::DeviceMark::None: return {};
    case devicelist::DeviceMark::NotAnswering: return noAnswer_;
    case devicelist::DeviceMark::InvalidSettings: return badSettings_;
    case devicelist::DeviceMark::PasswordNeeded: return password_;
    case devicelist::DeviceMark::ServerUnreached: return serverUnreached_;
    }
    return {};
}

QSize MarkedRowsDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem marked = option;
    initStyleOption(&marked, index);
    // The view's icon size is the size a mark is drawn at.
    marked.features |= QStyleOptionViewItem::HasDecoration;
    marked.decorationSize = option.decorationSize;
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const int markedHeight = style->sizeFromContents(QStyle::CT_ItemViewItem, &marked, QSize(), option.widget).height();
    return {size.width(), qMax(size.height(), markedHeight)};
}

}  // namespace mainwindow

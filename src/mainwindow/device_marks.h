// The device list as the window's view shows it: each row's mark as its picture in front of the
// address (a yellow square for no answer or a shared address, a red one for invalid settings, a
// padlock for a module whose password is needed), and rows as high as a mark needs.
#pragma once

#include <QIcon>
#include <QIdentityProxyModel>
#include <QStyledItemDelegate>

namespace mainwindow {

class DeviceMarks : public QIdentityProxyModel {
    Q_OBJECT
public:
    // `model` has DeviceListModel's roles: the model itself or a proxy of it.
    explicit DeviceMarks(QAbstractItemModel *model, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QIcon noAnswer_;
    QIcon badSettings_;
    QIcon password_;
};

// Gives every row the height of a marked row, marked or not: the view takes the height of all
// rows from the first one, and a first row without a mark would cut the marks of the others.
class MarkedRowsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

}  // namespace mainwindow

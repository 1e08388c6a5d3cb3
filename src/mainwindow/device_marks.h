// The device list as the window's view shows it: each row's mark as its picture in front of the
// address (a yellow square for no answer or a shared address, a red one for invalid settings, a
// padlock for a module whose password is needed, an orange one for a module that cannot find its
// server), the MAC in the form the user chose, and rows as high as a mark needs.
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

    // Shows the MAC as printed on the unit's label (00:24:77:02:05:11) instead of the module's
    // own form; the sort, the find and the exports keep the module's form.
    void setMacOnLabel(bool onLabel);
    bool macOnLabel() const { return macOnLabel_; }

private:
    QIcon noAnswer_;
    QIcon badSettings_;
    QIcon password_;
    QIcon serverUnreached_;
    bool macOnLabel_ = false;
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

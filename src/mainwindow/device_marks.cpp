// Marks as pictures.
#include "mainwindow/device_marks.h"

#include "devicelist/device_list_model.h"
#include "mainwindow/status_icons.h"

namespace mainwindow {

DeviceMarks::DeviceMarks(QAbstractItemModel *model, QObject *parent)
    : QIdentityProxyModel(parent), noAnswer_(noAnswerPicture()), badSettings_(badSettingsPicture()),
      password_(passwordPicture()) {
    setSourceModel(model);
}

QVariant DeviceMarks::data(const QModelIndex &index, int role) const {
    if (role != Qt::DecorationRole) return QIdentityProxyModel::data(index, role);
    const QVariant mark = QIdentityProxyModel::data(index, devicelist::DeviceListModel::MarkRole);
    if (!mark.isValid()) return {};
    switch (mark.value<devicelist::DeviceMark>()) {
    case devicelist::DeviceMark::None: return {};
    case devicelist::DeviceMark::NotAnswering: return noAnswer_;
    case devicelist::DeviceMark::InvalidSettings: return badSettings_;
    case devicelist::DeviceMark::PasswordNeeded: return password_;
    }
    return {};
}

}  // namespace mainwindow

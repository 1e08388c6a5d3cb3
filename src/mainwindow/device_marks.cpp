// Marks as pictures.
#include "mainwindow/device_marks.h"

#include "mainwindow/device_list_model.h"
#include "mainwindow/status_icons.h"

namespace mainwindow {

DeviceMarks::DeviceMarks(DeviceListModel *model, QObject *parent)
    : QIdentityProxyModel(parent), noAnswer_(noAnswerPicture()), badSettings_(badSettingsPicture()),
      password_(passwordPicture()) {
    setSourceModel(model);
}

QVariant DeviceMarks::data(const QModelIndex &index, int role) const {
    if (role != Qt::DecorationRole) return QIdentityProxyModel::data(index, role);
    const QVariant mark = QIdentityProxyModel::data(index, DeviceListModel::MarkRole);
    if (!mark.isValid()) return {};
    switch (mark.value<DeviceMark>()) {
    case DeviceMark::None: return {};
    case DeviceMark::NotAnswering: return noAnswer_;
    case DeviceMark::InvalidSettings: return badSettings_;
    case DeviceMark::PasswordNeeded: return password_;
    }
    return {};
}

}  // namespace mainwindow

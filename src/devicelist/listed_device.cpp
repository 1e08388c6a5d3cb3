// The export's view of a device-table row.
#include "devicelist/listed_device.h"

namespace devicelist {

QString statusText(DeviceStatus status) {
    switch (status) {
    case DeviceStatus::Ok: return QStringLiteral("ok");
    case DeviceStatus::NotAnswering: return QStringLiteral("not answering");
    case DeviceStatus::InvalidSettings: return QStringLiteral("invalid settings");
    case DeviceStatus::AddressShared: return QStringLiteral("address shared");
    case DeviceStatus::Busy: return QStringLiteral("busy");
    case DeviceStatus::PasswordNeeded: return QStringLiteral("password");
    }
    return {};
}

QString reachedText(comm::Reached reached) {
    switch (reached) {
    case comm::Reached::Broadcast: return QStringLiteral("broadcast");
    case comm::Reached::Address: return QStringLiteral("address");
    }
    return {};
}

DeviceStatus deviceStatus(const comm::DeviceTable &table, int number) {
    const comm::DeviceRow &row = table.row(number);
    // In the order of the list's marks: a shared address hides what the module reported.
    if (table.addressShared(number)) return DeviceStatus::AddressShared;
    if (row.badSettings) return DeviceStatus::InvalidSettings;
    if (row.access == comm::ModuleAccess::Busy) return DeviceStatus::Busy;
    if (row.access == comm::ModuleAccess::PasswordNeeded) return DeviceStatus::PasswordNeeded;
    if (!row.answered && !row.asking) return DeviceStatus::NotAnswering;
    return DeviceStatus::Ok;
}

QString displayModeText(const comm::DeviceRow &row) { return common::displayModeText(row.displayMode()); }

QStringList listedColumnTitles() {
    return {QStringLiteral("IP"),          QStringLiteral("MAC"),        QStringLiteral("Server's IP"),
            QStringLiteral("Router's IP"), QStringLiteral("Type"),       QStringLiteral("Display mode"),
            QStringLiteral("Status"),      QStringLiteral("Reached"),    QStringLiteral("Name"),
            QStringLiteral("Owner name"),  QStringLiteral("Connection"), QStringLiteral("Address from"),
            QStringLiteral("Firmware")};
}

QStringList listedFields(const ListedDevice &device) {
    return {device.ip,
            device.mac,
            device.serverIp,
            device.routerIp,
            device.type,
            device.displayMode,
            statusText(device.status),
            reachedText(device.reached),
            device.deviceName,
            device.ownerName,
            comm::connectionKey(device.connection),
            comm::addressSourceKey(device.addressSource),
            device.firmware};
}

}  // namespace devicelist

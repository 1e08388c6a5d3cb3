// The export's view of a device-table row.
#include "mainwindow/listed_device.h"

#include "mainwindow/device_detail_queries.h"

namespace mainwindow {

// The texts are not translated, so an exported status reads the same in each user language.
QString statusText(DeviceStatus status) {
    switch (status) {
    case DeviceStatus::Ok: return QStringLiteral("ok");
    case DeviceStatus::NotAnswering: return QStringLiteral("not answering");
    case DeviceStatus::InvalidSettings: return QStringLiteral("invalid settings");
    case DeviceStatus::AddressShared: return QStringLiteral("address shared");
    }
    return {};
}

// The number is a device table row, counted from 1, not a list row counted from 0.
DeviceStatus deviceStatus(const comm::DeviceTable &table, int number) {
    const comm::DeviceRow &row = table.row(number);
    // In the order of the list's marks: a shared address hides what the module reported.
    if (table.addressShared(number)) return DeviceStatus::AddressShared;
    // This test comes before the answered flag: a row with badSettings set and answered clear
    // gives InvalidSettings, not NotAnswering.
    if (row.badSettings) return DeviceStatus::InvalidSettings;
    if (!row.answered) return DeviceStatus::NotAnswering;
    return DeviceStatus::Ok;
}

QString displayModeText(const QString &typeText) {
    if (typeText == DeviceDetailQueries::ThreeLineType) return QStringLiteral("3-lines/free");
    if (typeText == DeviceDetailQueries::TwoLineType || typeText == DeviceDetailQueries::FixedModeType)
        return QStringLiteral("2-lines");
    return {};
}

ListedDevice listedDevice(const comm::DeviceTable &table, int number, const QString &typeText) {
    const comm::DeviceRow &row = table.row(number);
    const QString type = typeText.trimmed();
    return {row.ip, row.mac, row.serverIp, row.routerIp, type, displayModeText(type), deviceStatus(table, number)};
}

QStringList listedColumnTitles() {
    return {QStringLiteral("IP"),          QStringLiteral("MAC"),  QStringLiteral("Server's IP"),
            QStringLiteral("Router's IP"), QStringLiteral("Type"), QStringLiteral("Display mode"),
            QStringLiteral("Status")};
}

QStringList listedFields(const ListedDevice &device) {
    return {device.ip,   device.mac,         device.serverIP,          device.routerIP,
            device.type, device.displayMode, statusText(device.status)};
}

}  // namespace mainwindow

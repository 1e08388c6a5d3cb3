// What each row of the device list shows.
#include "devicelist/device_list_model.h"

#include "common/display_mode.h"
#include "devicelist/module_text.h"

namespace devicelist {

DeviceListModel::DeviceListModel(const comm::DeviceTable &table, QObject *parent)
    : QAbstractTableModel(parent), table_(table) {}

void DeviceListModel::showTable() {
    beginResetModel();
    listed_ = table_.count();
    endResetModel();
}

void DeviceListModel::clear() {
    beginResetModel();
    listed_ = 0;
    endResetModel();
}

void DeviceListModel::typeChanged(int tableRow) {
    const int row = listRow(tableRow);
    if (row < 0 || row >= listed_) return;
    // The type tells the display mode too; the columns between them are left as they are by
    // the views, which repaint the range.
    emit dataChanged(index(row, TypeColumn), index(row, DisplayModeColumn), {Qt::DisplayRole});
}

void DeviceListModel::rowChanged(int tableRow) {
    const int row = listRow(tableRow);
    if (row < 0 || row >= listed_) return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

QModelIndex DeviceListModel::indexOfTableRow(int tableRow, int column) const {
    return index(listRow(tableRow), column);
}

QString DeviceListModel::typeText(int tableRow) const {
    const comm::DeviceRow &row = table_.row(tableRow);
    switch (row.typeAnswer) {
    case comm::TypeAnswer::NotAsked: break;
    case comm::TypeAnswer::Unknown: return UnknownType;
    case comm::TypeAnswer::SelectableMode: return row.threeLine ? ThreeLineType : TwoLineType;
    case comm::TypeAnswer::FixedMode: return FixedModeType;
    }
    // Not asked: a row that answered (or reports invalid settings) waits for its type; one that
    // did not answer, or shares its address, has none to show.
    const DeviceStatus status = deviceStatus(table_, tableRow);
    return status == DeviceStatus::Ok || status == DeviceStatus::InvalidSettings ? TypePlaceholder : QString();
}

QString DeviceListModel::shownTypeText(const QString &type) {
    // The window shows the display modes in the user's language; the export keeps typeText.
    if (type == ThreeLineType) return tr("VKR (mode: 3-lines/free)");
    if (type == TwoLineType) return tr("VKR (mode: 2-lines)");
    return type;
}

QString DeviceListModel::shownDisplayModeText(const QString &mode) {
    if (mode == common::displayModeText(common::DisplayMode::ThreeLines)) return tr("3-lines/free");
    if (mode == common::displayModeText(common::DisplayMode::TwoLines)) return tr("2-lines");
    return mode;
}

QString DeviceListModel::shownStatusText(DeviceStatus status) {
    switch (status) {
    case DeviceStatus::Ok: return tr("OK");
    case DeviceStatus::NotAnswering: return tr("Not answering");
    case DeviceStatus::InvalidSettings: return tr("Invalid settings");
    case DeviceStatus::AddressShared: return tr("Address shared");
    case DeviceStatus::Busy: return tr("Busy");
    case DeviceStatus::PasswordNeeded: return tr("Password needed");
    }
    return {};
}

QString DeviceListModel::shownReachedText(comm::Reached reached) {
    return reached == comm::Reached::Broadcast ? tr("Broadcast") : tr("By address");
}

QString DeviceListModel::shownConnectionText(comm::Connection connection) {
    switch (connection) {
    case comm::Connection::Closed: return tr("Closed");
    case comm::Connection::Arp: return tr("Looking for its server");
    case comm::Connection::Opening: return tr("Opening");
    case comm::Connection::Tcp: return tr("TCP");
    case comm::Connection::Udp: return tr("UDP");
    case comm::Connection::Reset: return tr("Reset by the server");
    case comm::Connection::LinkFailed: return tr("Link server log-in failed");
    case comm::Connection::LinkLogin: return tr("Logging in to the link server");
    case comm::Connection::Unknown: break;
    }
    return tr("Unknown");
}

QString DeviceListModel::shownAddressSourceText(comm::AddressSource source) {
    switch (source) {
    case comm::AddressSource::Dhcp: return tr("DHCP");
    case comm::AddressSource::Manual: return tr("Set by hand");
    case comm::AddressSource::None: return tr("Not obtained yet");
    case comm::AddressSource::Unknown: break;
    }
    return tr("Unknown");
}

DeviceMark DeviceListModel::mark(int tableRow) const {
    switch (deviceStatus(table_, tableRow)) {
    // What keeps the module from being configured is marked first; a module that can be is
    // still marked when it cannot reach its server, the first question when it shows no prices.
    case DeviceStatus::Ok:
        return table_.row(tableRow).status.connection == comm::Connection::Arp ? DeviceMark::ServerUnreached
                                                                               : DeviceMark::None;
    case DeviceStatus::InvalidSettings: return DeviceMark::InvalidSettings;
    case DeviceStatus::PasswordNeeded: return DeviceMark::PasswordNeeded;
    case DeviceStatus::NotAnswering:
    // A busy module cannot be configured now, whatever it holds.
    case DeviceStatus::Busy:
    // Two modules at one address: what is sent there reaches either of them, so both are
    // marked like a module that did not answer until one of them has a new address.
    case DeviceStatus::AddressShared: return DeviceMark::NotAnswering;
    }
    return DeviceMark::None;
}

QString DeviceListModel::markToolTip(int tableRow) const {
    const comm::DeviceRow &row = table_.row(tableRow);
    if (mark(tableRow) == DeviceMark::ServerUnreached)
        return row.serverIp.isEmpty() ? tr("Looking for its server on the network: no answer")
                                      : tr("Looking for its server %1 on the network: no answer").arg(row.serverIp);
    switch (deviceStatus(table_, tableRow)) {
    case DeviceStatus::Ok: break;
    case DeviceStatus::NotAnswering: return tr("Did not answer after it was found: its settings are unknown");
    case DeviceStatus::Busy: return tr("Busy: another programming session holds it");
    case DeviceStatus::AddressShared: return tr("Another price checker answers at the same address");
    case DeviceStatus::InvalidSettings:
        return tr("Reports invalid settings: opening it offers a return to factory settings");
    case DeviceStatus::PasswordNeeded: return tr("Its password is needed: opening it asks for it");
    }
    return {};
}

ListedDevice DeviceListModel::device(int listRow) const {
    const int number = tableRow(listRow);
    const comm::DeviceRow &row = table_.row(number);
    return {row.ip,
            row.mac,
            row.serverIp,
            row.routerIp,
            typeText(number).trimmed(),
            displayModeText(row),
            deviceStatus(table_, number),
            row.reached,
            row.mask,
            row.status.deviceName,
            row.status.ownerName,
            row.status.connection,
            row.status.addressSource,
            row.firmware};
}

QList<ListedDevice> DeviceListModel::devices() const {
    QList<ListedDevice> all;
    for (int k = 0; k < listed_; ++k) all << device(k);
    return all;
}

int DeviceListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : listed_; }

int DeviceListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant DeviceListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= listed_) return {};
    const int number = tableRow(index.row());
    const comm::DeviceRow &row = table_.row(number);
    if (role == MarkRole && index.column() == IpColumn) return QVariant::fromValue(mark(number));
    if (role == Qt::ToolTipRole && index.column() == IpColumn) {
        const QString meaning = markToolTip(number);
        return meaning.isEmpty() ? QVariant() : QVariant(meaning);
    }
    if (role == Qt::ToolTipRole && index.column() == NameColumn && !row.status.ownerName.isEmpty())
        return tr("Owner name: %1").arg(shownModuleText(row.status.ownerName));
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case IpColumn: return table_.row(number).ip;
    case ServerColumn: return table_.row(number).serverIp;
    case TypeColumn: return shownTypeText(typeText(number));
    case MacColumn: return table_.row(number).mac;
    case RouterColumn: return table_.row(number).routerIp;
    case DisplayModeColumn: return shownDisplayModeText(displayModeText(table_.row(number)));
    case StatusColumn: return shownStatusText(deviceStatus(table_, number));
    case ReachedColumn: return shownReachedText(row.reached);
    // A module's own texts are shown as text: nothing in them may break the line or turn it.
    case NameColumn: return shownModuleText(row.status.deviceName);
    case OwnerNameColumn: return shownModuleText(row.status.ownerName);
    case ConnectionColumn: return shownConnectionText(row.status.connection);
    case AddressSourceColumn: return shownAddressSourceText(row.status.addressSource);
    case FirmwareColumn: return shownModuleText(row.firmware);
    }
    return {};
}

QVariant DeviceListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case IpColumn: return tr("Price Checker's IP");
    case ServerColumn: return tr("Server's IP");
    case TypeColumn: return tr("Price Checker's type");
    case MacColumn: return tr("MAC");
    case RouterColumn: return tr("Router's IP");
    case DisplayModeColumn: return tr("Display mode");
    case StatusColumn: return tr("Status");
    case ReachedColumn: return tr("Reached");
    case NameColumn: return tr("Name");
    case OwnerNameColumn: return tr("Owner name");
    case ConnectionColumn: return tr("Connection");
    case AddressSourceColumn: return tr("Address from");
    case FirmwareColumn: return tr("Firmware");
    }
    return {};
}

}  // namespace devicelist

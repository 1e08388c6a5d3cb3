// One price checker as the list exports it (`pcconfig --list`, "Copy", "Save list..."): its
// fields, its display mode and its status. DeviceListModel makes them from the device table.
#pragma once

#include "comm/device_table.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace devicelist {

enum class DeviceStatus { Ok, NotAnswering, InvalidSettings, AddressShared, Busy, PasswordNeeded };
// "ok", "not answering", "invalid settings", "address shared", "busy", "password".
QString statusText(DeviceStatus status);

// A shared address first (the list's ! mark shows whatever else holds), then invalid settings,
// then a module busy with another programming session, then one whose password is not known,
// then no answer to the detail queries.
DeviceStatus deviceStatus(const comm::DeviceTable &table, int number);

// How the row was found: "broadcast" (also when its address answered too) or "address" (only
// the search by address reached it: behind a router, over a VPN).
QString reachedText(comm::Reached reached);

// The display mode its type answer tells: "3-lines/free", "2-lines" (also the two-line model
// "VA/VB/VC"), or empty when the type is not known.
QString displayModeText(const comm::DeviceRow &row);

struct ListedDevice {
    QString ip;
    QString mac;
    QString serverIp;
    QString routerIp;
    QString type;  // the list's type column, without its placeholder
    QString displayMode;
    DeviceStatus status = DeviceStatus::Ok;
    comm::Reached reached = comm::Reached::Broadcast;
    QString mask{};  // as the module answered; empty when not read (the list did not ask for masks)
    // What the module says of itself, as it sent it: shown as text, never interpreted.
    QString deviceName{};
    QString ownerName{};
    comm::Connection connection = comm::Connection::Unknown;
    comm::AddressSource addressSource = comm::AddressSource::Unknown;
    QString firmware{};  // empty until its answer to "V" is known
};

// The column titles of the export, and one device's fields in the same order. Columns only
// ever join at the end ("Reached", then "Name", "Owner name", "Connection", "Address from",
// "Firmware"), so that a script reading the columns by position finds the others where they
// were; the subnet mask, when asked for, follows them all.
QStringList listedColumnTitles();
QStringList listedFields(const ListedDevice &device);

}  // namespace devicelist

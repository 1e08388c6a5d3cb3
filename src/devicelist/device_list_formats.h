// The exported list as text: CSV, JSON, an aligned table for the terminal, and one device as
// a tab-separated line for the clipboard. Every form has the columns of listedColumnTitles(),
// and the subnet mask after them all when the list was read with masks.
#pragma once

#include "devicelist/listed_device.h"

namespace devicelist {

// Whether the forms end with the mask ("Subnet mask", JSON key "mask"): only when the list was
// asked to read the masks. Without it no form has the mask.
enum class MaskColumn { Omitted, Included };

// A title record, then one record per device. A field that a spreadsheet would take for a
// formula (it begins with =, +, -, @, a tab or a CR) gets an apostrophe in front, so that
// a value sent by a device on the network (a MAC, a name) is never run as one.
QString devicesCsv(const QList<ListedDevice> &devices, MaskColumn masks = MaskColumn::Omitted);
// An array of objects with the keys ip, mac, server_ip, router_ip, type, display_mode, status,
// reached, device_name, owner_name, connection, address_source, firmware (and mask).
QString devicesJson(const QList<ListedDevice> &devices, MaskColumn masks = MaskColumn::Omitted);
// The titles and the devices in aligned columns; control characters show as "?".
QString devicesTable(const QList<ListedDevice> &devices, MaskColumn masks = MaskColumn::Omitted);
// One device's fields joined by tabs, without a line end; control characters show as "?".
QString deviceCopyLine(const ListedDevice &device, MaskColumn masks = MaskColumn::Omitted);

}  // namespace devicelist

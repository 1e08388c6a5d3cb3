// The texts of the main window's status line: what a refresh is doing, and what it found.
#pragma once

#include "devicelist/listed_device.h"

#include <QList>
#include <QString>

namespace devicelist {

// "Searching..." while the discovery replies are collected.
QString searchingText();
// "Asking 24 price checkers: 20 done" while the devices found are asked for their details.
QString askingText(int done, int count);
// After the refresh: "7 price checkers, 1 not answering", "1 price checker", "No price checkers
// found"; every status but ok is counted, in the order not answering, invalid settings,
// address shared, busy, password; then the modules still looking for their server by ARP
// ("2 not reaching their server"), whatever their status.
QString foundText(const QList<DeviceStatus> &statuses, int notReachingServer = 0);

}  // namespace devicelist

// The texts of the main window's status line: what a refresh is doing, and what it found.
#pragma once

#include "devicelist/listed_device.h"

#include <QList>
#include <QString>

namespace devicelist {

// "Searching..." while the discovery replies are collected.
QString searchingText();
// "Asking 192.168.1.140 (3 of 7)" while one device is asked for its details.
QString askingText(const QString &ip, int number, int count);
// After the refresh: "7 price checkers, 1 not answering", "1 price checker", "No price checkers
// found"; every status but ok is counted, in the order not answering, invalid settings,
// address shared.
QString foundText(const QList<DeviceStatus> &statuses);

}  // namespace devicelist

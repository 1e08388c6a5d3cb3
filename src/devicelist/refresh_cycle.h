// The refresh cycle without a window: discovery, the collection window, the server and router
// queries, the sort and the type queries, in this order. The main window runs it and shows the
// list from the signals; `pcconfig --list` runs it and prints the table. Qt Core only.
#pragma once

#include "comm/exchange.h"
#include "devicelist/device_details.h"

#include <QObject>
#include <QString>

namespace devicelist {

class RefreshCycle : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultCollectionWindowMs = 2000;

    // Discovery fills `table`, which the cycle then sorts.
    RefreshCycle(comm::Exchange &exchange, comm::DeviceTable &table, QObject *parent = nullptr);

    // Plugs in the per-device queries; without them the cycle lists what discovery found.
    void setDeviceDetails(DeviceDetails *details);
    // Length of the discovery collection window (tests may shorten it).
    void setCollectionWindowMs(int ms) { collectionWindowMs_ = ms; }

    // Runs one cycle; false when the program began to close during it (the cycle then stops
    // where it was).
    bool run();

signals:
    // The discovery request is out; the replies are being collected.
    void searching();
    // The detail queries are about to ask the device of this row; `count` rows are in use.
    void asking(int row, int count);
    // The table is sorted and complete but for the types: the list can be filled.
    void sorted();
    // A price checker's type answer is in its table row.
    void typeFound(int row);
    // The user is to be told `text` now (a log-in the detail queries were refused).
    void notice(const QString &text);

private:
    comm::Exchange &exchange_;
    comm::DeviceTable &table_;
    DeviceDetails *details_ = nullptr;
    int collectionWindowMs_ = DefaultCollectionWindowMs;
};

}  // namespace devicelist

// The refresh cycle without a window: discovery, the collection window, the server and router
// queries, the sort and the type queries, in this order. The main window runs it and fills its
// list from the signals; `pcconfig --list` runs it and prints the table. Qt Core only.
#pragma once

#include "comm/exchange.h"
#include "mainwindow/device_details.h"

#include <QObject>
#include <QString>
#include <array>

namespace mainwindow {

class RefreshCycle : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultCollectionWindowMs = 2000;
    // The type column's placeholder, kept by rows that answered but were not asked for their type.
    static inline const QString TypePlaceholder = QStringLiteral("    ");

    // A listed row's type text before its type query: the placeholder for a row that answered
    // or reports invalid settings, nothing for one that did not answer or shares its address.
    static QString initialTypeText(const comm::DeviceTable &table, int number);

    explicit RefreshCycle(comm::Exchange &exchange, QObject *parent = nullptr);

    // Plugs in the per-device queries; without them the cycle lists what discovery found.
    void setDeviceDetails(DeviceDetails *details);
    // Length of the discovery collection window (tests may shorten it).
    void setCollectionWindowMs(int ms) { collectionWindowMs_ = ms; }

    // Runs one cycle; false when the program began to close during it (the cycle then stops
    // where it was).
    bool run();

    // The type column's text of a table row, as the last cycle left it: the type found, the
    // placeholder, or empty for a row that did not answer.
    QString typeText(int row) const { return typeTexts_.at(row - 1); }

signals:
    // The discovery request is out; the replies are being collected.
    void searching();
    // The detail queries are about to ask the device of this row; `count` rows are in use.
    void asking(int row, int count);
    // The table is sorted and complete but for the types: the list can be filled.
    void sorted();
    // A price checker's type text, for the row's type column.
    void typeFound(int row, const QString &text);

private:
    comm::Exchange &exchange_;
    DeviceDetails *details_ = nullptr;
    int collectionWindowMs_ = DefaultCollectionWindowMs;
    std::array<QString, comm::DeviceTable::Rows> typeTexts_;
};

}  // namespace mainwindow

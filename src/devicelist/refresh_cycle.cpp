// The steps of the refresh cycle, in the order the list depends on.
#include "devicelist/refresh_cycle.h"

#include "devicelist/device_sort.h"

#include <QPointer>

namespace devicelist {

RefreshCycle::RefreshCycle(comm::Exchange &exchange, comm::DeviceTable &table, QObject *parent)
    : QObject(parent), exchange_(exchange), table_(table) {}

void RefreshCycle::setDeviceDetails(DeviceDetails *details) {
    if (details_) {
        details_->setAsking({});
        details_->setNotice({});
    }
    details_ = details;
    if (!details_) return;
    // The details may outlive the cycle: the hooks then do nothing.
    details_->setAsking([cycle = QPointer<RefreshCycle>(this)](int row) {
        if (cycle) emit cycle->asking(row, cycle->table_.count());
    });
    details_->setNotice([cycle = QPointer<RefreshCycle>(this)](const QString &text) {
        if (cycle) emit cycle->notice(text);
    });
}

bool RefreshCycle::run() {
    // Discovery empties the table, then the replies arrive during the collection window.
    exchange_.startDiscovery(table_);
    emit searching();
    // The scan's addresses, if any, after the broadcast; the window runs from its last "X".
    if (!exchange_.scanAddresses().isEmpty() && !exchange_.scanForModules()) return false;
    exchange_.pause(collectionWindowMs_);
    if (exchange_.isClosing()) return false;

    // The detail queries complete the rows: server and router addresses here, types below.
    if (details_ && details_->queryServerAddresses() && !exchange_.isClosing()) details_->queryRouterAddresses();
    if (exchange_.isClosing()) return false;

    sortDeviceTable(table_);
    emit sorted();

    if (details_) details_->queryCheckerTypes([this](int row) { emit typeFound(row); });
    return !exchange_.isClosing();
}

}  // namespace devicelist

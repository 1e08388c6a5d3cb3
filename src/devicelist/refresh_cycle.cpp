// The refresh: the collection window, and the detail sessions started as the modules answer.
#include "devicelist/refresh_cycle.h"

#include "comm/session_pool.h"
#include "devicelist/device_sort.h"

#include <QPointer>

namespace devicelist {

RefreshCycle::RefreshCycle(comm::Exchange &exchange, comm::DeviceTable &table, QObject *parent)
    : QObject(parent), exchange_(exchange), table_(table) {
    connect(&exchange_, &comm::Exchange::moduleFound, this, &RefreshCycle::moduleFound);
}

RefreshCycle::~RefreshCycle() {
    exchange_.stopDiscoveryInto(table_);
    if (details_) {
        details_->setTypeFound({});
        details_->setNotice({});
    }
}

void RefreshCycle::setMasksWanted(bool wanted) {
    masksWanted_ = wanted;
    if (details_) details_->setMasksWanted(wanted);
}

void RefreshCycle::setDeviceDetails(DeviceDetails *details) {
    if (details_) {
        details_->setTypeFound({});
        details_->setNotice({});
    }
    details_ = details;
    if (!details_) return;
    details_->setMasksWanted(masksWanted_);
    details_->setTypeFound([this](int row) {
        emit typeFound(row);
        emit rowChanged(row);
    });
    details_->setNotice([this](const QString &text) { emit notice(text); });
}

comm::Task<bool> RefreshCycle::run() {
    running_ = true;
    queued_.clear();
    sessions_.clear();
    inFlight_ = found_ = done_ = 0;
    closing_ = false;
    // Discovery empties the table, then the replies arrive during the collection window; each
    // module's details are asked as soon as it has answered.
    exchange_.startDiscovery(table_);
    emit searching();
    // The scan's addresses, if any, after the broadcast; the window runs from its last "X".
    bool open = true;
    if (!exchange_.scanAddresses().isEmpty()) open = co_await exchange_.scanForModules();
    if (open) open = co_await exchange_.sleep(collectionWindowMs_);
    exchange_.endCollectionWindow();
    running_ = false;
    if (!open) {  // the program is closing: every session has ended with it
        sessions_.clear();
        co_return false;
    }
    // The list's commands wait for every module's details.
    if (inFlight_ > 0 || !queued_.isEmpty()) {
        struct AllAsked {
            RefreshCycle &cycle;
            ~AllAsked() { cycle.awaitingSessions_ = {}; }
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> handle) { cycle.awaitingSessions_ = handle; }
            void await_resume() const noexcept {}
        };
        co_await AllAsked{*this};
    }
    sessions_.clear();
    if (closing_) co_return false;
    sortDeviceTable(table_);
    emit sorted();
    co_return true;
}

void RefreshCycle::moduleFound(const QString &mac) {
    if (!running_) return;
    orderDeviceTable(table_);
    ++found_;
    // Without the detail queries there is nothing to ask: each module found is done.
    if (!details_) ++done_;
    emit found();
    emit progress(done_, found_);
    if (!details_) return;
    if (const int row = table_.rowOf(mac)) table_.row(row).asking = true;
    queued_ << mac;
    startNextSessions();
}

void RefreshCycle::startNextSessions() {
    while (!queued_.isEmpty() && inFlight_ < comm::MaxSessionsAtOnce) {
        const QString mac = queued_.takeFirst();
        ++inFlight_;
        sessions_.push_back(details_->completeRow(mac));
        QPointer<RefreshCycle> self(this);
        comm::Task<bool> &session = sessions_.back();
        session.start([self, mac, &session] {
            if (!self) return;
            if (!session.result()) self->closing_ = true;
            if (const int row = self->table_.rowOf(mac)) {
                self->table_.row(row).asking = false;
                emit self->rowChanged(row);
            }
            self->sessionEnded();
        });
    }
}

void RefreshCycle::sessionEnded() {
    --inFlight_;
    ++done_;
    emit progress(done_, found_);
    startNextSessions();
    // The last one: run() goes on from the event loop, not from inside the session ending.
    if (inFlight_ == 0 && queued_.isEmpty() && awaitingSessions_)
        QMetaObject::invokeMethod(this, &RefreshCycle::resumeWhenAllAsked, Qt::QueuedConnection);
}

void RefreshCycle::resumeWhenAllAsked() {
    if (!awaitingSessions_ || inFlight_ > 0 || !queued_.isEmpty()) return;
    std::exchange(awaitingSessions_, {}).resume();
}

}  // namespace devicelist

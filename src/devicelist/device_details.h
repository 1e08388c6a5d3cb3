// The per-device queries that complete the list after discovery: server and router
// addresses, and each price checker's type. The refresh cycle calls them when present.
#pragma once

#include <QString>

#include <functional>

namespace devicelist {

class DeviceDetails {
public:
    virtual ~DeviceDetails() = default;
    // True when the table has rows and every module gave its server address.
    virtual bool queryServerAddresses() = 0;
    virtual void queryRouterAddresses() = 0;
    // Asks each answering price checker for its type, keeps the answer in its table row and
    // tells `typeFound` the row.
    using TypeFound = std::function<void(int row)>;
    virtual void queryCheckerTypes(const TypeFound &typeFound) = 0;

    // Told before each device is asked, with its table row (progress for the user).
    using Asking = std::function<void(int row)>;
    void setAsking(Asking asking) { asking_ = std::move(asking); }
    // Told what the user is to be told (a refused log-in), at the moment it happens; whoever
    // runs the queries shows it.
    using Notice = std::function<void(const QString &text)>;
    void setNotice(Notice notice) { notice_ = std::move(notice); }

protected:
    void reportAsking(int row) const {
        if (asking_) asking_(row);
    }
    void reportNotice(const QString &text) const {
        if (notice_) notice_(text);
    }

private:
    Asking asking_;
    Notice notice_;
};

}  // namespace devicelist

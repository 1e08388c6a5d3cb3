// The per-device queries that complete the list after discovery: server and router
// addresses, and each price checker's type. The refresh cycle calls them when present.
#pragma once

#include <QString>
#include <functional>

namespace mainwindow {

class DeviceDetails {
public:
    virtual ~DeviceDetails() = default;
    // True when the table has rows and every module gave its server address.
    virtual bool queryServerAddresses() = 0;
    virtual void queryRouterAddresses() = 0;
    // Hands each answering price checker's type text (the list's column 2) to `typeFound`,
    // with its table row.
    using TypeFound = std::function<void(int row, const QString &text)>;
    virtual void queryCheckerTypes(const TypeFound &typeFound) = 0;

    // Told before each device is asked, with its table row (progress for the user).
    using Asking = std::function<void(int row)>;
    void setAsking(Asking asking) { asking_ = std::move(asking); }

protected:
    void reportAsking(int row) const {
        if (asking_) asking_(row);
    }

private:
    Asking asking_;
};

}  // namespace mainwindow

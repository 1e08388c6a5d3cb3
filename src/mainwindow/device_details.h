// The per-device queries that complete the list after discovery: server and router
// addresses, and each price checker's type. The refresh cycle calls them when present.
#pragma once

class QTreeWidget;

namespace mainwindow {

class DeviceDetails {
public:
    virtual ~DeviceDetails() = default;
    // True when the table has rows and every module gave its server address.
    virtual bool QueryServerIPs() = 0;
    virtual void QueryRouterIPs() = 0;
    // Writes each answering price checker's type into column 2 of the list.
    virtual void QueryCheckerTypes(QTreeWidget &list) = 0;
};

}  // namespace mainwindow

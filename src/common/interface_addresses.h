// This computer's IPv4 interface addresses as the system lists them: read once by the
// discovery (which interfaces a broadcast goes out of) and by the local address detection.
// getifaddrs on Linux, GetAdaptersAddresses on Windows.
#pragma once

#include <QList>
#include <QString>

namespace common {

// One IPv4 address of a network interface.
struct InterfaceAddress {
    QString name;
    bool up = false;
    bool loopback = false;
    QString address;  // dotted quad
    QString mask;     // dotted quad; empty when the interface has none
    int index = 0;    // the system's interface index, as arrivals report it; 0 when unknown
    bool pointToPoint = false;
    bool broadcast = false;  // the interface can broadcast
};

// Every IPv4 address of every interface, in the order the system lists them. Empty when the
// system cannot give the list.
QList<InterfaceAddress> systemInterfaceAddresses();

}  // namespace common

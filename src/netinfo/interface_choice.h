// Which of this computer's network interfaces gives its own address and mask on Linux:
// the one that carries the default route, else the first that is up and not loopback.
#pragma once

#include "netinfo/local_addresses.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace netinfo {

// One IPv4 address of a network interface, as getifaddrs lists it.
struct InterfaceAddress {
    QString name;
    bool up = false;
    bool loopback = false;
    QString address;  // dotted quad
    QString mask;     // dotted quad; empty when the interface has none
};

// The interface of the default route in the text of /proc/net/route: the usable route to
// 0.0.0.0/0 with the lowest metric (the first of equals). Empty when there is none.
QString defaultRouteInterface(const QByteArray &procNetRoute);

// The first address of `routeInterface`; when it has none (or no route was found), the first
// address of an interface that is up and not loopback. Empty lists when neither exists.
LocalAddresses chooseInterfaceAddress(const QString &routeInterface, const QList<InterfaceAddress> &interfaces);

}  // namespace netinfo

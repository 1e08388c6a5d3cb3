// Which of this computer's network interfaces gives its own address and mask on Linux:
// the one that carries the default route, else the first that is up and not loopback.
#pragma once

#include "common/interface_addresses.h"
#include "netinfo/local_addresses.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace netinfo {

using common::InterfaceAddress;

// The interface of the default route in the text of /proc/net/route: the usable route to
// 0.0.0.0/0 with the lowest metric (the first of equals). Empty when there is none.
QString defaultRouteInterface(const QByteArray &procNetRoute);

// The first address of `routeInterface`; when it has none (or no route was found), the first
// address of an interface that is up and not loopback. Empty lists when neither exists.
LocalAddresses chooseInterfaceAddress(const QString &routeInterface, const QList<InterfaceAddress> &interfaces);

// The first address of the interface with kernel index `index`; empty lists when it has none
// (it went down, lost its address or is gone).
LocalAddresses interfaceAddressByIndex(int index, const QList<InterfaceAddress> &interfaces);

}  // namespace netinfo

// Which of this computer's network interfaces gives its own address and mask when nothing
// better is known: the one that carries the default route, else the first that is up and not
// loopback. The routing tables of Linux (/proc/net/route) and Windows (GetIpForwardTable) are
// read here from their plain contents.
#pragma once

#include "common/interface_addresses.h"
#include "netinfo/local_addresses.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace netinfo {

using common::InterfaceAddress;

// The interface of the default route in the text of /proc/net/route: the usable route to
// 0.0.0.0/0 with the lowest metric (the first of equals). Empty when there is none.
QString defaultRouteInterface(const QByteArray &procNetRoute);

// One row of the Windows IPv4 routing table (MIB_IPFORWARDROW), the fields the choice needs.
struct RouteRow {
    std::uint32_t destination = 0;  // network byte order
    std::uint32_t mask = 0;         // network byte order
    std::uint32_t type = 0;         // MIB_IPFORWARD_TYPE
    std::uint32_t metric = 0;       // the primary metric
    int interfaceIndex = 0;
};
constexpr std::uint32_t RouteTypeInvalid = 2;  // MIB_IPROUTE_TYPE_INVALID: no route

// The interface index of the default route in a Windows routing table: the valid route to
// 0.0.0.0/0 with the lowest metric (the first of equals). 0 when there is none.
int defaultRouteInterfaceIndex(const QList<RouteRow> &routes);

// The first address of `routeInterface` (by name, as Linux's route table names it); when it
// has none (or no route was found), the first address of an interface that is up and not
// loopback. Empty lists when neither exists.
LocalAddresses chooseInterfaceAddress(const QString &routeInterface, const QList<InterfaceAddress> &interfaces);
// The same with the route's interface given by its index (as Windows' route table gives it;
// 0 for no route).
LocalAddresses chooseInterfaceAddress(int routeInterfaceIndex, const QList<InterfaceAddress> &interfaces);

// The first address of the interface with kernel index `index`; empty lists when it has none
// (it went down, lost its address or is gone).
LocalAddresses interfaceAddressByIndex(int index, const QList<InterfaceAddress> &interfaces);

}  // namespace netinfo

// Reading the default route from the routing tables and choosing the interface address.
#include "netinfo/interface_choice.h"

#include <limits>

namespace netinfo {
namespace {

constexpr unsigned RouteUp = 0x0001;      // RTF_UP
constexpr unsigned RouteReject = 0x0200;  // RTF_REJECT: unreachable, no interface

LocalAddresses addressesOf(const InterfaceAddress &entry) {
    LocalAddresses result;
    result.masks << entry.mask;
    result.addresses << entry.address;
    return result;
}

// The first address of the interface `isRouteInterface` picks, else of the first interface
// that is up and not loopback.
template <typename Predicate>
LocalAddresses chooseAddress(Predicate isRouteInterface, const QList<InterfaceAddress> &interfaces) {
    for (const InterfaceAddress &entry : interfaces)
        if (isRouteInterface(entry)) return addressesOf(entry);
    for (const InterfaceAddress &entry : interfaces)
        if (entry.up && !entry.loopback) return addressesOf(entry);
    return {};
}

}  // namespace

QString defaultRouteInterface(const QByteArray &procNetRoute) {
    // Columns: Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT;
    // addresses and flags in hexadecimal, the first line is the heading.
    QString best;
    unsigned long bestMetric = std::numeric_limits<unsigned long>::max();
    const QList<QByteArray> lines = procNetRoute.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
        if (fields.size() < 8) continue;
        bool ok[4] = {};
        const unsigned destination = fields.at(1).toUInt(&ok[0], 16);
        const unsigned flags = fields.at(3).toUInt(&ok[1], 16);
        const unsigned long metric = fields.at(6).toULong(&ok[2], 10);
        const unsigned mask = fields.at(7).toUInt(&ok[3], 16);
        if (!(ok[0] && ok[1] && ok[2] && ok[3])) continue;
        if (destination != 0 || mask != 0 || !(flags & RouteUp) || (flags & RouteReject)) continue;
        if (best.isEmpty() || metric < bestMetric) {
            best = QString::fromLocal8Bit(fields.at(0));
            bestMetric = metric;
        }
    }
    return best;
}

int defaultRouteInterfaceIndex(const QList<RouteRow> &routes) {
    const RouteRow *best = nullptr;
    for (const RouteRow &route : routes) {
        if (route.destination != 0 || route.mask != 0 || route.type == RouteTypeInvalid || route.interfaceIndex <= 0)
            continue;
        if (!best || route.metric < best->metric) best = &route;
    }
    return best ? best->interfaceIndex : 0;
}

LocalAddresses chooseInterfaceAddress(const QString &routeInterface, const QList<InterfaceAddress> &interfaces) {
    return chooseAddress(
        [&](const InterfaceAddress &entry) { return !routeInterface.isEmpty() && entry.name == routeInterface; },
        interfaces);
}

LocalAddresses chooseInterfaceAddress(int routeInterfaceIndex, const QList<InterfaceAddress> &interfaces) {
    return chooseAddress(
        [&](const InterfaceAddress &entry) { return routeInterfaceIndex > 0 && entry.index == routeInterfaceIndex; },
        interfaces);
}

LocalAddresses interfaceAddressByIndex(int index, const QList<InterfaceAddress> &interfaces) {
    if (index <= 0) return {};
    for (const InterfaceAddress &entry : interfaces)
        if (entry.index == index && entry.up && !entry.address.isEmpty()) return addressesOf(entry);
    return {};
}

}  // namespace netinfo

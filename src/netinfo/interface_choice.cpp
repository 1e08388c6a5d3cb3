// Reading the default route from /proc/net/route and choosing the interface address.
#include "netinfo/interface_choice.h"

#include <limits>

namespace netinfo {
namespace {

constexpr unsigned RouteUp = 0x0001;      // RTF_UP
constexpr unsigned RouteReject = 0x0200;  // RTF_REJECT: unreachable, no interface

LocalAddresses addressesOf(const InterfaceAddress &entry) {
    LocalAddresses result;
    result.Masks << entry.mask;
    result.Addresses << entry.address;
    return result;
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

LocalAddresses chooseInterfaceAddress(const QString &routeInterface, const QList<InterfaceAddress> &interfaces) {
    if (!routeInterface.isEmpty()) {
        for (const InterfaceAddress &entry : interfaces)
            if (entry.name == routeInterface) return addressesOf(entry);
    }
    for (const InterfaceAddress &entry : interfaces)
        if (entry.up && !entry.loopback) return addressesOf(entry);
    return {};
}

LocalAddresses interfaceAddressByIndex(int index, const QList<InterfaceAddress> &interfaces) {
    if (index <= 0) return {};
    for (const InterfaceAddress &entry : interfaces)
        if (entry.index == index && entry.up && !entry.address.isEmpty()) return addressesOf(entry);
    return {};
}

}  // namespace netinfo

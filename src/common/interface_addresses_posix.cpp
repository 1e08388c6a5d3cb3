// The getifaddrs walk behind systemInterfaceAddresses.
#include "common/interface_addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace common {
namespace {

// A null or non-IPv4 address gives an empty string, so an interface without a netmask ends up with
// the empty mask the struct promises.
QString dotted(const sockaddr *address) {
    if (!address || address->sa_family != AF_INET) return {};
    char text[INET_ADDRSTRLEN] = {};
    const auto *ipv4 = reinterpret_cast<const sockaddr_in *>(address);
    if (!inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text)) return {};
    return QString::fromLatin1(text);
}

}  // namespace

QList<InterfaceAddress> systemInterfaceAddresses() {
    QList<InterfaceAddress> result;
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0) return result;
    for (const ifaddrs *entry = list; entry; entry = entry->ifa_next) {
        // getifaddrs lists one entry per address, and ifa_addr is null for an interface that has
        // none. An interface with two IPv4 addresses therefore yields two items with the same name
        // and index.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        InterfaceAddress item;
        item.name = QString::fromLocal8Bit(entry->ifa_name);
        item.up = entry->ifa_flags & IFF_UP;
        item.loopback = entry->ifa_flags & IFF_LOOPBACK;
        item.pointToPoint = entry->ifa_flags & IFF_POINTOPOINT;
        item.broadcast = entry->ifa_flags & IFF_BROADCAST;
        item.address = dotted(entry->ifa_addr);
        item.mask = dotted(entry->ifa_netmask);
        // if_nametoindex returns 0 on failure, which is the struct's value for unknown.
        item.index = int(if_nametoindex(entry->ifa_name));
        result << item;
    }
    // The items hold their own copies of the text, so the list can go.
    freeifaddrs(list);
    return result;
}

}  // namespace common

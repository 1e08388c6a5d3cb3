// The kernel calls behind LinuxAddressSource.
#include "netinfo/linux_address_source.h"

#include <QFile>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace netinfo {
namespace {

// Picks this computer's address and mask from the kernel's interface list and route text. read()
// gets the default route's interface name and lets chooseInterfaceAddress match it against the
// entries of systemInterfaceAddresses(). dotted() gives empty text for a null or non-IPv4 socket
// address, so an entry without a netmask keeps its address beside an empty mask.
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
        // ifa_addr may be null for an interface without an address, so it is tested before its
        // family is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        InterfaceAddress item;
        item.name = QString::fromLocal8Bit(entry->ifa_name);
        item.up = entry->ifa_flags & IFF_UP;
        item.loopback = entry->ifa_flags & IFF_LOOPBACK;
        item.address = dotted(entry->ifa_addr);
        item.mask = dotted(entry->ifa_netmask);
        result << item;
    }
    freeifaddrs(list);
    return result;
}

LocalAddresses LinuxAddressSource::read() {
    QFile routes(QStringLiteral("/proc/net/route"));
    // A table that cannot be opened counts as empty text, so no route is found.
    const QByteArray table = routes.open(QIODevice::ReadOnly) ? routes.readAll() : QByteArray();
    return chooseInterfaceAddress(defaultRouteInterface(table), systemInterfaceAddresses());
}

}  // namespace netinfo

// The host-name lookup over Winsock's resolver.
#include "netinfo/host_addresses.h"

#include <winsock2.h>

#include <cstring>

namespace netinfo {

QStringList hostAddresses(const QString &name) {
    WSADATA data;
    const bool started = WSAStartup(0x0101, &data) == 0;
    QStringList addresses;
    const QByteArray host = name.toLocal8Bit();  // gethostbyname("") is this computer
    const hostent *entry = gethostbyname(host.constData());
    // A host without an IPv4 address fails these tests and leaves the list empty.
    if (entry && entry->h_addrtype == AF_INET && entry->h_length == int(sizeof(in_addr)) && entry->h_addr_list &&
        entry->h_addr_list[0]) {
        in_addr address;
        std::memcpy(&address, entry->h_addr_list[0], sizeof address);
        addresses << QString::fromLatin1(inet_ntoa(address));
    }
    // Must come after the address is copied into the QString: the entry and inet_ntoa's buffer
    // belong to Winsock.
    if (started) WSACleanup();
    return addresses;
}

}  // namespace netinfo

// The host-name lookup over the system's resolver.
#include "netinfo/host_addresses.h"

#include <cstring>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace netinfo {

#ifdef _WIN32

QStringList hostAddresses(const QString &name) {
    WSADATA data;
    // Asks for Winsock 1.1. The result is kept because only a successful start may be balanced by
    // WSACleanup.
    const bool started = WSAStartup(0x0101, &data) == 0;
    QStringList addresses;
    const QByteArray host = name.toLocal8Bit();  // gethostbyname("") is this computer
    const hostent *entry = gethostbyname(host.constData());
    // The copy below takes sizeof(in_addr) bytes, so the entry must be IPv4, of that length, and
    // have a first address.
    if (entry && entry->h_addrtype == AF_INET && entry->h_length == int(sizeof(in_addr)) && entry->h_addr_list &&
        entry->h_addr_list[0]) {
        in_addr address;
        std::memcpy(&address, entry->h_addr_list[0], sizeof address);
        addresses << QString::fromLatin1(inet_ntoa(address));
    }
    if (started) WSACleanup();
    return addresses;
}

#else

QStringList hostAddresses(const QString &name) {
    QByteArray host = name.toLocal8Bit();
    if (host.isEmpty()) {
        char own[256] = {};
        // A truncated name may come back without a terminator; the zeroed buffer and the size less
        // one guarantee it.
        if (gethostname(own, sizeof own - 1) != 0 || own[0] == '\0') return {};
        host = own;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the resolver from listing the same address once per type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.constData(), nullptr, &hints, &found) != 0 || !found) return {};
    in_addr address{};
    // The AF_INET hint makes each result a sockaddr_in, which the cast relies on.
    std::memcpy(&address, &reinterpret_cast<const sockaddr_in *>(found->ai_addr)->sin_addr, sizeof address);
    freeaddrinfo(found);
    return {QString::fromLatin1(inet_ntoa(address))};
}

#endif

}  // namespace netinfo

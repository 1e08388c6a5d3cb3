// The host-name lookup over the C library's resolver.
#include "netinfo/host_addresses.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace netinfo {

QStringList hostAddresses(const QString &name) {
    QByteArray host = name.toLocal8Bit();
    if (host.isEmpty()) {
        // Zeroed, and one byte larger than gethostname is told, so the name is terminated even
        // when cut off.
        char own[256] = {};
        if (gethostname(own, sizeof own - 1) != 0 || own[0] == '\0') return {};
        host = own;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo *found = nullptr;
    // On failure there is no list to free, so returning at once leaks nothing.
    if (getaddrinfo(host.constData(), nullptr, &hints, &found) != 0 || !found) return {};
    in_addr address{};
    // The address is copied out first because freeaddrinfo releases the memory it lies in.
    std::memcpy(&address, &reinterpret_cast<const sockaddr_in *>(found->ai_addr)->sin_addr, sizeof address);
    freeaddrinfo(found);
    return {QString::fromLatin1(inet_ntoa(address))};
}

}  // namespace netinfo

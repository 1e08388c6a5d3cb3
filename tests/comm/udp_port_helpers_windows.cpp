// Loopback ports for the endpoint tests over Winsock 2.
#include "udp_port_helpers.h"

#include <winsock2.h>

namespace testsupport {

// Finds or occupies a UDP port, with each successful WSAStartup matched by one WSACleanup. The
// free port is what the system picks for port 0; a held port keeps both its socket and its startup
// until destruction.
quint16 freeUdpPort() {
    WSADATA data;
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0) return 0;
    const SOCKET socket = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<sockaddr *>(&a), sizeof a);
    int length = sizeof a;
    ::getsockname(socket, reinterpret_cast<sockaddr *>(&a), &length);
    ::closesocket(socket);
    ::WSACleanup();
    return ntohs(a.sin_port);
}

HeldUdpPort::HeldUdpPort(quint16 port) {
    WSADATA data;
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0) return;
    const SOCKET socket = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (socket == INVALID_SOCKET) {
        ::WSACleanup();
        // socket_ is still -1 here, so the destructor does nothing and the cleanup had to happen
        // above.
        return;
    }
    socket_ = qintptr(socket);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    a.sin_port = htons(port);
    // Even if this fails, the destructor releases socket and startup.
    held_ = ::bind(socket, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
}

HeldUdpPort::~HeldUdpPort() {
    if (socket_ == -1) return;
    ::closesocket(SOCKET(socket_));
    ::WSACleanup();
}

}  // namespace testsupport

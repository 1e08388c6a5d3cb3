// Loopback ports for the endpoint tests over the POSIX socket calls.
#include "udp_port_helpers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

// Binds UDP sockets to find or occupy a port. The free port comes from binding port 0 on loopback,
// reading back the number the system picked and closing the socket, so it is reserved for nobody
// afterwards.
quint16 freeUdpPort() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
    socklen_t length = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &length);
    ::close(fd);
    return ntohs(a.sin_port);
}

HeldUdpPort::HeldUdpPort(quint16 port) {
    socket_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    a.sin_port = htons(port);
    // A failed bind leaves the descriptor in socket_, and the destructor still closes it.
    held_ = socket_ >= 0 && ::bind(int(socket_), reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
}

HeldUdpPort::~HeldUdpPort() {
    if (socket_ >= 0) ::close(int(socket_));
}

}  // namespace testsupport

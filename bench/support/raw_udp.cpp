// Blocking sendto/recvfrom: the baseline every benchmark ratio divides by.
#include "support/raw_udp.h"

#include "support/figures.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bench {

RawUdp::RawUdp(int timeoutMs) : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    if (fd_ < 0) fail(std::string("socket: ") + std::strerror(errno));
    // Splits into whole seconds and microseconds: 2500 ms becomes 2 s and 500000 us. A timeout of
    // 0 would make receive() wait without limit.
    timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    // sin_port is still zero here, which lets the system pick the port; binding once keeps that
    // source port for every later send.
    if (::bind(fd_, reinterpret_cast<sockaddr *>(&local), sizeof local) < 0)
        fail(std::string("bind: ") + std::strerror(errno));
    // Room for the largest datagram receive() can take, so that storing a reply allocates nothing
    // inside a timed exchange.
    reply_.reserve(4096);
}

RawUdp::~RawUdp() { ::close(fd_); }

void RawUdp::send(const std::string &ip, std::uint16_t port, std::string_view request) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    if (::inet_aton(ip.c_str(), &to.sin_addr) == 0) fail("not an address: " + ip);
    if (::sendto(fd_, request.data(), request.size(), 0, reinterpret_cast<sockaddr *>(&to), sizeof to) < 0)
        fail("send to " + ip + ": " + std::strerror(errno));
}

bool RawUdp::receive() {
    char buffer[4096];
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    ssize_t n;
    // A signal can interrupt the wait; the call is then repeated, with the full timeout again.
    do {
        n = ::recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&from), &fromLength);
    } while (n < 0 && errno == EINTR);
    // On a timeout reply_ still holds the previous datagram, so callers must check the result
    // before they read reply().
    if (n < 0) return false;
    // An empty datagram has n = 0 and counts as a reply, leaving reply_ empty.
    reply_.assign(buffer, std::size_t(n));
    return true;
}

bool RawUdp::exchange(const std::string &ip, std::uint16_t port, std::string_view request) {
    send(ip, port, request);
    return receive();
}

}  // namespace bench

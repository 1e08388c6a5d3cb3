// The wire's own cost of an exchange: one request and its reply over a plain blocking UDP
// socket, with no event loop, no timer and no dispatcher in between.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bench {

class RawUdp {
public:
    // An unconnected socket on a port of the system's choice; a reply not in within
    // `timeoutMs` counts as lost.
    explicit RawUdp(int timeoutMs = 2000);
    ~RawUdp();
    RawUdp(const RawUdp &) = delete;
    RawUdp &operator=(const RawUdp &) = delete;

    // Sends one datagram to ip:port and waits for one reply; false when none came.
    bool exchange(const std::string &ip, std::uint16_t port, std::string_view request);
    // Sends one datagram without waiting.
    void send(const std::string &ip, std::uint16_t port, std::string_view request);
    // Waits for one datagram; false when none came in time.
    bool receive();
    // The last datagram received.
    const std::string &reply() const { return reply_; }

private:
    int fd_;
    std::string reply_;
};

}  // namespace bench

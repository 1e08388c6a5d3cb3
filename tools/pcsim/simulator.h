// The socket loop: receives every datagram, hands it to the devices it is for, sends their answers.
#pragma once

#include "delivery.h"
#include "device.h"
#include "impairment.h"
#include "interface_addresses.h"
#include "recorder.h"

#include <csignal>
#include <cstdint>
#include <map>
#include <optional>
#include <queue>
#include <string>
#include <vector>

namespace pcsim {

class Simulator {
public:
    // `impairment` (none by default) disturbs every datagram received and every answer sent.
    Simulator(std::vector<Device> devices, InterfaceAddresses &addresses, Recorder &recorder,
              const ImpairmentConfig &impairment = {});
    Simulator(const Simulator &) = delete;
    Simulator &operator=(const Simulator &) = delete;
    ~Simulator();

    // Binds both ports and puts every device address on the interface.
    bool start(std::string &error);
    // Runs until `stop` is set; `waitMask` is the signal mask to wait with (ppoll). Once `calm`
    // is set, the impairment ends: datagrams and answers already held still go at their time.
    void run(const volatile std::sig_atomic_t &stop, const sigset_t &waitMask,
             const volatile std::sig_atomic_t *calm = nullptr);

private:
    struct Pending {
        std::uint64_t dueMs;
        std::uint64_t order;
        int socket;
        Reply reply;
        Ipv4 to;
        std::uint16_t toPort;
        std::optional<Ipv4> releaseAfter;  // old address of a device that moved
        bool operator>(const Pending &o) const { return dueMs != o.dueMs ? dueMs > o.dueMs : order > o.order; }
    };

    // A received datagram held back by the impairment.
    struct Held {
        std::uint64_t dueMs;
        std::uint64_t order;
        int socket;
        std::uint16_t port;
        Ipv4 source;
        std::uint16_t sourcePort;
        Ipv4 destination;
        std::string data;
        bool operator>(const Held &o) const { return dueMs != o.dueMs ? dueMs > o.dueMs : order > o.order; }
    };

    void receiveFrom(int socket, std::uint16_t port);
    void arrive(int socket, std::uint16_t port, Ipv4 source, std::uint16_t sourcePort, Ipv4 destination,
                std::string_view data);
    void answer(Pending p, std::uint64_t now);
    void deliver(int socket, std::uint16_t port, Ipv4 source, std::uint16_t sourcePort, Ipv4 destination,
                 std::string_view data);
    void send(const Pending &p);
    void sendDue();
    std::optional<std::uint64_t> nextDueMs() const;
    void release(Ipv4 address);
    bool isOurs(Ipv4 address) const;

    std::vector<Device> devices_;
    Delivery delivery_;
    InterfaceAddresses &addresses_;
    Recorder &recorder_;
    int moduleSocket_ = -1;
    int checkerSocket_ = -1;
    std::priority_queue<Pending, std::vector<Pending>, std::greater<>> pending_;
    std::map<Ipv4, int> pendingSources_;  // addresses still needed by replies not yet sent
    std::priority_queue<Held, std::vector<Held>, std::greater<>> held_;
    Impairment incoming_;
    Impairment outgoing_;
    std::uint64_t order_ = 0;
    std::vector<char> buffer_;
};

std::uint64_t nowMs();

}  // namespace pcsim

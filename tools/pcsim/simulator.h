// The socket loop: receives every datagram, hands it to the devices it is for, sends their answers.
#pragma once

#include "device.h"
#include "interface_addresses.h"
#include "recorder.h"

#include <csignal>
#include <cstdint>
#include <map>
#include <queue>
#include <string>
#include <vector>

namespace pcsim {

class Simulator {
public:
    Simulator(std::vector<Device> devices, InterfaceAddresses& addresses, Recorder& recorder);
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;
    ~Simulator();

    // Binds both ports and puts every device address on the interface.
    bool start(std::string& error);
    // Runs until `stop` is set; `waitMask` is the signal mask to wait with (ppoll).
    void run(const volatile std::sig_atomic_t& stop, const sigset_t& waitMask);

private:
    struct Pending {
        std::uint64_t dueMs;
        std::uint64_t order;
        int socket;
        Reply reply;
        Ipv4 to;
        std::uint16_t toPort;
        std::optional<Ipv4> releaseAfter;  // old address of a device that moved
        bool operator>(const Pending& o) const { return dueMs != o.dueMs ? dueMs > o.dueMs : order > o.order; }
    };

    void receiveFrom(int socket, std::uint16_t port);
    void deliver(int socket, std::uint16_t port, Ipv4 source, std::uint16_t sourcePort, Ipv4 destination,
                 std::string_view data);
    void send(const Pending& p);
    void sendDue();
    void release(Ipv4 address);
    bool isOurs(Ipv4 address) const;

    std::vector<Device> devices_;
    InterfaceAddresses& addresses_;
    Recorder& recorder_;
    int moduleSocket_ = -1;
    int checkerSocket_ = -1;
    std::priority_queue<Pending, std::vector<Pending>, std::greater<>> pending_;
    std::map<Ipv4, int> pendingSources_;  // addresses still needed by replies not yet sent
    std::uint64_t order_ = 0;
    std::vector<char> buffer_;
};

std::uint64_t nowMs();

}  // namespace pcsim

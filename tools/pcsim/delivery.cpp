// Which devices a datagram reaches.
#include "delivery.h"

namespace pcsim {

std::vector<std::size_t> Delivery::recipients(const std::vector<Ipv4> &addresses, Ipv4 destination) {
    std::vector<std::size_t> holders;
    for (std::size_t i = 0; i < addresses.size(); ++i)
        if (destination == kBroadcastAddress || addresses[i] == destination) holders.push_back(i);
    if (destination == kBroadcastAddress || holders.size() < 2) return holders;
    // On a LAN the datagram goes to whichever module answered ARP last, and with two of them
    // answering that can change from one datagram to the next: the worst case is played, in
    // which no two datagrams in a row reach the same module.
    const std::uint64_t turn = turns_[destination]++;
    return {holders[turn % holders.size()]};
}

}  // namespace pcsim

// Which devices a datagram reaches: a broadcast reaches every device, a unicast the device
// that holds its destination address. Where several devices hold one address (two modules
// straight from the factory), each unicast reaches only one of them, in turn.
#pragma once

#include "codec.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace pcsim {

inline constexpr Ipv4 kBroadcastAddress = 0xFFFFFFFFu;

class Delivery {
public:
    // The indexes into `addresses` (each device's present address, in the order of the
    // devices file) of the devices that a datagram to `destination` reaches.
    std::vector<std::size_t> recipients(const std::vector<Ipv4> &addresses, Ipv4 destination);

private:
    std::map<Ipv4, std::uint64_t> turns_;  // unicasts so far to each shared address
};

}  // namespace pcsim

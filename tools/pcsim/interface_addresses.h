// Adds and removes the devices' IPv4 addresses on the simulation interface (rtnetlink).
#pragma once

#include "codec.h"

#include <set>
#include <string>

namespace pcsim {

class InterfaceAddresses {
public:
    InterfaceAddresses() = default;
    InterfaceAddresses(const InterfaceAddresses &) = delete;
    InterfaceAddresses &operator=(const InterfaceAddresses &) = delete;
    ~InterfaceAddresses();

    bool open(const std::string &interfaceName, std::string &error);
    bool add(Ipv4 address, std::string &error);     // as a /32; already present is fine
    bool remove(Ipv4 address, std::string &error);  // already gone is fine
    void removeAll();                               // every address added here
    bool has(Ipv4 address) const { return added_.count(address) != 0; }

private:
    bool request(int type, int flags, Ipv4 address, std::string &error);

    int fd_ = -1;
    int interfaceIndex_ = 0;
    unsigned sequence_ = 0;
    std::set<Ipv4> added_;
};

}  // namespace pcsim

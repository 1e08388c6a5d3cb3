// This computer's address and mask on Linux, read from the kernel: the default route in
// /proc/net/route and the interface addresses from getifaddrs. Not built on Windows.
#pragma once

#include "netinfo/interface_choice.h"
#include "netinfo/local_addresses.h"

namespace netinfo {

// Every IPv4 address of every interface, in the order getifaddrs lists them.
QList<InterfaceAddress> systemInterfaceAddresses();

// chooseInterfaceAddress over this computer's default route and interfaces.
class LinuxAddressSource final : public LocalAddressSource {
public:
    LocalAddresses read() override;
};

}  // namespace netinfo

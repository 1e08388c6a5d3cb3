// This computer's address and mask on Linux, read from the kernel: the default route in
// /proc/net/route, or the interface a price checker was found on. Not built on Windows.
#pragma once

#include "netinfo/interface_choice.h"
#include "netinfo/local_addresses.h"

namespace netinfo {

// chooseInterfaceAddress over this computer's default route and interfaces.
class LinuxAddressSource final : public LocalAddressSource {
public:
    LocalAddresses read() override;
    LocalAddresses readInterface(int index) override;
};

}  // namespace netinfo

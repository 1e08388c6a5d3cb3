// Where Windows keeps this computer's address and mask: the registry search for each version.
#pragma once

#include "netinfo/local_addresses.h"
#include "netinfo/registry.h"
#include "netinfo/system_info.h"

namespace netinfo {

// Windows 95/98/Me: the "address" and "IPMask" of the network transport keys 0000 to 0099,
// skipping keys whose address is empty, absent or 0.0.0.0.
LocalAddresses readNetTransAddresses(Registry &registry);

// Windows NT family: the "SubnetMask" of the first TCP/IP interface key whose "address"
// is exactly `address`; empty when none matches or a key on the way cannot be opened.
QString findNtSubnetMask(Registry &registry, const QString &address);

// The registry search chosen by the version `system` reports: readNetTransAddresses on
// Windows 95/98/Me; on the NT family (but NT 3.51) this computer's host address with
// findNtSubnetMask of it; empty lists elsewhere.
class RegistryAddressSource final : public LocalAddressSource {
public:
    RegistryAddressSource(Registry &registry, SystemInfo &system) : registry_(registry), system_(system) {}
    LocalAddresses read() override;

private:
    Registry &registry_;
    SystemInfo &system_;
};

}  // namespace netinfo

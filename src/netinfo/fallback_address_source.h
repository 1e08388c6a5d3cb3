// Two places that keep this computer's address, asked in turn: the second only where the first
// knows nothing (the registry first on Windows, then the network interfaces).
#pragma once

#include "netinfo/local_addresses.h"

namespace netinfo {

// read() and readInterface() give `preferred`'s answer, or `fallback`'s when `preferred`'s
// lists are empty. An address that `preferred` knows without its mask (the registry of a
// computer configured by DHCP) gets the mask of the interface that holds it from `fallback`,
// where it has one. Both sources are read anew on every call.
class FallbackAddressSource final : public LocalAddressSource {
public:
    FallbackAddressSource(LocalAddressSource &preferred, LocalAddressSource &fallback)
        : preferred_(preferred), fallback_(fallback) {}

    LocalAddresses read() override;
    LocalAddresses readInterface(int index) override;
    QString maskOf(const QString &address) override { return fallback_.maskOf(address); }

private:
    LocalAddressSource &preferred_;
    LocalAddressSource &fallback_;
};

}  // namespace netinfo

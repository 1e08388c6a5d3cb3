// This computer's address and mask on Windows: the registry search first, and where it finds
// nothing, the interface of the default route (or the first that is up). Built on Windows only.
#pragma once

#ifdef _WIN32

#include "netinfo/fallback_address_source.h"
#include "netinfo/interface_choice.h"
#include "netinfo/registry_addresses.h"
#include "netinfo/registry_windows.h"

namespace netinfo {

// The IPv4 routing table as GetIpForwardTable lists it; empty when it cannot be read.
QList<RouteRow> systemRoutes();

// chooseInterfaceAddress over the default route of systemRoutes() and this computer's
// interfaces; readInterface by the adapters' interface index.
class WindowsInterfaceSource final : public LocalAddressSource {
public:
    LocalAddresses read() override;
    LocalAddresses readInterface(int index) override;
    QString maskOf(const QString &address) override;
};

// The registry under HKEY_LOCAL_MACHINE first, then WindowsInterfaceSource.
class WindowsAddressSource final : public LocalAddressSource {
public:
    LocalAddresses read() override { return combined_.read(); }
    LocalAddresses readInterface(int index) override { return combined_.readInterface(index); }
    QString maskOf(const QString &address) override { return combined_.maskOf(address); }

private:
    WindowsRegistry registry_;
    WindowsSystemInfo system_;
    RegistryAddressSource registrySearch_{registry_, system_};
    WindowsInterfaceSource interfaces_;
    FallbackAddressSource combined_{registrySearch_, interfaces_};
};

}  // namespace netinfo

#endif

// `detectLocalAddresses`: this computer's IP address and subnet mask, from the command line
// when it gives two valid arguments, otherwise from where the system keeps them.
#pragma once

#include "netinfo/local_addresses.h"

#include <QStringList>
#include <memory>

namespace netinfo {

// The command line first (`readCommandLineAddress`, which shows its messages on every call),
// then the address of the interface with kernel index `interfaceIndex` (the one a price
// checker was found on; 0 for none), then `platform`'s own choice. The lists are new on every
// call; at most one entry each, except on Windows 95/98/Me (up to 100).
LocalAddresses detectLocalAddresses(const QStringList &arguments, LocalAddressSource &platform, int interfaceIndex = 0);

// The same with the program's own arguments and the installed platform source.
LocalAddresses detectLocalAddresses(int interfaceIndex = 0);

// The platform source in use: the registry on Windows (its network interfaces where the
// registry holds no address), the network interfaces elsewhere, unless another was installed.
LocalAddressSource &platformAddressSource();
// Installs a source for the rest of the run (tests of the windows that use the result);
// nullptr restores the system's own.
void installPlatformAddressSource(std::unique_ptr<LocalAddressSource> source);

}  // namespace netinfo

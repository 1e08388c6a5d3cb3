// The place this system keeps this computer's address in: defined once per platform
// (linux_address_source.cpp, windows_address_source.cpp).
#pragma once

#include "netinfo/local_addresses.h"

#include <memory>

namespace netinfo {

// A new source over this computer's own settings.
std::unique_ptr<LocalAddressSource> makeSystemAddressSource();

}  // namespace netinfo

// The place this system keeps this computer's address in: defined once per platform
// (system_address_source_linux.cpp, system_address_source_windows.cpp).
#pragma once

#include "netinfo/local_addresses.h"

#include <memory>

namespace netinfo {

// A new source over this computer's own settings.
std::unique_ptr<LocalAddressSource> makeSystemAddressSource();

}  // namespace netinfo

// The preferred source's answer, else the fallback's.
#include "netinfo/fallback_address_source.h"

namespace netinfo {

LocalAddresses FallbackAddressSource::read() {
    LocalAddresses found = preferred_.read();
    if (found.Addresses.isEmpty()) return fallback_.read();
    for (qsizetype i = 0; i < found.Addresses.size(); ++i)
        if (found.Masks.value(i).isEmpty()) found.Masks[i] = fallback_.maskOf(found.Addresses[i]);
    return found;
}

LocalAddresses FallbackAddressSource::readInterface(int index) {
    LocalAddresses found = preferred_.readInterface(index);
    return found.Addresses.isEmpty() ? fallback_.readInterface(index) : found;
}

}  // namespace netinfo

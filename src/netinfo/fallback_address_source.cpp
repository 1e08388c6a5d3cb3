// The preferred source's answer, else the fallback's.
#include "netinfo/fallback_address_source.h"

namespace netinfo {

LocalAddresses FallbackAddressSource::read() {
    LocalAddresses found = preferred_.read();
    // Only a missing address brings in the whole fallback answer; a missing mask is filled in
    // singly below.
    if (found.addresses.isEmpty()) return fallback_.read();
    for (qsizetype i = 0; i < found.addresses.size(); ++i)
        if (found.masks.value(i).isEmpty()) found.masks[i] = fallback_.maskOf(found.addresses[i]);
    return found;
}

// The addresses alone decide here too: the chosen source's answer is returned whole, masks
// included.
LocalAddresses FallbackAddressSource::readInterface(int index) {
    LocalAddresses found = preferred_.readInterface(index);
    return found.addresses.isEmpty() ? fallback_.readInterface(index) : found;
}

}  // namespace netinfo

// The order of address detection.
#include "netinfo/detect_local_addresses.h"

#include "netinfo/command_line_address.h"
#include "netinfo/system_address_source.h"

namespace netinfo {

LocalAddresses detectLocalAddresses(const QStringList &arguments, LocalAddressSource &platform,
                                    common::MessageBoxes &boxes, int interfaceIndex) {
    // Refused arguments end up here as no value, so after their message detection goes on as if
    // none had been given.
    if (const std::optional<CommandLineAddress> given = readCommandLineAddress(arguments, boxes)) {
        LocalAddresses result;
        // Masks and addresses are parallel lists: entry i of one belongs to entry i of the other.
        result.masks << given->mask;
        result.addresses << given->address;
        return result;
    }
    // The price checkers' own network, whatever carries the default route.
    if (interfaceIndex > 0) {
        LocalAddresses onInterface = platform.readInterface(interfaceIndex);
        // An interface without an address is no failure; the platform's own choice follows.
        if (!onInterface.addresses.isEmpty()) return onInterface;
    }
    return platform.read();
}

// A null `platform` selects the system's source, so platform_ is set before detect() dereferences
// it.
LocalAddressDetector::LocalAddressDetector(QStringList arguments, std::unique_ptr<LocalAddressSource> platform,
                                           common::MessageBoxes &boxes)
    : arguments_(std::move(arguments)), platform_(platform ? std::move(platform) : makeSystemAddressSource()),
      boxes_(boxes) {}

// Nothing is cached, so each call sees the current addresses.
LocalAddresses LocalAddressDetector::detect(int interfaceIndex) const {
    return detectLocalAddresses(arguments_, *platform_, boxes_, interfaceIndex);
}

}  // namespace netinfo

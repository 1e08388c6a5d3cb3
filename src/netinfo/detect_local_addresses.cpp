// The order of address detection, and the source in use.
#include "netinfo/detect_local_addresses.h"

#include "netinfo/command_line_address.h"
#include "netinfo/system_address_source.h"

namespace netinfo {
namespace {

std::unique_ptr<LocalAddressSource> &installed() {
    static std::unique_ptr<LocalAddressSource> source = makeSystemAddressSource();
    return source;
}

}  // namespace

LocalAddresses detectLocalAddresses(const QStringList &arguments, LocalAddressSource &platform, int interfaceIndex) {
    if (const std::optional<CommandLineAddress> given = readCommandLineAddress(arguments)) {
        LocalAddresses result;
        result.masks << given->mask;
        result.addresses << given->address;
        return result;
    }
    // The price checkers' own network, whatever carries the default route.
    if (interfaceIndex > 0) {
        LocalAddresses onInterface = platform.readInterface(interfaceIndex);
        if (!onInterface.addresses.isEmpty()) return onInterface;
    }
    return platform.read();
}

LocalAddresses detectLocalAddresses(int interfaceIndex) {
    return detectLocalAddresses(programArguments(), platformAddressSource(), interfaceIndex);
}

LocalAddressSource &platformAddressSource() { return *installed(); }

void installPlatformAddressSource(std::unique_ptr<LocalAddressSource> source) {
    installed() = source ? std::move(source) : makeSystemAddressSource();
}

}  // namespace netinfo

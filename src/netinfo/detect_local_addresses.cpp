// The order of address detection, and the choice of the system's own source.
#include "netinfo/detect_local_addresses.h"

#include "netinfo/command_line_address.h"

#ifdef _WIN32
#include "netinfo/registry_addresses.h"
#include "netinfo/windows_registry.h"
#else
#include "netinfo/linux_address_source.h"
#endif

namespace netinfo {
namespace {

#ifdef _WIN32
// The registry and system calls of this computer behind the registry search.
class WindowsAddressSource final : public LocalAddressSource {
public:
    LocalAddresses read() override { return source_.read(); }

private:
    WindowsRegistry registry_;
    WindowsSystemInfo system_;
    RegistryAddressSource source_{registry_, system_};
};
using SystemAddressSource = WindowsAddressSource;
#else
using SystemAddressSource = LinuxAddressSource;
#endif

std::unique_ptr<LocalAddressSource> &installed() {
    static std::unique_ptr<LocalAddressSource> source = std::make_unique<SystemAddressSource>();
    return source;
}

}  // namespace

LocalAddresses DetectLocalAddresses(const QStringList &arguments, LocalAddressSource &platform, int interfaceIndex) {
    if (ReadCommandLineAddress(arguments)) {
        LocalAddresses result;
        result.Masks << ComputerMask;
        result.Addresses << ComputerIP;
        return result;
    }
    // The price checkers' own network, whatever carries the default route.
    if (interfaceIndex > 0) {
        LocalAddresses onInterface = platform.readInterface(interfaceIndex);
        if (!onInterface.Addresses.isEmpty()) return onInterface;
    }
    return platform.read();
}

LocalAddresses DetectLocalAddresses(int interfaceIndex) {
    return DetectLocalAddresses(programArguments(), platformAddressSource(), interfaceIndex);
}

LocalAddressSource &platformAddressSource() { return *installed(); }

void installPlatformAddressSource(std::unique_ptr<LocalAddressSource> source) {
    installed() = source ? std::move(source) : std::make_unique<SystemAddressSource>();
}

}  // namespace netinfo

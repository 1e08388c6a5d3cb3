// The kernel's lists behind LinuxAddressSource: /proc/net/route and the interface addresses.
#include "netinfo/system_address_source_linux.h"

#include "netinfo/system_address_source.h"

#include <QFile>

namespace netinfo {

// Answers from kernel state read anew on each call: read() starts from the default route, while
// readInterface() skips the route table and looks up the given index. An unreadable route table
// becomes empty text, meaning no route.
LocalAddresses LinuxAddressSource::read() {
    QFile routes(QStringLiteral("/proc/net/route"));
    const QByteArray table = routes.open(QIODevice::ReadOnly) ? routes.readAll() : QByteArray();
    return chooseInterfaceAddress(defaultRouteInterface(table), common::systemInterfaceAddresses());
}

LocalAddresses LinuxAddressSource::readInterface(int index) {
    return interfaceAddressByIndex(index, common::systemInterfaceAddresses());
}

std::unique_ptr<LocalAddressSource> makeSystemAddressSource() { return std::make_unique<LinuxAddressSource>(); }

}  // namespace netinfo

// The routing table and adapters behind WindowsInterfaceSource, and the system's source on
// Windows. Built on Windows only.
#ifdef _WIN32

#include "netinfo/system_address_source_windows.h"

#include "netinfo/system_address_source.h"

#include <winsock2.h>
#include <ws2tcpip.h>
// winsock2.h first
#include <iphlpapi.h>

#include <vector>

namespace netinfo {

QList<RouteRow> systemRoutes() {
    std::vector<unsigned char> buffer;
    ULONG size = 0;
    DWORD status = ERROR_INSUFFICIENT_BUFFER;
    // The table may grow between the call that sizes it and the one that fills it.
    for (int attempt = 0; attempt < 3 && status == ERROR_INSUFFICIENT_BUFFER; ++attempt) {
        buffer.resize(size > 0 ? size : sizeof(MIB_IPFORWARDTABLE));
        size = ULONG(buffer.size());
        status = GetIpForwardTable(reinterpret_cast<MIB_IPFORWARDTABLE *>(buffer.data()), &size, FALSE);
    }
    if (status != NO_ERROR) return {};
    const auto *table = reinterpret_cast<const MIB_IPFORWARDTABLE *>(buffer.data());
    QList<RouteRow> routes;
    routes.reserve(qsizetype(table->dwNumEntries));
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
        const MIB_IPFORWARDROW &row = table->table[i];
        routes << RouteRow{row.dwForwardDest, row.dwForwardMask, row.dwForwardType, row.dwForwardMetric1,
                           int(row.dwForwardIfIndex)};
    }
    return routes;
}

LocalAddresses WindowsInterfaceSource::read() {
    return chooseInterfaceAddress(defaultRouteInterfaceIndex(systemRoutes()), common::systemInterfaceAddresses());
}

LocalAddresses WindowsInterfaceSource::readInterface(int index) {
    return interfaceAddressByIndex(index, common::systemInterfaceAddresses());
}

QString WindowsInterfaceSource::maskOf(const QString &address) {
    for (const common::InterfaceAddress &entry : common::systemInterfaceAddresses())
        if (entry.address == address) return entry.mask;
    return {};
}

std::unique_ptr<LocalAddressSource> makeSystemAddressSource() { return std::make_unique<WindowsAddressSource>(); }

}  // namespace netinfo

#endif

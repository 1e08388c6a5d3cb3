// The GetAdaptersAddresses walk behind systemInterfaceAddresses on Windows.
#include "common/interface_addresses.h"

#include "common/inet_functions.h"

#include <iphlpapi.h>

#include <vector>

namespace common {
namespace {

QString dotted(const in_addr &address) {
    char text[INET_ADDRSTRLEN] = {};
    if (!inet_ntop(AF_INET, &address, text, sizeof text)) return {};
    return QString::fromLatin1(text);
}

// The mask of an on-link prefix of `length` bits.
in_addr prefixMask(unsigned length) {
    in_addr mask{};
    mask.s_addr = htonl(length == 0 ? 0u : length >= 32 ? 0xFFFFFFFFu : 0xFFFFFFFFu << (32 - length));
    return mask;
}

}  // namespace

QList<InterfaceAddress> systemInterfaceAddresses() {
    QList<InterfaceAddress> result;
    const ULONG flags = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
    // The list can grow between asking for its size and reading it: a few tries.
    std::vector<unsigned char> buffer;
    ULONG size = 16 * 1024;
    // Starting from the overflow status lets the loop make its first call.
    ULONG status = ERROR_BUFFER_OVERFLOW;
    for (int attempt = 0; attempt < 4 && status == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size);
        // On overflow the call stores the size it needs in size, and the next round's resize uses
        // it.
        status = GetAdaptersAddresses(AF_INET, flags, nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES *>(buffer.data()),
                                      &size);
    }
    // Reached with an error after a fourth overflow too, or when no adapter has an address: the
    // list is then empty.
    if (status != NO_ERROR) return result;
    for (auto *adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES *>(buffer.data()); adapter;
         adapter = adapter->Next) {
        const bool loopback = adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK;
        const bool pointToPoint = adapter->IfType == IF_TYPE_PPP || adapter->IfType == IF_TYPE_TUNNEL;
        // The adapters and their addresses are linked inside buffer, which must stay unresized
        // during the walk. Each IPv4 address becomes an item of its own, repeating the adapter's
        // values.
        for (auto *unicast = adapter->FirstUnicastAddress; unicast; unicast = unicast->Next) {
            const sockaddr *address = unicast->Address.lpSockaddr;
            if (!address || address->sa_family != AF_INET) continue;
            InterfaceAddress item;
            item.name = QString::fromWCharArray(adapter->FriendlyName);
            item.up = adapter->OperStatus == IfOperStatusUp;
            item.loopback = loopback;
            item.pointToPoint = pointToPoint;
            // Worked out from the adapter type, as no broadcast flag is read here.
            item.broadcast = !loopback && !pointToPoint;
            item.address = dotted(reinterpret_cast<const sockaddr_in *>(address)->sin_addr);
            item.mask = dotted(prefixMask(unicast->OnLinkPrefixLength));
            item.index = int(adapter->IfIndex);  // the number IP_PKTINFO gives for arrivals on it
            result << item;
        }
    }
    return result;
}

}  // namespace common

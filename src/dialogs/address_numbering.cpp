// Numbering of the "&Auto IP" run with inet_addr and inet_ntoa.
#include "dialogs/address_numbering.h"

#include "common/dotted_quad.h"
#include "common/inet_functions.h"

#include <algorithm>

namespace dialogs {

QStringList numberedAddresses(const QString &start, int rows) {
    // A start that is no address numbers from inet_addr's all-ones value.
    std::uint32_t host = common::parseDottedQuad(start).value_or(common::AllOnesAddress);
    QStringList addresses;
    for (int k = 0; k < std::clamp(rows, 0, MaxNumberedRows); ++k) {
        in_addr address{};
        address.s_addr = common::toNetworkOrder(host);
        addresses << QString::fromLatin1(inet_ntoa(address));
        host = (host & 0xFFFFFF00u) | ((host + 1) & 0xFFu);  // the last octet wraps from 255 to 0
    }
    return addresses;
}

}  // namespace dialogs

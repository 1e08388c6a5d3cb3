// Numbering of the "&Auto IP" run with inet_addr and inet_ntoa.
#include "dialogs/address_numbering.h"

#include "common/dotted_quad.h"
#include "common/inet_functions.h"

#include <algorithm>

namespace dialogs {
namespace {

QString written(std::uint32_t host) {
    in_addr address{};
    address.s_addr = common::toNetworkOrder(host);
    return QString::fromLatin1(inet_ntoa(address));
}

}  // namespace

Numbering numberAddresses(const QString &start, int count,
                          const std::function<QString(const QString &address, int k)> &whyTaken) {
    Numbering numbering;
    const std::optional<std::uint32_t> first = common::parseDottedQuad(start);
    if (!first) {
        numbering.fits = count <= 0;
        return numbering;
    }
    std::uint32_t host = *first;
    for (int k = 0; k < std::clamp(count, 0, MaxNumberedRows); ++k) {
        for (;;) {
            if ((host & 0xFFu) == 0xFFu) {
                numbering.fits = false;
                return numbering;
            }
            const QString address = written(host);
            ++host;
            const QString reason = whyTaken(address, k);
            if (reason.isEmpty()) {
                numbering.addresses << address;
                break;
            }
            numbering.passedOver << PassedOver{address, reason};
        }
    }
    return numbering;
}

}  // namespace dialogs

// Tests of the command-line address and mask.
#include "netinfo/command_line_address.h"

#include "common/dotted_quad.h"
#include "common/message_boxes.h"

#include <cstdint>
#include <optional>

namespace netinfo {

namespace {

using common::AllOnesAddress;

// inet_addr of the text in host order; a text that is no address gives the all-ones value.
std::uint32_t addressValue(const QString &text) { return common::parseDottedQuad(text).value_or(AllOnesAddress); }

// An address value refused as this computer's address: none, class D/E or broadcast,
// or a network address (host part all zeros) of class A, B or C.
bool isRefusedAddress(std::uint32_t host) {
    const unsigned a = host >> 24, b = (host >> 16) & 0xFF, c = (host >> 8) & 0xFF, d = host & 0xFF;
    return host == 0 || a >= 224 || (a < 128 && b == 0 && c == 0 && d == 0) || (a >= 128 && c == 0 && d == 0) ||
           (a >= 192 && d == 0);
}

}  // namespace

std::optional<CommandLineAddress> readCommandLineAddress(const QStringList &arguments, common::MessageBoxes &boxes) {
    if (arguments.size() < 2) return std::nullopt;
    const QString &address = arguments.at(0);
    const QString &mask = arguments.at(1);
    if (isRefusedAddress(addressValue(address))) {
        boxes.information(QCoreApplication::translate("netinfo", "Computer IP (%1) out of range").arg(address));
        return std::nullopt;
    }
    if (addressValue(mask) == AllOnesAddress) {
        boxes.information(QCoreApplication::translate("netinfo", "Subnet mask (%1) out of range").arg(mask));
        return std::nullopt;
    }
    return CommandLineAddress{address, mask};
}

}  // namespace netinfo

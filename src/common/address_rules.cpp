// The class rules applied to the octets that inet_addr reads, and the mask's shape.
#include "common/address_rules.h"

#include "common/dotted_quad.h"

#include <bit>
#include <initializer_list>

namespace common {

bool isHostAddress(const QString &text) {
    const std::optional<std::uint32_t> address = parseDottedQuad(text);
    if (!address) return false;

    const std::uint32_t host = *address;
    const unsigned a = host >> 24, b = (host >> 16) & 0xFFu, c = (host >> 8) & 0xFFu, d = host & 0xFFu;
    const auto allAre = [](unsigned v, std::initializer_list<unsigned> octets) {
        for (unsigned o : octets)
            if (o != v) return false;
        return true;
    };
    if (a == 0 && allAre(0, {b, c, d})) return false;
    if (a >= 224 || a == 127) return false;
    if (a < 128 && (allAre(0, {b, c, d}) || allAre(255, {b, c, d}))) return false;
    if (a >= 128 && (allAre(0, {c, d}) || allAre(255, {c, d}))) return false;
    if (a >= 192 && (d == 0 || d == 255)) return false;
    return true;
}

bool isBadAddress(const QString &text) {
    // A text holding a NUL is refused: the rest of it would still be sent to the module.
    const std::optional<std::uint32_t> address = parseDottedQuad(text);
    return !address || *address == 0 || *address == AllOnesAddress;
}

std::optional<int> maskPrefix(const QString &text) {
    const std::optional<std::uint32_t> bits = parseDottedQuad(text);
    if (!bits) return std::nullopt;
    const int ones = std::countl_one(*bits);
    if (ones < 32 && (*bits << ones) != 0) return std::nullopt;
    return ones;
}

bool isSubnetMask(const QString &text) {
    const std::optional<int> prefix = maskPrefix(text);
    return prefix && *prefix > 0 && *prefix < 32;
}

}  // namespace common

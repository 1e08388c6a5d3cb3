// Reading an IPv4 address text the way the C library's inet_addr reads it, with a refused text
// told apart from 255.255.255.255 (inet_addr gives INADDR_NONE for both).
#pragma once

#include <QString>
#include <QtEndian>

#include <cstdint>
#include <optional>

namespace common {

// INADDR_NONE: what inet_addr returns for a text it refuses, and also for 255.255.255.255.
// The same in every byte order.
inline constexpr std::uint32_t AllOnesAddress = 0xFFFFFFFFu;

// The address a.b.c.d that inet_addr reads in `text`, in host order: a * 2^24 + b * 2^16 +
// c * 2^8 + d (10.0.0.1 is 0x0A000001). Every form inet_addr takes is read as it reads it:
// octal ("010" is 8) and hex ("0x1F") parts, short forms ("10.1" and "167772161" are
// 10.0.0.1), and whatever follows the whitespace that ends an address is ignored.
// nullopt when inet_addr refuses the text, and for a text holding a NUL, which would hide the
// rest of the text from inet_addr. A character outside Latin-1 has no byte to hand to
// inet_addr: it is read as '?', which is never part of an address, so it refuses the text
// wherever inet_addr would read it.
std::optional<std::uint32_t> parseDottedQuad(const QString &text);

// A host-order address in network order, the octets in address order in memory: the value
// inet_addr returns and in_addr::s_addr holds (give it to inet_ntoa).
constexpr std::uint32_t toNetworkOrder(std::uint32_t hostOrder) { return qToBigEndian(hostOrder); }

// A host-order address with its first octet in the least significant byte: a + b * 2^8 +
// c * 2^16 + d * 2^24, the number inet_addr's result is on a little-endian machine, on any
// machine (192.168.1.10 is 0x0A01A8C0).
constexpr std::uint32_t firstOctetLowest(std::uint32_t hostOrder) { return qbswap(hostOrder); }

}  // namespace common

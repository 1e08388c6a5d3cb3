// The rules every address a technician types is checked by, all over what the C library's
// inet_addr reads: an address a price checker may take, an address that is no address at all,
// and a subnet mask.
#pragma once

#include <QString>

#include <optional>

namespace common {

// An address a price checker may take: false when inet_addr refuses the text, for 0.0.0.0,
// 127.x.x.x, 224.0.0.0 and above, and when the host part of the address's class (the last
// three octets below 128, the last two from 128, the last one from 192) is all zeros or all ones.
bool isHostAddress(const QString &text);

// No address at all: inet_addr gives 0 or INADDR_NONE for it (a text that does not parse,
// 0.0.0.0 and 255.255.255.255). A text holding a NUL is bad too.
bool isBadAddress(const QString &text);

// The prefix length of a contiguous mask (ones, then zeros: 255.255.255.0 is 24, 0.0.0.0 is 0,
// 255.255.255.255 is 32); none for a text that does not parse and for a mask with a hole.
std::optional<int> maskPrefix(const QString &text);

// A subnet mask a module may be given: contiguous, and neither 0.0.0.0 nor 255.255.255.255
// (a prefix of 1 to 31). 255.255.0.255 and the typo 255.255.225.0 are no masks.
bool isSubnetMask(const QString &text);

}  // namespace common

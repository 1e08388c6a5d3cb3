// The two rules every address a technician types is checked by, both over what the C library's
// inet_addr reads: an address a price checker may take, and an address that is no address at all.
#pragma once

#include <QString>

namespace common {

// An address a price checker may take: false when inet_addr refuses the text, for 0.0.0.0,
// 127.x.x.x, 224.0.0.0 and above, and when the host part of the address's class (the last
// three octets below 128, the last two from 128, the last one from 192) is all zeros or all ones.
bool isHostAddress(const QString &text);

// No address at all: inet_addr gives 0 or INADDR_NONE for it (a text that does not parse,
// 0.0.0.0 and 255.255.255.255). A text holding a NUL is bad too.
bool isBadAddress(const QString &text);

}  // namespace common

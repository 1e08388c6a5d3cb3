// The check of an address that a price checker is to take: a host address of class A, B
// or C, read by the C library's inet_addr.
#pragma once

#include <QString>

namespace dialogs {

// False when inet_addr refuses the text, for 0.0.0.0, 127.x.x.x, 224.0.0.0 and above,
// and when the host part of the address's class (the last three octets below 128, the
// last two from 128, the last one from 192) is all zeros or all ones.
bool isHostAddress(const QString &text);

}  // namespace dialogs

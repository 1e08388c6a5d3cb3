// The addresses that "&Auto IP" gives the listed price checkers: consecutive from a
// starting address, by the last octet only.
#pragma once

#include <QStringList>

namespace dialogs {

// Rows 1 to 254 of the device table take part; row 255 is never numbered.
inline constexpr int MaxNumberedRows = 254;

// The addresses for `rows` rows in table order (at most MaxNumberedRows): the first is
// `start` as inet_addr reads it, each next one raises the last octet by 1 modulo 256
// (a.b.c.255 is followed by a.b.c.0), written as inet_ntoa writes them. No address is
// checked or skipped here.
QStringList numberedAddresses(const QString &start, int rows);

}  // namespace dialogs

// The values a plan's cells hold besides the MAC and the display mode (comm/display_mode.h):
// addresses in one spelling.
#pragma once

#include <QString>

#include <optional>

namespace plan {

// An address as four decimal numbers up to 255 joined by dots, written back without leading
// zeros ("192.168.001.020" gives "192.168.1.20"). The numbers are decimal whatever zeros they
// start with, as modules write them, so "010" is ten; the shorter, octal and hexadecimal forms
// that inet_addr would also take are refused: what the technician reads in the plan is what is
// checked and sent. nullopt for anything else.
std::optional<QString> plainAddress(const QString &text);

}  // namespace plan

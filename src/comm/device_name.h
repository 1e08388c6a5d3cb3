// The module's device name (setting DN) as this program writes it: which texts it takes.
#pragma once

#include <QString>

namespace comm {

// The module keeps 0 to 8 characters.
inline constexpr int MaxDeviceNameLength = 8;

// True for a name the program writes: up to MaxDeviceNameLength characters, each an ASCII
// letter, a digit, a space, "-" or "_". The module stores bytes and other programs read them
// in their own code pages, so letters beyond ASCII are refused; the empty name is valid (it
// clears the name).
bool isDeviceName(const QString &name);

// Why `name` is refused, for the user; empty when isDeviceName(name).
QString deviceNameProblem(const QString &name);

}  // namespace comm

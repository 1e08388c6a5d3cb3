// This computer's IP address and subnet mask as given on the command line: `readCommandLineAddress`.
#pragma once

#include <QString>
#include <QStringList>

namespace netinfo {

// The two arguments exactly as written, set together by `readCommandLineAddress` when both
// pass its tests; empty until then.
extern QString commandLineAddress;
extern QString commandLineMask;

// Tests the first two of `arguments` (the program's arguments without the program name) as
// this computer's IP address and subnet mask, converted with the C library's inet_addr.
// Fewer than two arguments: false, no message. A refused address or mask: its message
// ("Computer IP (...) out of range" or "Subnet mask (...) out of range") in an information
// box and false. Otherwise stores them in `commandLineAddress` and `commandLineMask` and returns true.
// Further arguments are ignored.
bool readCommandLineAddress(const QStringList &arguments);

// The program's own arguments: those given to setProgramArguments, else
// QCoreApplication::arguments() without the program name.
QStringList programArguments();
// The address and mask as the program's command-line parser found them (its positional
// arguments, without options).
void setProgramArguments(const QStringList &arguments);

}  // namespace netinfo

// `detectLocalAddresses`: this computer's IP address and subnet mask, from the command line
// when it gives two valid arguments, otherwise from where the system keeps them.
#pragma once

#include "common/message_boxes.h"
#include "netinfo/local_addresses.h"

#include <QStringList>
#include <memory>

namespace netinfo {

// The command line first (`readCommandLineAddress`, which shows its messages in `boxes` on
// every call), then the address of the interface with kernel index `interfaceIndex` (the one a
// price checker was found on; 0 for none), then `platform`'s own choice. The lists are new on
// every call; at most one entry each, except on Windows 95/98/Me (up to 100).
LocalAddresses detectLocalAddresses(const QStringList &arguments, LocalAddressSource &platform,
                                    common::MessageBoxes &boxes, int interfaceIndex = 0);

// The same over what the program was given: its address arguments (the command-line parser's
// positional arguments) and the platform source (the system's own unless a test gives another).
class LocalAddressDetector {
public:
    LocalAddressDetector(QStringList arguments, std::unique_ptr<LocalAddressSource> platform,
                         common::MessageBoxes &boxes);
    LocalAddresses detect(int interfaceIndex = 0) const;

private:
    QStringList arguments_;
    std::unique_ptr<LocalAddressSource> platform_;
    common::MessageBoxes &boxes_;
};

}  // namespace netinfo

// This computer's IP address and subnet mask as given on the command line: `readCommandLineAddress`.
#pragma once

#include "common/message_boxes.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

namespace netinfo {

// This computer's address and subnet mask exactly as written on the command line.
struct CommandLineAddress {
    QString address;
    QString mask;
};

// Tests the first two of `arguments` (the program's arguments without the program name) as
// this computer's IP address and subnet mask, converted with the C library's inet_addr.
// Fewer than two arguments: nothing, no message. A refused address or mask: its message
// ("Computer IP (...) out of range" or "Subnet mask (...) out of range") in an information
// box of `boxes` and nothing. Otherwise the two texts. Further arguments are ignored.
std::optional<CommandLineAddress> readCommandLineAddress(const QStringList &arguments, common::MessageBoxes &boxes);

}  // namespace netinfo

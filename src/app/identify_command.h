// `pcconfig --identify ADDRESS-OR-MAC`: the discovery of a refresh finds the price checker (by
// the address it answered from, or by its MAC in any spelling a plan takes), then "B" makes its
// lights blink. Nothing else is sent: no log-in, no detail query, no reboot.
#pragma once

#include "app/command_line.h"
#include "comm/device_table.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <optional>

namespace app {

// The price checker --identify names: by its MAC, or by its IPv4 address.
struct IdentifyTarget {
    QString mac;                // in the module's own form; empty when named by its address
    std::uint32_t address = 0;  // host order, when named by its address
    QString text;               // as given, for the messages
};

// The target a text names; nullopt for a text that is neither a MAC nor an address a module
// may answer from.
std::optional<IdentifyTarget> readIdentifyTarget(const QString &text);

// What the discovery found of the target: its row (0: none), and how many rows answer at the
// address it names (a MAC names one row at most).
struct TargetMatch {
    int row = 0;
    int count = 0;
};
TargetMatch findTarget(const comm::DeviceTable &table, const IdentifyTarget &target);

// Exit statuses of --identify besides the command line's own 2.
constexpr int IdentifiedExit = 0;
constexpr int NotIdentifiedExit = 1;  // no answer, a refusal, or the network could not be used

// The whole command on this computer's network: the sentence of success to `out`, every
// problem to stderr. 0 when the module answered "A", 1 when it did not (or refused, or the
// network could not be used), 2 when no price checker answered as the target (or several at
// its address).
int runIdentify(const CommandLine &commandLine, std::FILE *out = stdout);

}  // namespace app

// A new address for one module, one way for every command that gives one (Change IP, Auto IP, a
// plan's line): the assign broadcast for a module the broadcast reaches, the module's IP setting
// for one found by its address (behind a router, over a VPN), after its network was read and the
// new address judged against it.
#pragma once

#include "comm/module_commands.h"
#include "comm/task.h"
#include "common/network_fit.h"

#include <QString>

namespace operations {

struct AddressMove {
    QString presentIp;  // where it answers now
    QString mac;
    QString newIp;
    int interfaceIndex = 0;       // where it was found: its new address is given there
    bool foundByAddress = false;  // only a unicast reaches it: its IP setting is written
    QString router;               // its router as read before; empty when not known
    QString mask;                 // its mask as read before; empty when not read
};

// What the module found by its address said of its network, and what that means for the move.
struct MoveCheck {
    comm::ReplyStatus status = comm::ReplyStatus::NoAnswer;  // Accepted once its mask is read
    QString mask;
    QString router;
    common::NewAddressVerdict verdict;  // SameNetwork (no reason) unless the mask was read
    // The text for the user: why the mask could not be read, or the verdict's reason.
    QString message() const;
};

// For a module found by its address: reads its mask and router (unless `move` holds them) and
// judges the new address against them. For one the broadcast reaches there is nothing to judge:
// Accepted and SameNetwork.
comm::Task<MoveCheck> checkMove(comm::ModuleCommands &commands, AddressMove move);

// How a new address ended: Accepted when the module took it; NotSent when the program began to
// close (nothing more is told); Waiting when it was never sent because the address stayed held
// (runAddressMoves); otherwise the failure and its message for the user.
struct MoveResult {
    comm::ReplyStatus status = comm::ReplyStatus::Accepted;
    QString message;
    bool moved() const { return status == comm::ReplyStatus::Accepted; }
};

// Gives the module its new address: the assign broadcast (comm::tries::Assign tries), or its IP
// setting by comm::giveAddressBySetting.
comm::Task<MoveResult> giveNewAddress(comm::ModuleCommands &commands, AddressMove move);

}  // namespace operations

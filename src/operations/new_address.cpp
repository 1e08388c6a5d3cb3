// The new address by either way, and the check of a module's network before it.
#include "operations/new_address.h"

#include "comm/address_by_setting.h"
#include "comm/tries.h"

namespace operations {

QString MoveCheck::message() const {
    if (status != comm::ReplyStatus::Accepted) return comm::moduleErrorText(status);
    return verdict.reason;
}

comm::Task<MoveCheck> checkMove(comm::ModuleCommands &commands, AddressMove move) {
    MoveCheck check;
    if (!move.foundByAddress) {
        check.status = comm::ReplyStatus::Accepted;
        co_return check;
    }
    if (move.mask.isEmpty()) {
        const comm::PresentNetwork network =
            co_await comm::readPresentNetwork(commands, move.presentIp, move.mac, move.router);
        check.status = network.status;
        check.mask = network.mask;
        check.router = network.router;
    } else {
        check.status = comm::ReplyStatus::Accepted;
        check.mask = move.mask;
        check.router = move.router;
    }
    if (check.status == comm::ReplyStatus::Accepted)
        check.verdict = common::judgeNewAddress(move.presentIp, check.mask, check.router, move.newIp);
    co_return check;
}

comm::Task<MoveResult> giveNewAddress(comm::ModuleCommands &commands, AddressMove move) {
    if (move.foundByAddress) {
        const comm::AddressChange change =
            co_await comm::giveAddressBySetting(commands, move.presentIp, move.mac, move.newIp, move.interfaceIndex);
        co_return MoveResult{change.status, change.message};
    }
    const comm::ReplyStatus status = co_await commands.assignModuleIp(move.newIp, move.mac, comm::tries::Assign,
                                                                      move.interfaceIndex, move.presentIp);
    if (status == comm::ReplyStatus::Accepted || status == comm::ReplyStatus::NotSent) co_return MoveResult{status, {}};
    co_return MoveResult{status, comm::moduleErrorText(status)};
}

}  // namespace operations

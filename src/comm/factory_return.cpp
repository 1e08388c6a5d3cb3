// The factory return: one try of each command, without progress steps.
#include "comm/factory_return.h"

#include "comm/tries.h"

namespace comm {
namespace {

constexpr std::uint8_t FactoryReturnTries = tries::FactoryReturn;
constexpr bool NoProgress = false;

}  // namespace

Task<ReplyStatus> returnToFactorySettings(ModuleCommands &module, QString ip) {
    for (const char *command : {"L", "I"}) {
        const ReplyStatus status = co_await module.sendModuleCommand(ip, command, FactoryReturnTries, NoProgress);
        if (status != ReplyStatus::Accepted) co_return status;
    }
    co_await module.sendModuleCommand(ip, "E", FactoryReturnTries, NoProgress);  // its answer does not matter
    co_return ReplyStatus::Accepted;
}

}  // namespace comm

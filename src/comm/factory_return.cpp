// The factory return: one try of each command, without progress steps.
#include "comm/factory_return.h"

namespace comm {
namespace {

constexpr std::uint8_t FactoryReturnTries = 1;
constexpr bool NoProgress = false;

}  // namespace

ReplyStatus returnToFactorySettings(ModuleCommands &module, const QString &ip) {
    for (const char *command : {"L", "I"}) {
        const ReplyStatus status = module.sendModuleCommand(ip, command, FactoryReturnTries, NoProgress);
        if (module.exchange().isClosing()) return ReplyStatus::NoAnswer;
        if (status != ReplyStatus::Accepted) return status;
    }
    module.sendModuleCommand(ip, "E", FactoryReturnTries, NoProgress);  // its answer does not matter
    return ReplyStatus::Accepted;
}

}  // namespace comm

// One price checker after another through the write sequence.
#include "comm/write_each.h"

namespace comm {
namespace {

constexpr std::uint8_t PasswordLogInTries = 3;

}  // namespace

bool writeEach(ModuleCommands &module, CheckerFrames &checker, const QList<WriteTarget> &targets,
               const WriteEachCalls &calls) {
    Exchange &exchange = module.exchange();
    for (int index = 0; index < targets.size(); ++index) {
        if (calls.starting && !calls.starting(index)) return true;
        const WriteTarget &target = targets[index];
        TargetWritten written;
        if (target.logInFirst) {
            // Tried alone first, so that a module the password does not open is told apart from a
            // failed write, and nothing else is sent to it.
            const ReplyStatus logIn = module.logIn(target.parameters.oldIp, target.parameters.mac, PasswordLogInTries);
            if (exchange.isClosing()) return false;
            if (logIn != ReplyStatus::Accepted) {
                written.outcome = TargetWritten::Outcome::LogInRefused;
                written.result.status = logIn;
                if (calls.ended) calls.ended(index, written);
                continue;
            }
        }
        written.result = writeConfiguration(module, checker, target.parameters);
        if (exchange.isClosing()) return false;
        if (written.result.status != ReplyStatus::Accepted) written.outcome = TargetWritten::Outcome::Failed;
        if (calls.ended) calls.ended(index, written);
    }
    return true;
}

}  // namespace comm

// Many price checkers through the write sequence, each in its own session.
#include "comm/write_each.h"

#include "comm/session_pool.h"
#include "comm/tries.h"

namespace comm {
namespace {

constexpr std::uint8_t PasswordLogInTries = tries::LogIn;

Task<TargetWritten> writeTarget(ModuleCommands &module, CheckerFrames &checker, const WriteTarget &target) {
    TargetWritten written;
    if (target.logInFirst) {
        // Tried alone first, so that a module the password does not open is told apart from a
        // failed write, and nothing else is sent to it.
        const ReplyStatus logIn =
            co_await module.logIn(target.parameters.oldIp, target.parameters.mac, PasswordLogInTries);
        if (logIn != ReplyStatus::Accepted) {
            written.outcome = TargetWritten::Outcome::LogInRefused;
            written.result.status = logIn;
            co_return written;
        }
    }
    written.result = co_await writeConfiguration(module, checker, target.parameters);
    if (written.result.status != ReplyStatus::Accepted) written.outcome = TargetWritten::Outcome::Failed;
    co_return written;
}

}  // namespace

Task<bool> writeEach(ModuleCommands &module, CheckerFrames &checker, QList<WriteTarget> targets, WriteEachCalls calls) {
    // A target that could not even be sent to means the program is closing: it is not reported,
    // and no other begins.
    bool closing = false;
    // Named, not temporaries of the co_await: GCC 12 destroys such temporaries twice.
    const std::function<Task<void>(int)> session = [&](int index) -> Task<void> {
        const TargetWritten written = co_await writeTarget(module, checker, targets[index]);
        if (written.result.status == ReplyStatus::NotSent) closing = true;
        if (!closing && calls.ended) calls.ended(index, written);
    };
    const std::function<bool(int)> mayStart = [&](int index) {
        return !closing && (!calls.starting || calls.starting(index));
    };
    co_await runSessions(int(targets.size()), session, mayStart);
    co_return !closing;
}

}  // namespace comm

// Writes a configuration into many price checkers together: the settings dialog's "all
// price checkers" and the plan run's writes. It reports how each one ended and leaves what
// is shown to its caller.
#pragma once

#include "comm/write_sequence.h"

#include <QList>

#include <functional>

namespace comm {

// One price checker to write.
struct WriteTarget {
    WriteParameters parameters;
    // Its module refuses the empty log-in: it is written only when a log-in with the password to
    // try (comm::PasswordToTry) is accepted first.
    bool logInFirst = false;
};

// How the write of one target ended.
struct TargetWritten {
    enum class Outcome {
        Written,       // the whole sequence was accepted and confirmed
        Failed,        // `result` holds the failed step's status and its message
        LogInRefused,  // logInFirst and the log-in failed (`result.status`, no message): nothing else was sent
    };
    Outcome outcome = Outcome::Written;
    WriteResult result;
};

struct WriteEachCalls {
    // Before target `index` is begun; false stops there (nothing more is begun, those under
    // way end). None: every target is begun.
    std::function<bool(int index)> starting;
    // Target `index` has ended.
    std::function<void(int index, const TargetWritten &written)> ended;
};

// Writes `targets` with writeConfiguration, each in its module's own session, many at once
// (runSessions); one that fails or is refused does not stop the others. False when the
// exchange began to close: the targets under way are not reported and nothing more is sent.
// True once every target begun has ended.
Task<bool> writeEach(ModuleCommands &module, CheckerFrames &checker, QList<WriteTarget> targets, WriteEachCalls calls);

}  // namespace comm

// Runs many modules' sessions together, at most a given number at once: a job's sessions start
// in their order as earlier ones end, and the pool ends once every one has ended. The pacing of
// their datagrams is the exchange's (Exchange::sendSlot).
#pragma once

#include "comm/task.h"

#include <functional>
#include <memory>
#include <vector>

namespace comm {

// The most sessions one job has in flight at once.
inline constexpr int MaxSessionsAtOnce = 32;

// Runs `session(i)` for i = 0 .. count - 1, at most `atOnce` of them in flight; before one
// starts, `mayStart(i)` (when given) may refuse it and every later one. Ends when every
// session started has ended.
Task<void> runSessions(int count, std::function<Task<void>(int index)> session,
                       std::function<bool(int index)> mayStart = {}, int atOnce = MaxSessionsAtOnce);

}  // namespace comm

// The pool of sessions: a few runners take the next session in turn.
#include "comm/session_pool.h"

#include <coroutine>

namespace comm {
namespace {

struct Pool {
    int count = 0;
    int next = 0;
    bool stopped = false;
    std::function<Task<void>(int)> session;
    std::function<bool(int)> mayStart;
};

// One runner: the next session that may start, until none is left.
Task<void> runner(Pool &pool) {
    while (!pool.stopped && pool.next < pool.count) {
        const int index = pool.next++;
        if (pool.mayStart && !pool.mayStart(index)) {
            pool.stopped = true;
            break;
        }
        co_await pool.session(index);
    }
}

// Resumes its coroutine once every runner has ended.
struct AllEnded {
    std::vector<Task<void>> &runners;
    int left = 0;
    std::coroutine_handle<> waiting;

    bool await_ready() const noexcept { return runners.empty(); }
    bool await_suspend(std::coroutine_handle<> handle) {
        waiting = handle;
        // A runner may end at once, before the others have started: the count goes down as
        // each ends, and the last resumes the pool; one more stands for the starting itself.
        left = int(runners.size()) + 1;
        for (Task<void> &task : runners)
            task.start([this] {
                if (--left == 0) waiting.resume();
            });
        return --left != 0;  // every runner ended already: the pool goes on at once
    }
    void await_resume() const noexcept {}
};

}  // namespace

Task<void> runSessions(int count, std::function<Task<void>(int index)> session, std::function<bool(int index)> mayStart,
                       int atOnce) {
    Pool pool{count, 0, false, std::move(session), std::move(mayStart)};
    std::vector<Task<void>> runners;
    const int runnerCount = std::max(0, std::min(count, atOnce));
    runners.reserve(std::size_t(runnerCount));
    for (int r = 0; r < runnerCount; ++r) runners.push_back(runner(pool));
    AllEnded allEnded{runners};
    co_await allEnded;
}

}  // namespace comm

// The waits of the sessions in flight: a reply or its time-out, a timer, a host's turn, a
// pacing slot. Each lives in the coroutine that awaits it and takes itself out of the exchange
// when it is settled or destroyed, so a session that is ended leaves nothing behind.
#pragma once

#include "comm/exchange.h"

#include <QTimer>
#include <coroutine>

namespace comm {

struct Exchange::Wait {
    enum class What { Reply, Timer, HostTurn, Slot };
    What what = What::Reply;
    ReplyKind kind = ReplyKind::None;
    Channel channel = Channel::Module;
    QStringList senders;  // empty: anyone
    QString host;         // whose turn or whose irregularities
    std::coroutine_handle<> handle;
    Answer answer;
    bool registered = false;
    bool settled = false;
    bool sending = false;  // its request is going out: whoever ends it lets the send return first
    qint64 deadlineNs = 0;
    // A precise timer keeps the waits on time, but not every event loop wakes when one fires: the
    // Windows loop is woken by a precise timer's event posted from its timer thread, which Wine's
    // does not notice until something else wakes it. A coarse timer, which every loop notices,
    // armed just after the same moment makes sure the wait ends then.
    QTimer precise;
    QTimer backstop;
};

class Exchange::ReplyAwaiter {
public:
    // `send` false: only listens (the request went out before).
    ReplyAwaiter(Exchange &exchange, const Request &request, bool send);
    ~ReplyAwaiter();
    ReplyAwaiter(const ReplyAwaiter &) = delete;
    ReplyAwaiter &operator=(const ReplyAwaiter &) = delete;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> handle);
    Answer await_resume() const { return wait_.answer; }

private:
    Exchange &exchange_;
    const Request &request_;
    const bool send_;
    Wait wait_;
};

class Exchange::TimerAwaiter {
public:
    TimerAwaiter(Exchange &exchange, int ms);
    ~TimerAwaiter();
    TimerAwaiter(const TimerAwaiter &) = delete;
    TimerAwaiter &operator=(const TimerAwaiter &) = delete;

    bool await_ready() const noexcept { return ms_ <= 0 || exchange_.closing_; }
    void await_suspend(std::coroutine_handle<> handle);
    // False when closing ended it.
    bool await_resume() const noexcept { return !exchange_.closing_; }

private:
    Exchange &exchange_;
    const int ms_;
    Wait wait_;
};

class Exchange::HostTurnAwaiter {
public:
    HostTurnAwaiter(Exchange &exchange, const QString &host);
    ~HostTurnAwaiter();
    HostTurnAwaiter(const HostTurnAwaiter &) = delete;
    HostTurnAwaiter &operator=(const HostTurnAwaiter &) = delete;

    bool await_ready();
    void await_suspend(std::coroutine_handle<> handle);
    // True once the host is this session's; false when the program is closing.
    bool await_resume() const noexcept { return wait_.answer.status == ReplyStatus::Accepted; }

private:
    Exchange &exchange_;
    Wait wait_;
};

class Exchange::SlotAwaiter {
public:
    explicit SlotAwaiter(Exchange &exchange);
    ~SlotAwaiter();
    SlotAwaiter(const SlotAwaiter &) = delete;
    SlotAwaiter &operator=(const SlotAwaiter &) = delete;

    bool await_ready();
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume() const noexcept {}

private:
    Exchange &exchange_;
    Wait wait_;
};

}  // namespace comm

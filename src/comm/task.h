// A conversation step that waits without blocking: a coroutine that a caller awaits
// (co_await), or starts with a callback for its result. Waiting is a state of the coroutine (a
// request out, a timer armed), never an event loop of its own: many modules' conversations are
// in flight together in the program's one loop.
//
// A Task owns its coroutine. It starts when it is awaited or started, and destroying a Task
// that has not finished ends its conversation where it stands: the waits it holds take
// themselves out of the exchange as they are destroyed.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace comm {

template <typename T = void>
class Task;

namespace detail {

template <typename T>
struct TaskPromiseBase {
    std::coroutine_handle<> continuation;  // the coroutine awaiting this one
    std::function<void()> done;            // for a started task: called when it finishes

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> handle) noexcept {
            auto &promise = handle.promise();
            if (promise.continuation) return promise.continuation;
            // The callback may destroy the task, so it runs from a copy of its own.
            if (promise.done) {
                std::function<void()> done = std::move(promise.done);
                done();
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { std::terminate(); }
};

template <typename T>
struct TaskPromise : TaskPromiseBase<T> {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <typename U>
    void return_value(U &&result) {
        value.emplace(std::forward<U>(result));
    }
    T take() { return std::move(*value); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void take() noexcept {}
};

}  // namespace detail

template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(Task &&other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task &operator=(Task &&other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task &) = delete;
    Task &operator=(const Task &) = delete;
    ~Task() { reset(); }

    bool valid() const { return bool(handle_); }
    bool finished() const { return handle_ && handle_.done(); }
    // The result of a finished task (once).
    T result() { return handle_.promise().take(); }

    // Runs the task from the caller's code; `done` is called when it finishes, from the event
    // that finished it (or at once, when it finished without waiting). Destroying the task before
    // that ends it and `done` is never called.
    void start(std::function<void()> done) {
        handle_.promise().done = std::move(done);
        handle_.resume();
    }

    // co_await: the awaiting coroutine resumes with the result once this one finishes.
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    T await_resume() { return handle_.promise().take(); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {

template <typename T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

}  // namespace detail

}  // namespace comm

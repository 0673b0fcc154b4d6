// engine::Task<T>: resumable asynchronous work on the main thread, as C++20 coroutines.
// A task starts at once: the code before its first co_await runs inside the call. It lives on by
// itself until it finishes (it survives the deactivation or destruction of whoever started it); the
// Task value is only a view of its result. co_await a Task for its value (its exception is rethrown).
// A task whose exception nobody observes is logged when its result is dropped; Forget() logs it at once.
//
// Inside a task: co_await Delay(ms[, token]) (scaled game time), DelayFrame(n), NextFrame(),
// WaitUntil(cond), another Task, or a TaskCompletionSource's Task (HTTP, asset loads).
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Thrown into an awaiting task when its operation was cancelled.
class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("operation was canceled") {}
};
/// Thrown by TimeoutAfter when the time ran out first.
class TimeoutError : public std::runtime_error {
public:
    TimeoutError() : std::runtime_error("operation timed out") {}
};

namespace detail {
struct CancelState {
    bool canceled = false;
    uint64_t next = 0;
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
    uint64_t timer = 0;
    void Cancel();
};
} // namespace detail

class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return s_ && s_->canceled; }
    bool CanBeCanceled() const { return bool(s_); }
    /// Runs `fn` when cancelled (at once if already). Returns an id for Unregister (0 if never cancelable).
    uint64_t Register(std::function<void()> fn) const;
    void Unregister(uint64_t id) const;
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceled();
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : s_(std::move(s)) {}
    std::shared_ptr<detail::CancelState> s_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    CancellationToken Token() const { return CancellationToken(s_); }
    void Cancel() { s_->Cancel(); }
    /// Cancels after `ms` of scaled game time (real time with realtime = true).
    void CancelAfter(int ms, bool realtime = false);
    bool IsCancellationRequested() const { return s_->canceled; }
    /// A source that is cancelled when either token is.
    static CancellationTokenSource CreateLinked(const CancellationToken& a, const CancellationToken& b);

private:
    std::shared_ptr<detail::CancelState> s_;
};

namespace detail {
struct TaskStateBase {
    bool done = false;
    std::exception_ptr error;
    bool observed = false;
    std::string origin;
    std::vector<std::coroutine_handle<>> continuations;
    std::vector<std::function<void()>> callbacks;
    ~TaskStateBase();
    void Complete();
    void RethrowIfFaulted() {
        observed = true;
        if (error) std::rethrow_exception(error);
    }
};
template <class T> struct TaskState : TaskStateBase { std::optional<T> value; };
template <> struct TaskState<void> : TaskStateBase {};

/// Live task frames by frame address, so that a test reset can end them all and a completion never
/// resumes a frame that is gone.
void RegisterFrame(void* address, std::coroutine_handle<> h);
void UnregisterFrame(void* address);
bool IsLiveFrame(void* address);

/// Schedules a resumption of `h` (or a callback) when `wait` is satisfied, checked each frame after
/// Update (end-of-frame waits after LateUpdate). `canceled` (optional) is set when `token` fires
/// first; the resumption then comes on the scheduler's next pass.
void ScheduleTask(RoutineWait wait, std::coroutine_handle<> h, CancellationToken token = {},
                  bool* canceled = nullptr);
uint64_t ScheduleCallback(RoutineWait wait, std::function<void()> fn);
void CancelCallback(uint64_t id);

template <class T> struct PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    PromiseBase() = default;
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P> void await_suspend(std::coroutine_handle<P> h) noexcept {
            std::shared_ptr<TaskState<T>> s = h.promise().state;
            h.destroy();
            s->Complete();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->error = std::current_exception(); }
};
} // namespace detail

template <class T = void> class Task {
public:
    struct promise_type;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> s) : s_(std::move(s)) {}

    bool valid() const { return bool(s_); }
    bool IsCompleted() const { return s_ && s_->done; }
    bool IsFaulted() const { return s_ && s_->done && s_->error; }
    bool IsCanceled() const {
        if (!IsFaulted()) return false;
        try {
            std::rethrow_exception(s_->error);
        } catch (const OperationCanceled&) {
            return true;
        } catch (...) {
        }
        return false;
    }
    /// The value of a completed task; rethrows its exception.
    decltype(auto) Result() const {
        s_->RethrowIfFaulted();
        if constexpr (!std::is_void_v<T>) return (*s_->value);
    }
    /// Logs the task's exception (now or when it comes) instead of leaving it unobserved.
    void Forget() const {
        if (!s_) return;
        auto log = [](detail::TaskState<T>& s) {
            if (s.error && !s.observed) {
                s.observed = true;
                try {
                    std::rethrow_exception(s.error);
                } catch (const std::exception& e) {
                    LogError("task", Str(s.origin.empty() ? "task" : s.origin, " failed: ", e.what()));
                } catch (...) {
                    LogError("task", "task failed");
                }
            }
        };
        if (s_->done) {
            log(*s_);
        } else {
            std::weak_ptr<detail::TaskState<T>> weak = s_;
            s_->callbacks.push_back([weak, log] {
                if (auto s = weak.lock()) log(*s);
            });
        }
    }
    /// Runs `fn` with the finished task when it completes (at once if it has). The callback does not
    /// keep the task alive.
    void ContinueWith(std::function<void(Task<T>)> fn) const {
        if (s_->done) {
            fn(*this);
            return;
        }
        std::weak_ptr<detail::TaskState<T>> weak = s_;
        s_->callbacks.push_back([weak, fn = std::move(fn)] {
            if (auto s = weak.lock()) fn(Task<T>(s));
        });
    }
    /// Names the task in log lines.
    Task& Named(std::string origin) {
        if (s_) s_->origin = std::move(origin);
        return *this;
    }

    bool await_ready() const noexcept { return !s_ || s_->done; }
    void await_suspend(std::coroutine_handle<> h) const { s_->continuations.push_back(h); }
    decltype(auto) await_resume() const {
        if (!s_) throw std::logic_error("awaiting an empty task");
        return Result();
    }

private:
    std::shared_ptr<detail::TaskState<T>> s_;
};

template <class T> struct Task<T>::promise_type : detail::PromiseBase<T> {
    promise_type() { detail::RegisterFrame(Handle().address(), Handle()); }
    ~promise_type() { detail::UnregisterFrame(Handle().address()); }
    std::coroutine_handle<promise_type> Handle() {
        return std::coroutine_handle<promise_type>::from_promise(*this);
    }
    Task get_return_object() { return Task(this->state); }
    template <class U> void return_value(U&& v) { this->state->value.emplace(std::forward<U>(v)); }
};
template <> struct Task<void>::promise_type : detail::PromiseBase<void> {
    promise_type() { detail::RegisterFrame(Handle().address(), Handle()); }
    ~promise_type() { detail::UnregisterFrame(Handle().address()); }
    std::coroutine_handle<promise_type> Handle() {
        return std::coroutine_handle<promise_type>::from_promise(*this);
    }
    Task get_return_object() { return Task(this->state); }
    void return_void() {}
};

/// Completes a Task from outside a coroutine (an HTTP reply, an asset load). The first outcome wins.
template <class T = void> class TaskCompletionSource {
public:
    TaskCompletionSource() : s_(std::make_shared<detail::TaskState<T>>()) {}
    Task<T> GetTask() const { return Task<T>(s_); }
    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U v) {
        if (s_->done) return false;
        s_->value.emplace(std::move(v));
        s_->Complete();
        return true;
    }
    bool TrySetResult() requires std::is_void_v<T> {
        if (s_->done) return false;
        s_->Complete();
        return true;
    }
    bool TrySetException(std::exception_ptr e) {
        if (s_->done) return false;
        s_->error = std::move(e);
        s_->Complete();
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceled())); }
    bool IsCompleted() const { return s_->done; }

private:
    std::shared_ptr<detail::TaskState<T>> s_;
};

namespace detail {
struct DelayAwaiter {
    DelayAwaiter(RoutineWait w, CancellationToken t) : wait(std::move(w)), token(std::move(t)) {}
    RoutineWait wait;
    CancellationToken token;
    bool canceled = false;
    bool await_ready() const { return token.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> h) { ScheduleTask(wait, h, token, &canceled); }
    void await_resume() const {
        if (canceled || token.IsCancellationRequested()) throw OperationCanceled();
    }
};
} // namespace detail

/// Waits `ms` milliseconds of scaled game time (real time with ignoreTimeScale); throws
/// OperationCanceled when `token` is cancelled first.
detail::DelayAwaiter Delay(int ms, CancellationToken token = {}, bool ignoreTimeScale = false);
/// Waits `frames` frames.
detail::DelayAwaiter DelayFrame(int frames, CancellationToken token = {});

/// A task that ends with the given task's outcome, or with TimeoutError after `ms` of scaled time.
template <class T> Task<T> TimeoutAfter(Task<T> task, int ms) {
    TaskCompletionSource<T> tcs;
    RoutineWait w;
    w.kind = RoutineWait::ScaledSeconds;
    w.deadline = Time::time() + ms / 1000.0;
    uint64_t timer = detail::ScheduleCallback(
        w, [tcs]() mutable { tcs.TrySetException(std::make_exception_ptr(TimeoutError())); });
    task.ContinueWith([tcs, timer](Task<T> task) mutable {
        detail::CancelCallback(timer);
        try {
            if constexpr (std::is_void_v<T>) {
                task.Result();
                tcs.TrySetResult();
            } else {
                tcs.TrySetResult(task.Result());
            }
        } catch (...) {
            tcs.TrySetException(std::current_exception());
        }
    });
    return tcs.GetTask();
}

} // namespace engine

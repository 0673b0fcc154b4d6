// Routines: timed steps inside screens and actors, written as coroutines returning engine::Routine and
// started with Component::StartCoroutine. They are stepped once a frame after Update; the first step
// runs inside StartCoroutine. They end when they return, when stopped, or when their owner deactivates
// or is destroyed.
//
//   engine::Routine Blink() { for (;;) { Toggle(); co_await engine::WaitForSeconds(0.5f); } }
//   StartCoroutine(Blink());
//
// A routine may co_await another routine: the inner one runs to its end as part of the outer one.
#pragma once

#include "engine/core/Object.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Component;

/// What a routine waits for before its next step.
struct RoutineWait {
    enum Kind { NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, FixedUpdate, Until } kind = NextFrame;
    double deadline = 0;
    int64_t frame = 0;
    std::function<bool()> until;
};

struct RoutineState {
    std::coroutine_handle<> root;
    std::coroutine_handle<> current;
    Component* owner = nullptr;
    std::shared_ptr<ObjectLife> ownerLife;
    std::string origin;
    RoutineWait wait;
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return bool(h_); }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume();

private:
    Handle h_;
};

namespace detail {
/// Hands a task coroutine to the task scheduler (defined with the tasks).
void ScheduleForTask(const RoutineWait& wait, std::coroutine_handle<> h);

/// Sets the wait of the routine (or task) that suspends on it.
struct RoutineWaitAwaiter {
    explicit RoutineWaitAwaiter(RoutineWait w) : wait(std::move(w)) {}
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    template <class P> void await_suspend(std::coroutine_handle<P> h) { ScheduleForTask(wait, h); }
    void await_resume() const noexcept {}
};
} // namespace detail

// These waits work in routines and in tasks. Deadlines are taken when the wait is made.
/// Waits `seconds` of scaled time (frozen at time scale 0).
detail::RoutineWaitAwaiter WaitForSeconds(float seconds);
/// Waits `seconds` of real time.
detail::RoutineWaitAwaiter WaitForSecondsRealtime(float seconds);
/// Resumes on the next frame.
detail::RoutineWaitAwaiter NextFrame();
/// Resumes at the end of this frame, after LateUpdate.
detail::RoutineWaitAwaiter WaitForEndOfFrame();
/// Resumes after the next fixed step.
detail::RoutineWaitAwaiter WaitForFixedUpdate();
/// Resumes on the first frame (this frame's routine pass at the earliest) where `condition` is true.
detail::RoutineWaitAwaiter WaitUntil(std::function<bool()> condition);
detail::RoutineWaitAwaiter WaitWhile(std::function<bool()> condition);

} // namespace engine

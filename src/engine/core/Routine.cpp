// Routine frames: nesting by symmetric transfer, and the waits.
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

// Links nested routines through their promises, so that the shared state's current handle names
// the innermost frame to resume. Awaiting a routine makes it current and jumps into it; when it
// ends, its parent becomes current and control jumps back. A routine without a parent marks the
// state finished and returns control to whoever resumed it. Waits are only recorded in the state,
// for its stepper to read.
std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        if (p.state) p.state->current = p.parent;
        return p.parent;
    }
    if (p.state) p.state->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    promise_type& child = h_.promise();
    child.state = parent.promise().state;
    child.parent = parent;
    if (child.state) child.state->current = h_;
    return h_;
}

void Routine::await_resume() {
    // An exception that ended the inner routine surfaces here, at the co_await in the outer one.
    // The inner frame is still readable because it stays suspended at its end until its Routine is
    // destroyed.
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

namespace detail {
void RoutineWaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    if (h.promise().state) h.promise().state->wait = wait;
}
} // namespace detail

namespace {
detail::RoutineWaitAwaiter Make(RoutineWait::Kind k, double deadline = 0) {
    RoutineWait w;
    w.kind = k;
    w.deadline = deadline;
    // Every kind of wait records the following frame: one made in frame 100 stores 101.
    w.frame = Time::frameCount() + 1;
    return detail::RoutineWaitAwaiter(std::move(w));
}
} // namespace

detail::RoutineWaitAwaiter WaitForSeconds(float seconds) {
    // The deadline is an absolute time: 0.5 seconds asked for at time 10 gives 10.5.
    return Make(RoutineWait::ScaledSeconds, Time::time() + seconds);
}
detail::RoutineWaitAwaiter WaitForSecondsRealtime(float seconds) {
    return Make(RoutineWait::RealSeconds, Time::realtimeSinceStartup() + seconds);
}
detail::RoutineWaitAwaiter NextFrame() {
    return Make(RoutineWait::NextFrame);
}
detail::RoutineWaitAwaiter WaitForEndOfFrame() {
    return Make(RoutineWait::EndOfFrame);
}
detail::RoutineWaitAwaiter WaitForFixedUpdate() {
    return Make(RoutineWait::FixedUpdate);
}
detail::RoutineWaitAwaiter WaitUntil(std::function<bool()> condition) {
    auto a = Make(RoutineWait::Until);
    a.wait.until = std::move(condition);
    return a;
}
detail::RoutineWaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

} // namespace engine

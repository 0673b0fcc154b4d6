// Task states, the main-thread task scheduler, cancellation and the live-frame registry.
#include "engine/core/Task.h"

#include "engine/core/Reset.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace detail {
namespace {
// Keeps suspended coroutines and plain callbacks in one waiting list and runs each entry once its
// wait condition holds in the phase being run. Awaiters and timers add entries, RunTaskScheduler
// fires them, and a task that ends calls Complete, which runs its callbacks and then resumes the
// coroutines awaiting it. Cancelling marks a waiting entry so that the next pass resumes it, and
// its awaiter then throws. The scheduler also records live coroutine frames, so that a completion
// skips destroyed ones and a reset can end the rest. The shared state has no locks, so all calls
// belong on one thread.
struct Waiting {
    uint64_t id;
    RoutineWait wait;
    std::coroutine_handle<> h;
    std::function<void()> fn;
    CancellationToken token;
    uint64_t tokenReg = 0;
    // Points into the DelayAwaiter, which lives in the suspended coroutine's own frame.
    bool* canceled = nullptr;
    bool fired = false; // cancelled: resume on the next pass whatever the wait
    bool done = false;
};
struct Scheduler {
    std::vector<std::shared_ptr<Waiting>> waiting;
    uint64_t next = 0;
    std::unordered_map<void*, std::coroutine_handle<>> frames;
};
Scheduler& Sched() {
    static Scheduler s;
    return s;
}

bool Ready(const Waiting& w, RoutineWait::Kind phase) {
    if (w.fired) return true;
    switch (w.wait.kind) {
    case RoutineWait::NextFrame:
        return phase == RoutineWait::NextFrame && Time::frameCount() >= w.wait.frame;
    case RoutineWait::ScaledSeconds:
        // The slack absorbs rounding: a deadline of 0.1 + 0.2 is stored slightly above 0.3, yet a
        // clock at 0.3 must count as having reached it.
        return phase == RoutineWait::NextFrame && Time::time() + 1e-9 >= w.wait.deadline;
    case RoutineWait::RealSeconds:
        return phase == RoutineWait::NextFrame && Time::realtimeSinceStartup() + 1e-9 >= w.wait.deadline;
    case RoutineWait::EndOfFrame:
        return phase == RoutineWait::EndOfFrame;
    case RoutineWait::FixedUpdate:
        return phase == RoutineWait::FixedUpdate;
    case RoutineWait::Until:
        if (phase != RoutineWait::NextFrame) return false;
        try {
            return w.wait.until();
        } catch (const std::exception& e) {
            LogError("task", Str("wait condition threw: ", e.what()));
            // A throwing condition counts as met, so it is logged once instead of being polled and
            // logged again every frame.
            return true;
        }
    }
    return false;
}

std::shared_ptr<Waiting> Add(RoutineWait wait, std::coroutine_handle<> h, std::function<void()> fn,
                             CancellationToken token, bool* canceled) {
    auto w = std::make_shared<Waiting>();
    // Ids start at 1, which leaves 0 to mean "no timer" in CancelAfter.
    w->id = ++Sched().next;
    w->wait = std::move(wait);
    w->h = h;
    w->fn = std::move(fn);
    w->token = token;
    w->canceled = canceled;
    if (token.CanBeCanceled()) {
        // A strong pointer would form a cycle: the entry holds the token, the token's state holds
        // this callback, and the callback would hold the entry. If the token is already cancelled,
        // Register runs the callback at once, so the fields it uses must be set by now.
        std::weak_ptr<Waiting> weak = w;
        w->tokenReg = token.Register([weak] {
            if (auto s = weak.lock()) {
                s->fired = true;
                if (s->canceled) *s->canceled = true;
            }
        });
    }
    Sched().waiting.push_back(w);
    return w;
}
} // namespace

void ScheduleTask(RoutineWait wait, std::coroutine_handle<> h, CancellationToken token, bool* canceled) {
    Add(std::move(wait), h, {}, std::move(token), canceled);
}

void ScheduleForTask(const RoutineWait& wait, std::coroutine_handle<> h) {
    ScheduleTask(wait, h);
}

uint64_t ScheduleCallback(RoutineWait wait, std::function<void()> fn) {
    return Add(std::move(wait), {}, std::move(fn), {}, nullptr)->id;
}

void CancelCallback(uint64_t id) {
    // Only marked here, because a running pass may be indexing the list; the pass erases marked
    // entries at its end.
    for (auto& w : Sched().waiting)
        if (w->id == id) w->done = true;
}

void RunTaskScheduler(RoutineWait::Kind phase) {
    auto& s = Sched();
    // Entries added during the pass lie beyond n and wait for the next one, so a coroutine that
    // keeps awaiting satisfied waits cannot hold the loop forever.
    size_t n = s.waiting.size();
    for (size_t i = 0; i < n; ++i) {
        // The copy keeps the entry alive and in place if a resumed coroutine adds a wait and the
        // vector reallocates.
        std::shared_ptr<Waiting> w = s.waiting[i];
        if (w->done || !Ready(*w, phase)) continue;
        w->done = true;
        // Must come before the resumption: afterwards the awaiter that owns the canceled flag may
        // be gone, and a later cancel would write through the pointer.
        if (w->tokenReg) w->token.Unregister(w->tokenReg);
        if (w->h) {
            w->h.resume();
        } else if (w->fn) {
            try {
                w->fn();
            } catch (const std::exception& e) {
                LogError("task", Str("scheduled callback threw: ", e.what()));
            }
        }
    }
    std::erase_if(s.waiting, [](const std::shared_ptr<Waiting>& w) { return w->done; });
}

void ClearTaskScheduler() {
    auto& s = Sched();
    s.waiting.clear();
    // End every task frame still suspended; their locals are destroyed, nothing is resumed.
    auto frames = std::move(s.frames);
    // Destroying a frame runs its promise's destructor, which calls UnregisterFrame. Looping over
    // the moved-out map keeps that erase from disturbing the iteration.
    s.frames.clear();
    for (auto& [addr, h] : frames)
        h.destroy();
}

void RegisterFrame(void* address, std::coroutine_handle<> h) {
    Sched().frames[address] = h;
}
void UnregisterFrame(void* address) {
    Sched().frames.erase(address);
}
bool IsLiveFrame(void* address) {
    return Sched().frames.count(address) != 0;
}

TaskStateBase::~TaskStateBase() {
    if (error && !observed) {
        try {
            std::rethrow_exception(error);
        } catch (const OperationCanceled&) {
            // A cancelled task that nobody awaited is not an error.
        } catch (const std::exception& e) {
            LogError("task",
                     Str(origin.empty() ? "task" : origin, " failed and nobody awaited it: ", e.what()));
        } catch (...) {
            LogError("task", "task failed and nobody awaited it");
        }
    }
}

void TaskStateBase::Complete() {
    // Set before anything runs, so a callback that calls ContinueWith on this task is served at
    // once instead of being added to a list nobody will run.
    done = true;
    auto conts = std::move(continuations);
    continuations.clear();
    auto cbs = std::move(callbacks);
    callbacks.clear();
    for (auto& f : cbs) {
        try {
            f();
        } catch (const std::exception& e) {
            LogError("task", Str("completion callback threw: ", e.what()));
        }
    }
    for (auto h : conts)
        if (IsLiveFrame(h.address())) h.resume();
}

void CancelState::Cancel() {
    if (canceled) return;
    // Set first, so a callback that cancels again returns at once. The list is moved out before
    // the loop, so unregistering from inside a callback does not stop one that is still due in
    // this round.
    canceled = true;
    auto cbs = std::move(callbacks);
    callbacks.clear();
    for (auto& [id, f] : cbs) {
        try {
            f();
        } catch (const std::exception& e) {
            LogError("task", Str("cancellation callback threw: ", e.what()));
        }
    }
}
} // namespace detail

uint64_t CancellationToken::Register(std::function<void()> fn) const {
    if (!s_) return 0;
    if (s_->canceled) {
        fn();
        // Nothing was stored, so there is nothing to remove; Unregister ignores 0.
        return 0;
    }
    uint64_t id = ++s_->next;
    s_->callbacks.emplace_back(id, std::move(fn));
    return id;
}

void CancellationToken::Unregister(uint64_t id) const {
    if (!s_ || !id) return;
    std::erase_if(s_->callbacks, [id](const auto& p) { return p.first == id; });
}

CancellationTokenSource::CancellationTokenSource() : s_(std::make_shared<detail::CancelState>()) {}

void CancellationTokenSource::CancelAfter(int ms, bool realtime) {
    // A new call replaces the earlier deadline, even when the new one is later.
    if (s_->timer) detail::CancelCallback(s_->timer);
    RoutineWait w;
    w.kind = realtime ? RoutineWait::RealSeconds : RoutineWait::ScaledSeconds;
    w.deadline = (realtime ? Time::realtimeSinceStartup() : Time::time()) + ms / 1000.0;
    std::weak_ptr<detail::CancelState> weak = s_;
    s_->timer = detail::ScheduleCallback(w, [weak] {
        if (auto s = weak.lock()) s->Cancel();
    });
}

CancellationTokenSource CancellationTokenSource::CreateLinked(const CancellationToken& a,
                                                              const CancellationToken& b) {
    CancellationTokenSource linked;
    // Weak, so the parent tokens do not keep a dropped linked source alive. If either token is
    // already cancelled, the linked source is returned cancelled.
    std::weak_ptr<detail::CancelState> weak = linked.s_;
    auto cancel = [weak] {
        if (auto s = weak.lock()) s->Cancel();
    };
    a.Register(cancel);
    b.Register(cancel);
    return linked;
}

detail::DelayAwaiter Delay(int ms, CancellationToken token, bool ignoreTimeScale) {
    RoutineWait w;
    w.kind = ignoreTimeScale ? RoutineWait::RealSeconds : RoutineWait::ScaledSeconds;
    // The deadline counts from this call, not from the co_await. Zero or negative delays still
    // suspend until the next frame pass.
    w.deadline = (ignoreTimeScale ? Time::realtimeSinceStartup() : Time::time()) + std::max(0, ms) / 1000.0;
    return detail::DelayAwaiter(std::move(w), std::move(token));
}

detail::DelayAwaiter DelayFrame(int frames, CancellationToken token) {
    RoutineWait w;
    w.kind = RoutineWait::NextFrame;
    // At least one frame: DelayFrame(0) called in frame 100 resumes in frame 101.
    w.frame = Time::frameCount() + std::max(1, frames);
    return detail::DelayAwaiter(std::move(w), std::move(token));
}

} // namespace engine

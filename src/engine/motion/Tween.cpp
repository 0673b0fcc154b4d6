// Tween handles and the list of running tweens, advanced once a frame from a frame hook.
#include "engine/motion/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/motion/TweenCore.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace engine {
namespace detail {
template <> float Interpolate(const float& a, const float& b, float t) {
    return a + (b - a) * t;
}
template <> Vec2 Interpolate(const Vec2& a, const Vec2& b, float t) {
    return a + (b - a) * t;
}
template <> Vec3 Interpolate(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
template <> Color Interpolate(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace detail

namespace {
using detail::TweenCore;

struct Tweens {
    std::vector<std::shared_ptr<TweenCore>> running; // standalone tweens and sequences
    Ease defaultEase = Ease::OutQuad;
    bool hooked = false;
};
Tweens& T() {
    static Tweens t;
    return t;
}

// Advances each standalone tween by one frame, then sweeps out the finished ones. The loop goes by
// index because callbacks may add tweens and move the vector's storage, and it checks the size
// again because KillAll in a callback empties the list.
void Tick() {
    auto& list = T().running;
    const size_t n = list.size(); // tweens made by callbacks start next frame
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        // This copy keeps the tween alive while its own callbacks run, even if one of them clears
        // the list.
        std::shared_ptr<TweenCore> t = list[i];
        if (t->killed || t->inSequence) continue;
        // Tested before the pause, so a paused tween whose target is gone is dropped too, and
        // before GotoPosition, so it is not advanced again.
        if (!t->TargetAlive()) {
            t->MarkKilled();
            continue;
        }
        if (t->paused) continue;
        const double dt = t->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        try {
            t->GotoPosition(t->position + dt);
        } catch (const std::exception& e) {
            LogError("tween", Str("a tween's setter threw, killing it: ", e.what()));
            t->MarkKilled();
        }
        if (t->complete) t->MarkKilled();
    }
    // Removal waits until the loop is over, so that indices stay valid while callbacks kill
    // tweens.
    std::erase_if(list, [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->inSequence; });
}

// Puts a tween or sequence on the list Tick walks. The hook is added once only, since a second one
// would advance everything twice a frame.
void Register(const std::shared_ptr<TweenCore>& core) {
    auto& s = T();
    if (!s.hooked) {
        s.hooked = true;
        Loop::AddFrameHook(Tick);
    }
    s.running.push_back(core);
}

// `hooked` keeps its value, so the Tick hook already in the loop goes on serving tweens made after
// a reset.
const bool g_reset = RegisterReset([] {
    T().running.clear();
    T().defaultEase = Ease::OutQuad;
});
} // namespace

// --- Making tweens ----------------------------------------------------------------------------------

Tween Tween::Custom(float duration, std::function<void()> capture, std::function<void(float)> apply) {
    // The tween is registered at once and needs no Play call. It first moves in a later Tick,
    // which leaves the caller time to chain settings. The default ease is read now, so a later
    // SetDefaultEase does not affect it.
    auto core = std::make_shared<detail::CustomTween>();
    core->duration = std::max(0.f, duration);
    core->ease = T().defaultEase;
    core->capture = std::move(capture);
    core->apply = std::move(apply);
    Register(core);
    return Tween(core);
}

Tween Tween::Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
    // No capture is needed because both ends are fixed here. With from 10 and to 30, a factor of
    // 0.25 hands `onValue` 15.
    return Custom(duration, nullptr,
                  [from, to, fn = std::move(onValue)](float f) { fn(detail::Interpolate(from, to, f)); });
}

// --- Settings ---------------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease, EaseShape shape) {
    // Like the other setters, this does nothing on an empty handle and still returns it, so a
    // chain of calls works either way.
    if (core_) {
        core_->ease = ease;
        core_->shape = shape;
    }
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // Any negative count becomes -1, the mark for endless that other methods test for. 0
        // becomes 1, so a tween runs at least once.
        core_->loops = loops < 0 ? -1 : std::max(loops, 1);
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    if (core_) {
        // A null target turns the flag off, so Kill(target) and IsTweening pass over this tween.
        core_->hasTarget = target != nullptr;
        core_->target = Ref<Object>(const_cast<Object*>(target));
    }
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    // Works only for tweens that were given a hook through SetRelativeHook; on others the call has
    // no effect.
    if (core_ && core_->relativeHook) core_->relativeHook(relative);
    return *this;
}
void Tween::SetRelativeHook(std::function<void(bool)> hook) {
    if (core_) core_->relativeHook = std::move(hook);
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_) core_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (core_) core_->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}

// --- Control ----------------------------------------------------------------------------------------

void Tween::Kill(bool complete) {
    if (!core_ || core_->killed) return;
    // Complete refuses endless tweens and those inside a sequence, so these are killed at their
    // present position.
    if (complete) Complete();
    core_->MarkKilled();
}

void Tween::Complete() {
    // An endless tween has no end to jump to, and a tween in a sequence gets its position from
    // that sequence.
    if (!core_ || core_->killed || core_->inSequence || core_->loops < 0) return;
    core_->GotoPosition(core_->Span());
    if (core_->complete) core_->MarkKilled();
}

void Tween::Pause() {
    if (core_) core_->paused = true;
}
void Tween::Play() {
    if (core_) core_->paused = false;
}

void Tween::Goto(float seconds) {
    if (!core_ || core_->killed || core_->inSequence) return;
    try {
        // Negative times go to the start. The pause flag is not consulted, so a paused tween can
        // be moved by hand.
        core_->GotoPosition(std::max(0.f, seconds));
    } catch (const std::exception& e) {
        LogError("tween", Str("a tween's setter threw, killing it: ", e.what()));
        core_->MarkKilled();
    }
    // Landing on the end finishes the tween right here and not at the next Tick, so IsActive is
    // false on return.
    if (core_->complete) core_->MarkKilled();
}

bool Tween::IsActive() const {
    return core_ && !core_->killed;
}
bool Tween::IsPlaying() const {
    return IsActive() && !core_->paused;
}
float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    if (!includeLoops) return float(core_->duration);
    // A 2 second tween with 3 loops gives 6, and an endless one gives -1. The delay is not
    // included.
    return core_->loops < 0 ? -1.f : float(core_->duration * core_->loops);
}
float Tween::Elapsed() const {
    return core_ ? float(core_->position) : 0.f;
}

int Tween::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // Kill can run user callbacks that start tweens and so change the running list. The copy keeps
    // this loop valid and leaves out tweens started meanwhile.
    auto copy = T().running;
    for (auto& t : copy)
        if (!t->killed && !t->inSequence && t->hasTarget && t->target.get() == target) {
            Tween(t).Kill(complete);
            ++n;
        }
    return n;
}

void Tween::KillAll() {
    auto copy = T().running;
    for (auto& t : copy)
        t->MarkKilled();
    // Also drops tweens that callbacks started during the loop above, so the list ends up empty.
    T().running.clear();
}

bool Tween::IsTweening(const Object* target) {
    for (auto& t : T().running)
        if (!t->killed && !t->inSequence && t->hasTarget && t->target.get() == target) return true;
    return false;
}

int Tween::ActiveCount() {
    // Tweens killed or taken into a sequence since the last Tick are still in the list, so its
    // size alone would count too many.
    return int(std::count_if(T().running.begin(), T().running.end(),
                             [](const auto& t) { return !t->killed && !t->inSequence; }));
}

void Tween::SetDefaultEase(Ease ease) {
    T().defaultEase = ease;
}

// --- Sequences --------------------------------------------------------------------------------------

Sequence Sequence::Create() {
    auto core = std::make_shared<detail::SequenceCore>();
    // Linear replaces the default ease so that the sequence's own time runs evenly; each item
    // keeps its own ease.
    core->ease = Ease::Linear;
    Register(core);
    return Sequence(core);
}

namespace {
// Gives the sequence if it can still take items, else null, which makes the calling method do
// nothing. An empty handle or a killed sequence is passed over silently; one that has started logs
// an error.
detail::SequenceCore* Building(const std::shared_ptr<TweenCore>& core) {
    auto* seq = dynamic_cast<detail::SequenceCore*>(core.get());
    if (!seq || seq->killed) return nullptr;
    if (seq->started()) {
        LogError("tween", "a sequence cannot take new items once it has started");
        return nullptr;
    }
    return seq;
}

// Takes `t` out of the running list into the sequence at `at` seconds.
bool Adopt(detail::SequenceCore* seq, const Tween& t, double at) {
    // A tween can have one driver only, so one that has started, ended or joined a sequence is
    // refused, as is the sequence itself. On refusal nothing in `seq` changes.
    const auto& child = t.core();
    if (!child || child->killed || child->inSequence || child->started() || child.get() == seq) {
        LogError("tween", "only a fresh tween that is in no other sequence can join a sequence");
        return false;
    }
    if (child->loops < 0) LogWarn("tween", "a tween with endless loops runs once inside a sequence");
    child->inSequence = true; // the frame's tick drops it from the running list
    seq->items.push_back({at, child, nullptr, false});
    // The sequence grows only if the child ends later. At duration 2, a 0.5 second child at 1 ends
    // at 1.5 and leaves it at 2, while a 3 second child at 1 makes it 4.
    seq->duration = std::max(seq->duration, at + child->SpanInSequence());
    return true;
}
} // namespace

Sequence& Sequence::Append(const Tween& t) {
    if (auto* seq = Building(core_)) {
        // Read before Adopt, which moves the duration on. lastItemStart changes only on success,
        // so after a refused tween Join still lines up with the one before.
        const double at = seq->duration;
        if (Adopt(seq, t, at)) seq->lastItemStart = at;
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    // Starts together with the last appended tween. After appending 2 seconds and then 1 second, a
    // joined tween starts at 2. Join and Insert leave lastItemStart alone, so several joins share
    // one start.
    if (auto* seq = Building(core_)) Adopt(seq, t, seq->lastItemStart);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& t) {
    if (auto* seq = Building(core_)) Adopt(seq, t, std::max(0.f, atSeconds));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Only the end moves, by a gap with no item in it. A Join after this still starts with the
    // tween before the gap.
    if (auto* seq = Building(core_)) seq->duration += std::max(0.f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // The callback sits at the present end and takes no time, so a tween appended next starts at
    // that same moment.
    if (auto* seq = Building(core_)) seq->items.push_back({seq->duration, nullptr, std::move(fn), false});
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (auto* seq = Building(core_)) {
        const double at = std::max(0.f, atSeconds);
        seq->items.push_back({at, nullptr, std::move(fn), false});
        // A callback past the end stretches the sequence to reach it: at duration 2, one inserted
        // at 3 makes it 3, and the next Append starts there.
        seq->duration = std::max(seq->duration, at);
    }
    return *this;
}

} // namespace engine

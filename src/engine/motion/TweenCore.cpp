// Timing of tweens and sequences: where the play head is, which loop it is in, what it crossed.
#include "engine/motion/TweenCore.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace engine::detail {
namespace {
// Frame times are sums of 1/60 s steps: a boundary reached within this much counts as reached.
constexpr double kEps = 1e-6;
} // namespace

// The delay is waited out once, not before each loop, and a loop count of 0 counts as one: delay
// 0.5, duration 2 and 3 loops give 6.5.
double TweenCore::Span() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + duration * std::max(loops, 1);
}

// Stays finite, because a parent sequence clamps its child's play head to it.
double TweenCore::SpanInSequence() const {
    return delay + duration * std::max(loops, 1);
}

// Only callbacks go through here. Capture and ApplyLoop are called directly, so an exception from
// a getter or setter leaves GotoPosition.
void TweenCore::Fire(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        LogError("tween", Str(what, " threw: ", e.what()));
    } catch (...) {
        LogError("tween", Str(what, " threw"));
    }
}

void TweenCore::MarkKilled() {
    if (killed) return;
    // Set before anything fires, so a Kill made inside OnKill returns at the check above. Children
    // die before the sequence's own OnKill runs.
    killed = true;
    if (auto* seq = dynamic_cast<SequenceCore*>(this))
        for (auto& it : seq->items)
            if (it.tween) it.tween->MarkKilled();
    Fire(onKill, "OnKill");
}

void TweenCore::GotoPosition(double p) {
    if (killed || !TargetAlive()) return;
    const int loopCount = inSequence ? std::max(loops, 1) : (loops < 0 ? -1 : std::max(loops, 1));
    p = std::clamp(p, 0.0, inSequence ? SpanInSequence() : Span());
    position = p;
    if (p + kEps < delay) {
        if (started_) ApplyStart(); // a sequence moved back before this tween's start
        return;
    }
    if (!started_) {
        // Set before OnStart fires, so a Goto made in that callback does not capture a second
        // time.
        started_ = true;
        Capture();
        Fire(onStart, "OnStart");
        if (killed) return;
    }

    const double q = p - delay;
    int loop = 0;
    double local = 0;
    bool finished = false;
    if (duration <= 0) {
        finished = true; // nothing to run: every loop ends at once
        // The last loop's index decides where a yoyo lands: with 2 loops it is 1, a backward one,
        // which ends on the start value.
        loop = std::max(loopCount, 1) - 1;
    } else {
        // With duration 2 and 3 loops, q = 5 is loop 2 at local 1, while q = 6 gives loop 3 and
        // becomes the end of loop 2. The tolerance can pick a loop that q is still just short of,
        // hence the lower bound of 0 on local.
        loop = int(std::floor((q + kEps) / duration));
        finished = loopCount >= 0 && loop >= loopCount;
        if (finished) {
            loop = loopCount - 1;
            local = duration;
        } else {
            local = std::max(0.0, q - loop * duration);
        }
    }
    ApplyLoop(loop, local);
    if (killed) return;
    Fire(onUpdate, "OnUpdate");

    // A jump over several loops applies one value but fires OnStepComplete for each loop crossed.
    // Moving back never lowers the count, so those loops do not fire again until it is reset.
    const int done = finished ? std::max(loopCount, 1) : loop;
    while (completedLoops_ < done && !killed) {
        ++completedLoops_;
        Fire(onStepComplete, "OnStepComplete");
    }
    if (finished && !complete && !killed) {
        complete = true;
        Fire(onComplete, "OnComplete");
    }
}

void TweenCore::Rewind() {
    // started_ stays set, so the next run reuses the captured start values.
    if (started_) ApplyStart();
    completedLoops_ = 0;
    complete = false;
    position = 0;
}

// --- Single tweens ----------------------------------------------------------------------------------

void CustomTween::Capture() {
    if (capture) capture();
}

void CustomTween::ApplyFraction(float linear) {
    if (apply) apply(Evaluate(ease, linear, shape));
}

void CustomTween::ApplyLoop(int loop, double local) {
    const bool forward = loopType == LoopType::Restart || loop % 2 == 0;
    const float f = duration > 0 ? float(local / duration) : 1.f;
    // Mirrored before easing, so a backward loop retraces the same curve: a quarter of the way
    // into loop 1 evaluates the ease at 0.75.
    ApplyFraction(forward ? f : 1 - f);
}

void CustomTween::ApplyStart() {
    ApplyFraction(0);
}

// --- Sequences --------------------------------------------------------------------------------------

void SequenceCore::MoveChildren(double t) {
    if (t + 1e-12 >= lastT_) {
        for (size_t i = 0; i < items.size() && !killed; ++i) {
            Item& it = items[i];
            if (t + kEps < it.start) continue;
            if (!it.tween) {
                if (!it.fired) {
                    it.fired = true;
                    Fire(it.callback, "sequence callback");
                }
                continue;
            }
            // A child the play head has jumped past is clamped to its end, so it still applies its
            // final value.
            const double cp = std::clamp(t - it.start, 0.0, it.tween->SpanInSequence());
            if (it.tween->started() && cp == it.tween->position && it.tween->complete) continue;
            it.tween->GotoPosition(cp);
        }
    } else {
        // Reverse order lets the earliest item write last when several drive one value. Children
        // that never started have no start value to return to.
        for (size_t i = items.size(); i-- > 0 && !killed;) {
            Item& it = items[i];
            if (!it.tween || !it.tween->started()) continue;
            const double cp = std::clamp(t - it.start, 0.0, it.tween->SpanInSequence());
            if (cp != it.tween->position) it.tween->GotoPosition(cp);
        }
    }
    lastT_ = t;
}

void SequenceCore::RewindChildren() {
    // Moves 0 to 1 and then 1 to 2 rewind to 1 first and 0 last, which is where the loop began.
    for (size_t i = items.size(); i-- > 0;) {
        items[i].fired = false;
        if (items[i].tween) items[i].tween->Rewind();
    }
    lastT_ = 0;
}

void SequenceCore::ApplyLoop(int loop, double local) {
    const double dur = duration;
    if (loop != lastLoop_) {
        // Finish the loop the play head was in, then set up the next one.
        const bool wasForward = loopType == LoopType::Restart || lastLoop_ % 2 == 0;
        MoveChildren(wasForward ? dur : 0);
        if (loopType == LoopType::Restart) {
            RewindChildren();
        } else {
            // Values stay put here, since the next loop begins where this one ended.
            for (auto& it : items) {
                it.fired = false;
                if (it.tween) it.tween->ResetPlayState();
            }
        }
        lastLoop_ = loop;
    }
    const bool forward = loopType == LoopType::Restart || loop % 2 == 0;
    double lin = dur > 0 ? local / dur : 1;
    if (!forward) lin = 1 - lin;
    MoveChildren(double(Evaluate(ease, float(lin), shape)) * dur);
}

void SequenceCore::ApplyStart() {
    MoveChildren(0);
}

void SequenceCore::Rewind() {
    RewindChildren();
    TweenCore::Rewind();
    // Otherwise the next run's loop 0 would look like a loop change in ApplyLoop and finish the
    // old loop first.
    lastLoop_ = 0;
}

} // namespace engine::detail

// The state behind a Tween handle: timing, loops and callbacks shared by single tweens and sequences.
// Internal to the tween engine; game code uses Tween and Sequence.
#pragma once

#include "engine/core/Object.h"
#include "engine/motion/Ease.h"
#include "engine/motion/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings.
    float delay = 0;
    double duration = 0;
    int loops = 1; // -1: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    EaseShape shape;
    bool unscaled = false;
    bool hasTarget = false;
    Ref<Object> target;
    std::function<void(bool)> relativeHook;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    bool killed = false;
    bool paused = false;
    bool complete = false;
    bool inSequence = false;
    double position = 0; // seconds into the span, delay included

    /// Delay plus every loop; infinite for endless loops.
    double Span() const;
    /// Span as a child of a sequence (endless loops count once).
    double SpanInSequence() const;
    bool TargetAlive() const { return !hasTarget || target.get() != nullptr; }

    /// Moves the play head to `p` seconds (0..Span), applying values and firing the callbacks crossed.
    void GotoPosition(double p);
    /// Back to its start value and unplayed state, keeping the start values read so far (sequence loops).
    virtual void Rewind();
    /// Forgets which loops and callbacks already ran, without touching values (yoyo sequence loops).
    void ResetPlayState() {
        completedLoops_ = 0;
        complete = false;
    }
    /// Marks it (and a sequence's children) dead and fires OnKill once.
    void MarkKilled();
    bool started() const { return started_; }

protected:
    /// Reads start values; called once, when the tween first starts.
    virtual void Capture() = 0;
    /// Sets the state at `local` seconds into loop `loop` (0..duration).
    virtual void ApplyLoop(int loop, double local) = 0;
    /// Before its first start: the state it shows at its start.
    virtual void ApplyStart() = 0;

    bool started_ = false;
    int completedLoops_ = 0;

    /// Runs a callback; an exception is logged and dropped.
    static void Fire(const std::function<void()>& fn, const char* what);
};

/// A single tween made of a capture function and an apply function taking the eased fraction.
class CustomTween final : public TweenCore {
public:
    std::function<void()> capture;
    std::function<void(float)> apply;

protected:
    void Capture() override;
    void ApplyLoop(int loop, double local) override;
    void ApplyStart() override;

private:
    void ApplyFraction(float linear);
};

class SequenceCore final : public TweenCore {
public:
    struct Item {
        double start = 0;
        std::shared_ptr<TweenCore> tween; // null for a callback
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Item> items;
    double lastItemStart = 0;

    void Rewind() override;

protected:
    void Capture() override {}
    void ApplyLoop(int loop, double local) override;
    void ApplyStart() override;

private:
    /// Moves the children to `t` seconds of the time line: forwards in insertion order (callbacks
    /// fire), backwards in reverse order.
    void MoveChildren(double t);
    void RewindChildren();
    int lastLoop_ = 0;
    double lastT_ = 0;
};

} // namespace engine::detail

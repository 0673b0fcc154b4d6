// Tweens: a value driven from its current state to an end state over time with an ease, and sequences
// of them. Any getter/setter pair can be tweened (Tween::To); TweenShortcuts.h has the moves, scales
// and rotations of transforms, and the UI and sprite ones (anchored position, size, fades, colours).
//
//   TweenMoveY(t, 0, 1).SetEase(Ease::Linear).OnComplete([] { ... });
//   auto s = Sequence::Create();
//   s.Append(TweenScale(icon, 1.2f, 0.1f)).Append(TweenScale(icon, 1, 0.1f)).AppendCallback(ShowView);
//
// Rules: a tween reads its start value when it starts (after its delay; inside a sequence, when the
// sequence reaches it), so tweens chained in a sequence start where the previous one ended. All tweens
// advance once a frame at the start of the frame, by the scaled frame time or, with SetUpdate(true), by
// the real frame time (they then run at time scale 0). A tween with a target is killed, without its
// completion callback, as soon as the target is destroyed, and never calls its setter after that (a
// tween inside a sequence is skipped instead; the sequence goes on). A setter that throws is logged
// and its tween killed; a callback that throws is logged and dropped. A finished tween is killed; its
// handle then reads inactive. Handles are cheap shared references; a default handle is inert.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/motion/Ease.h"

#include <functional>
#include <memory>

namespace engine {

enum class LoopType {
    Restart, // every loop runs from the start value again
    Yoyo,    // every second loop runs backwards
};

namespace detail {
class TweenCore;
}

class Tween {
public:
    Tween() = default;

    /// Tweens the value behind `get`/`set` to `end` over `duration` seconds. T is float, Vec2, Vec3 or
    /// Color; the setter receives values past `end` while an overshooting ease (back, elastic) runs.
    template <class T>
    static Tween To(std::function<T()> get, std::function<void(T)> set, T end, float duration);
    /// Calls `onValue` with a value running from `from` to `to` (for values with no getter).
    static Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue);
    /// A tween from its own parts: `capture` runs once when it starts, `apply` with each eased
    /// fraction (0 at the start, 1 at the end). The shortcuts are built on this.
    static Tween Custom(float duration, std::function<void()> capture, std::function<void(float)> apply);

    // Settings. Chainable; they take effect when set before the tween starts.
    Tween& SetEase(Ease ease, EaseShape shape = {});
    Tween& SetDelay(float seconds);
    /// Runs `loops` times in all (-1: for ever). A tween with infinite loops inside a sequence runs once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Dies with `target`, and Tween::Kill(target) reaches it. The shortcuts set their target.
    Tween& SetTarget(const Object* target);
    /// True: advance by real time (runs at time scale 0). False (the default): by scaled time.
    Tween& SetUpdate(bool unscaledTime);
    /// The end value is an offset from the start value (To and the move shortcuts).
    Tween& SetRelative(bool relative = true);

    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    /// After every loop, the last one included.
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    /// When it dies, by finishing, by Kill or with its target.
    Tween& OnKill(std::function<void()> fn);

    // Control.
    /// Stops it for good; with `complete`, first jumps to its end (callbacks included).
    void Kill(bool complete = false);
    /// Jumps to the end of the last loop, firing what it crosses; nothing for infinite loops.
    void Complete();
    void Pause();
    void Play();
    /// Moves the play head to `seconds` (the delay included) now, applying values and firing what it
    /// crosses, instead of waiting for the next frame.
    void Goto(float seconds);

    /// Alive: neither finished nor killed (a tween inside a live sequence is alive).
    bool IsActive() const;
    bool IsPlaying() const;
    /// Seconds of one loop (without the delay), or of every loop with `includeLoops` (-1 when infinite).
    float Duration(bool includeLoops = false) const;
    /// Seconds advanced since it was made, the delay included.
    float Elapsed() const;

    /// Kills every standalone tween and sequence whose target is `target`; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static void KillAll();
    static bool IsTweening(const Object* target);
    /// Standalone tweens and sequences alive now.
    static int ActiveCount();
    /// The ease of new tweens (sequences start linear): OutQuad unless changed.
    static void SetDefaultEase(Ease ease);

    explicit operator bool() const { return IsActive(); }
    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

protected:
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    /// How SetRelative reaches the end value of a To tween.
    void SetRelativeHook(std::function<void(bool)> hook);
    std::shared_ptr<detail::TweenCore> core_;
};

/// Tweens placed on one time line. Items are placed when added: Append at the current end, Join at the
/// start of the last appended or joined item, Insert at a given time. A tween handed to a sequence is
/// owned by it from then on and must not have started. Callbacks fire when the play head passes them
/// going forwards.
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(const Tween& t);
    Sequence& Join(const Tween& t);
    Sequence& Insert(float atSeconds, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

namespace detail {
/// Interpolation without clamping, so overshooting eases go past the ends (float, Vec2, Vec3, Color).
template <class T> T Interpolate(const T& a, const T& b, float t);
template <> float Interpolate(const float& a, const float& b, float t);
template <> Vec2 Interpolate(const Vec2& a, const Vec2& b, float t);
template <> Vec3 Interpolate(const Vec3& a, const Vec3& b, float t);
template <> Color Interpolate(const Color& a, const Color& b, float t);
} // namespace detail

template <class T>
Tween Tween::To(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    struct Values {
        T start{}, end{};
        bool relative = false;
    };
    auto v = std::make_shared<Values>();
    v->end = end;
    Tween t = Custom(
        duration,
        [v, get = std::move(get)] {
            v->start = get();
            if constexpr (requires(T a) { a + a; })
                if (v->relative) v->end = v->start + v->end;
        },
        [v, set = std::move(set)](float f) { set(detail::Interpolate(v->start, v->end, f)); });
    t.SetRelativeHook([v](bool on) { v->relative = on; });
    return t;
}

} // namespace engine

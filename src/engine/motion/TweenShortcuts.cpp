// Transform tweens built on Tween::To and Tween::Custom.
#include "engine/motion/TweenShortcuts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace engine {
namespace {
// Turns each ready-made move, turn, scale, size, fade and colour change into lambdas over a raw
// pointer, which the tween engine calls to read the start value and to write each eased one. The
// lambdas do not check that pointer; every tween built here sets its object as target, and that is
// what stops the calls once the object is gone. Axis moves and rotations share one helper each for
// their world and local forms. Punch and shake compute their offset from the progress alone and
// keep their per-tween state in a shared block.
constexpr float kPi = std::numbers::pi_v<float>;

Tween Rotation(Transform* t, float to, float duration, RotateMode mode, bool local) {
    struct Angles {
        float start = 0, end = 0;
    };
    // Shared, because the capture lambda fills in the angles and the apply lambda reads them
    // later.
    auto a = std::make_shared<Angles>();
    Tween tw = Tween::Custom(
        duration,
        [t, a, to, mode, local] {
            a->start = local ? t->localRotation() : t->rotation();
            // From 350 to 10 the shortest way is +20, so the end becomes 370 and the setter
            // receives angles beyond 360. Full keeps the raw end: from 90 to -3600 it turns
            // through -3690 degrees.
            a->end = mode == RotateMode::Shortest ? a->start + DeltaAngle(a->start, to) : to;
        },
        [t, a, local](float f) {
            // Not clamped, so an overshooting ease passes the end: from 350 to 370, f = 1.1 gives
            // 372.
            float v = a->start + (a->end - a->start) * f;
            if (local)
                t->SetLocalRotation(v);
            else
                t->SetRotation(v);
        });
    // SetTarget returns a reference to tw, so this returns a copy of the handle that shares the
    // same core.
    return tw.SetTarget(t);
}
// A move along one axis (0: x, 1: y) of the world or local position, leaving the other axes alone.
Tween AxisMove(Transform* t, int axis, bool local, float to, float duration) {
    auto get = [t, local] { return local ? t->localPosition() : t->position(); };
    return Tween::To<float>([get, axis] { return axis == 0 ? get().x : get().y; },
                            [t, get, axis, local](float v) {
                                // Read afresh on every call. A position kept from the start would
                                // undo what another tween does to the other axes.
                                Vec3 p = get();
                                (axis == 0 ? p.x : p.y) = v;
                                if (local)
                                    t->SetLocalPosition(p);
                                else
                                    t->SetPosition(p);
                            },
                            to, duration)
        .SetTarget(t);
}
} // namespace

float DeltaAngle(float from, float to) {
    // fmod keeps the sign of its first operand, so d lies strictly between -360 and 360 and one
    // correction is enough. From 350 to 10, -340 becomes 20. An exact half turn comes out as +180
    // both ways: 10 to 190 stays 180, and 190 to 10 goes from -180 to 180.
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

Tween TweenMove(Transform* t, Vec3 to, float duration) {
    // The type is spelled out because a lambda cannot deduce the T inside a std::function
    // parameter. All three axes are written each time, so a single-axis move running on the same
    // transform gets overwritten.
    return Tween::To<Vec3>([t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, to, duration)
        .SetTarget(t);
}
Tween TweenMoveX(Transform* t, float to, float duration) {
    return AxisMove(t, 0, false, to, duration);
}
Tween TweenMoveY(Transform* t, float to, float duration) {
    return AxisMove(t, 1, false, to, duration);
}
Tween TweenLocalMove(Transform* t, Vec3 to, float duration) {
    return Tween::To<Vec3>([t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, to,
                           duration)
        .SetTarget(t);
}
Tween TweenLocalMoveX(Transform* t, float to, float duration) {
    return AxisMove(t, 0, true, to, duration);
}
Tween TweenLocalMoveY(Transform* t, float to, float duration) {
    return AxisMove(t, 1, true, to, duration);
}

Tween TweenScale(Transform* t, Vec3 to, float duration) {
    return Tween::To<Vec3>([t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, to,
                           duration)
        .SetTarget(t);
}
Tween TweenScale(Transform* t, float to, float duration) {
    return TweenScale(t, Vec3{to, to, to}, duration);
}

Tween TweenRotate(Transform* t, float toDegrees, float duration, RotateMode mode) {
    return Rotation(t, toDegrees, duration, mode, false);
}
Tween TweenLocalRotate(Transform* t, float toDegrees, float duration, RotateMode mode) {
    return Rotation(t, toDegrees, duration, mode, true);
}

Tween TweenAnchorPos(RectTransform* t, Vec2 to, float duration) {
    return Tween::To<Vec2>([t] { return t->anchoredPosition(); }, [t](Vec2 v) { t->SetAnchoredPosition(v); },
                           to, duration)
        .SetTarget(t);
}
Tween TweenAnchorPosX(RectTransform* t, float to, float duration) {
    return Tween::To<float>([t] { return t->anchoredPosition().x; },
                            [t](float x) {
                                // The current y is read at each call, so an X and a Y tween can
                                // share the rectangle.
                                t->SetAnchoredPosition({x, t->anchoredPosition().y});
                            },
                            to, duration)
        .SetTarget(t);
}
Tween TweenAnchorPosY(RectTransform* t, float to, float duration) {
    return Tween::To<float>([t] { return t->anchoredPosition().y; },
                            [t](float y) {
                                t->SetAnchoredPosition({t->anchoredPosition().x, y});
                            },
                            to, duration)
        .SetTarget(t);
}
Tween TweenSize(RectTransform* t, Vec2 to, float duration) {
    return Tween::To<Vec2>([t] { return t->sizeDelta(); }, [t](Vec2 v) { t->SetSizeDelta(v); }, to, duration)
        .SetTarget(t);
}

// Nothing here limits the position to 0..1, so an overshooting ease passes values outside that
// range to the scroll view.
Tween TweenNormalizedPos(ScrollRect* s, Vec2 to, float duration) {
    return Tween::To<Vec2>([s] { return s->normalizedPosition(); },
                           [s](Vec2 v) { s->SetNormalizedPosition(v); }, to, duration)
        .SetTarget(s);
}

Tween TweenFade(Graphic* g, float toAlpha, float duration) {
    return Tween::To<float>([g] { return g->color().a; },
                            [g](float a) {
                                // The colour is read again each time, so a change made to the
                                // other channels during the fade is kept.
                                Color c = g->color();
                                c.a = a;
                                g->SetColor(c);
                            },
                            toAlpha, duration)
        .SetTarget(g);
}
Tween TweenFade(CanvasGroup* g, float toAlpha, float duration) {
    return Tween::To<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, toAlpha, duration)
        .SetTarget(g);
}
Tween TweenFade(SpriteRenderer* s, float toAlpha, float duration) {
    return Tween::To<float>([s] { return s->color.a; }, [s](float a) { s->color.a = a; }, toAlpha, duration)
        .SetTarget(s);
}
// Writes alpha as well, so a fade running on the same graphic competes with it and the later write
// wins.
Tween TweenColor(Graphic* g, Color to, float duration) {
    return Tween::To<Color>([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, to, duration)
        .SetTarget(g);
}
Tween TweenColor(SpriteRenderer* s, Color to, float duration) {
    return Tween::To<Color>([s] { return s->color; }, [s](Color c) { s->color = c; }, to, duration)
        .SetTarget(s);
}

namespace detail {
float PunchWave(float f, int vibrato, float elasticity) {
    // Past 1 the factor 1 - f would turn negative and start the swings again, upside down.
    if (f >= 1) return 0;
    // Each unit of vibrato is half a sine wave, alternately outwards and back. With vibrato 10, f
    // = 0.05 gives 1 * 0.95 = 0.95; f = 0.15 with elasticity 0.5 gives -0.5 * 0.85 = -0.425.
    // Elasticity 0 flattens the back swings to a rest at the base.
    float wave = std::sin(f * float(std::max(vibrato, 1)) * kPi);
    if (wave < 0) wave *= std::clamp(elasticity, 0.f, 1.f);
    return wave * (1 - f);
}

Vec3 ShakeOffset(float f, float strength, int vibrato) {
    if (f >= 1) return {};
    // Here a swing is a full wave, and both sines are 0 at f = 0, so the shake starts without a
    // jump. The strength bounds each axis separately, so a diagonal offset can be longer than it.
    const float a = strength * (1 - f), swings = float(std::max(vibrato, 1));
    // Two unrelated frequencies keep the path from tracing a line.
    return {a * std::sin(f * swings * 2 * kPi), a * std::sin(f * swings * 1.37f * 2 * kPi), 0};
}
} // namespace detail

Tween TweenPunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
    auto base = std::make_shared<Vec3>();
    Tween tw = Tween::Custom(
        duration, [t, base] { *base = t->localScale(); },
        [t, base, punch, vibrato, elasticity](float f) {
            // Computed from the captured base, not the current scale, so nothing accumulates and
            // the wave's 0 at the end restores the base. A scale set elsewhere meanwhile is
            // overwritten.
            t->SetLocalScale(*base + punch * detail::PunchWave(f, vibrato, elasticity));
        });
    // PunchWave expects plain progress and does its own fading; the default ease would crowd the
    // swings together at one end.
    return tw.SetEase(Ease::Linear).SetTarget(t);
}

Tween TweenShakePosition(Transform* t, float duration, float strength, int vibrato) {
    auto applied = std::make_shared<Vec3>();
    Tween tw = Tween::Custom(duration, nullptr, [t, applied, strength, vibrato](float f) {
        const Vec3 offset = detail::ShakeOffset(f, strength, vibrato);
        // Takes out the offset added last time before adding the new one: at x = 5 with 0.3
        // applied, a new offset of -0.1 gives 4.6. Movement added by others between calls is
        // therefore kept, and the last call, with a zero offset, only removes.
        t->SetLocalPosition(t->localPosition() - *applied + offset);
        *applied = offset;
    });
    return tw.SetEase(Ease::Linear).SetTarget(t);
}

} // namespace engine

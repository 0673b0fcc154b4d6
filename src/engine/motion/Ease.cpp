// Easing curves. The formulas are the standard Penner curves; in-out variants run the in curve over
// the first half and the out curve over the second.
#include "engine/motion/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
// Computes eased fractions from a small set of base curves. Evaluate clamps the progress and picks
// a curve; Out mirrors an in curve, and InOut joins a half-size in curve to its mirror image.
// Elastic and bounce go the other way: their out curves are written out and the in curves derived
// from them. Nothing here keeps state.
constexpr float kPi = std::numbers::pi_v<float>;

// Four arcs of one parabola, shifted so that neighbours meet at 1. At t 0.5 the second arc
// applies: t becomes about -0.045 and the result is 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic out with amplitude a (at least 1) and period p.
float OutElastic(float t, float a, float p) {
    // The decaying wave only approaches 1, so both ends are returned exactly.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The arcsine below needs 1 / a to be at most 1.
    a = std::max(a, 1.f);
    // This phase makes the wave start at 0. With a 1 and p 0.3, s is 0.075.
    float s = p / (2 * kPi) * std::asin(1 / a);
    return a * std::pow(2.f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

// With InQuad, t 0.25 gives 0.125 and t 0.75 gives 0.875.
float InOut(float t, float (*in)(float, const EaseShape&), const EaseShape& shape) {
    if (t < 0.5f) return in(t * 2, shape) / 2;
    return 1 - in((1 - t) * 2, shape) / 2;
}

float InSine(float t, const EaseShape&) {
    return 1 - std::cos(t * kPi / 2);
}
float InQuad(float t, const EaseShape&) {
    return t * t;
}
float InCubic(float t, const EaseShape&) {
    return t * t * t;
}
float InCirc(float t, const EaseShape&) {
    // Rounding must not push the root's argument below 0.
    return 1 - std::sqrt(std::max(0.f, 1 - t * t));
}
// Dips below 0 first: with the default overshoot, t 0.5 gives about -0.088.
float InBack(float t, const EaseShape& s) {
    return t * t * ((s.overshoot + 1) * t - s.overshoot);
}
float InElastic(float t, const EaseShape& s) {
    return 1 - OutElastic(1 - t, s.amplitude, s.period);
}
float InBounce(float t, const EaseShape&) {
    return 1 - OutBounce(1 - t);
}

// The out curve of any in curve: mirrored in time and value.
float Out(float t, float (*in)(float, const EaseShape&), const EaseShape& shape) {
    return 1 - in(1 - t, shape);
}
} // namespace

float Evaluate(Ease ease, float t, const EaseShape& s) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return InSine(t, s);
    case Ease::OutSine:
        return Out(t, InSine, s);
    case Ease::InOutSine:
        return InOut(t, InSine, s);
    case Ease::InQuad:
        return InQuad(t, s);
    case Ease::OutQuad:
        return Out(t, InQuad, s);
    case Ease::InOutQuad:
        return InOut(t, InQuad, s);
    case Ease::InCubic:
        return InCubic(t, s);
    case Ease::OutCubic:
        return Out(t, InCubic, s);
    case Ease::InOutCubic:
        return InOut(t, InCubic, s);
    case Ease::InCirc:
        return InCirc(t, s);
    case Ease::OutCirc:
        return Out(t, InCirc, s);
    case Ease::InOutCirc:
        return InOut(t, InCirc, s);
    case Ease::InElastic:
        return InElastic(t, s);
    case Ease::OutElastic:
        return OutElastic(t, s.amplitude, s.period);
    case Ease::InOutElastic:
        return InOut(t, InElastic, s);
    case Ease::InBack:
        return InBack(t, s);
    case Ease::OutBack:
        return Out(t, InBack, s);
    case Ease::InOutBack:
        return InOut(t, InBack, s);
    case Ease::InBounce:
        return InBounce(t, s);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(t, InBounce, s);
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

} // namespace engine

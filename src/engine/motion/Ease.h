// Easing curves for tweens: the usual families (sine, quad, cubic, circular, elastic, back, bounce),
// each in, out and in-out, plus linear. A curve maps progress 0..1 to an eased fraction; elastic and
// back overshoot, so their fraction leaves 0..1 in the middle but always starts at 0 and ends at 1.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Overshoot of the back curves; amplitude and period of the elastic curves.
struct EaseShape {
    float overshoot = 1.70158f;
    float amplitude = 1.f;
    float period = 0.3f;
};

/// The eased fraction for progress `t`; `t` is clamped to 0..1 first.
float Evaluate(Ease ease, float t, const EaseShape& shape = {});

} // namespace engine

// Float and angle helpers of the path-finding tools.
#include "framework/pathfinding/Utils.h"

#include "engine/core/Random.h"

#include <cmath>

namespace Toolbox {

bool Utils::IsZero(float f) {
    return std::fabs(f) < 0.00001f;
}

// The zero test has to come first: -0.000001 gives 0, not -1.
int Utils::Sign(float f) {
    if (IsZero(f)) return 0;
    return f >= 0 ? 1 : -1;
}

float Utils::Vector2ToAngle(engine::Vec2 v) {
    return std::atan2(v.y, v.x);
}

engine::Vec2 Utils::AngleToVector2(float radians) {
    return {std::cos(radians), std::sin(radians)};
}

float Utils::RandomBinomial() {
    // The first draw gets its own statement because the order of two calls within one subtraction
    // is not fixed by the language.
    float a = engine::Random::value();
    return a - engine::Random::value();
}

} // namespace Toolbox

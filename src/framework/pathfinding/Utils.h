// Small shared helpers of the path-finding tools: the step tables every cell search walks in a fixed
// order, and a few float and angle helpers.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <span>

namespace Toolbox {

/// A table of cell steps, walked in its order.
using Directions = std::span<const engine::Vec3Int>;

struct Utils {
    /// Right, down, left, up. Searches that meet equal choices keep the one found first in this order.
    static constexpr std::array<engine::Vec3Int, 4> FourDirections{
        {{1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 1, 0}}};
    /// Clockwise from right: each straight step is followed by the diagonal after it.
    static constexpr std::array<engine::Vec3Int, 8> EightDirections{
        {{1, 0, 0}, {1, -1, 0}, {0, -1, 0}, {-1, -1, 0}, {-1, 0, 0}, {-1, 1, 0}, {0, 1, 0}, {1, 1, 0}}};
    static constexpr std::array<engine::Vec3Int, 4> DiagonalDirections{
        {{1, -1, 0}, {-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}}};

    /// True when |f| is below 0.00001.
    static bool IsZero(float f);
    /// 0 when IsZero(f), otherwise 1 for f >= 0 and -1 below.
    static int Sign(float f);
    /// atan2(y, x) in radians.
    static float Vector2ToAngle(engine::Vec2 v);
    /// (cos a, sin a) for an angle in radians.
    static engine::Vec2 AngleToVector2(float radians);
    /// One random value in [0, 1] minus another: a value in [-1, 1], most often near 0 (a triangular
    /// distribution), from the game's random source.
    static float RandomBinomial();
};

} // namespace Toolbox

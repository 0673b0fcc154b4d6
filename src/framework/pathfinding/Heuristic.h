// Distances between cells. EuclideanDist is the one the searches use for step costs, their estimate to
// the goal and goal relocation; the others are kept for searches that want a cheaper estimate.
#pragma once

#include "engine/core/Math.h"

#include <cmath>
#include <cstdint>

namespace Toolbox {

struct Heuristic {
    static constexpr float D = 1.0f;
    static constexpr float D2 = 1.4142135f; // the float nearest the square root of 2

    /// |dx| + |dy| (z is ignored).
    static float ManhattanDist(engine::Vec3Int a, engine::Vec3Int b);
    /// D * (|dx| + |dy|) + (D2 - 2 * D) * min(|dx|, |dy|) (z is ignored).
    static float DiagonalDist(engine::Vec3Int a, engine::Vec3Int b);
    /// The square root of the integer sum of squares, taken as a float: 1 for a straight step,
    /// 1.4142135 for a diagonal one.
    static float EuclideanDist(engine::Vec3Int a, engine::Vec3Int b) {
        // Summed in 64 bits so that cells far apart cannot overflow; the value is the same as the
        // 32-bit sum wherever that one fits.
        std::int64_t dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return std::sqrt(float(dx * dx + dy * dy + dz * dz));
    }
};

} // namespace Toolbox

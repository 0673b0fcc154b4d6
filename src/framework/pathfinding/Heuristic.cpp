// Cell distances.
#include "framework/pathfinding/Heuristic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Toolbox {

float Heuristic::ManhattanDist(engine::Vec3Int a, engine::Vec3Int b) {
    return float(std::abs(a.x - b.x) + std::abs(a.y - b.y));
}

float Heuristic::DiagonalDist(engine::Vec3Int a, engine::Vec3Int b) {
    int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
    return D * float(dx + dy) + (D2 - 2 * D) * float(std::min(dx, dy));
}

float Heuristic::EuclideanDist(engine::Vec3Int a, engine::Vec3Int b) {
    // Summed in 64 bits so that cells far apart cannot overflow; the value is the same as the 32-bit
    // sum wherever that one fits.
    std::int64_t dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(float(dx * dx + dy * dy + dz * dz));
}

} // namespace Toolbox

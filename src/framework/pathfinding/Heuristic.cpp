// Cell distances.
#include "framework/pathfinding/Heuristic.h"

#include <algorithm>
#include <cstdlib>

namespace Toolbox {

float Heuristic::ManhattanDist(engine::Vec3Int a, engine::Vec3Int b) {
    return float(std::abs(a.x - b.x) + std::abs(a.y - b.y));
}

float Heuristic::DiagonalDist(engine::Vec3Int a, engine::Vec3Int b) {
    int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
    // With dx 3 and dy 1 this is 4 + (1.4142135 - 2) * 1, about 3.41: one diagonal step and two
    // straight ones.
    return D * float(dx + dy) + (D2 - 2 * D) * float(std::min(dx, dy));
}

} // namespace Toolbox

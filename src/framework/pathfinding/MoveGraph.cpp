// Eight-direction moves without corner cutting.
#include "framework/pathfinding/MoveGraph.h"

#include "framework/pathfinding/Heuristic.h"
#include "framework/pathfinding/Utils.h"

namespace Toolbox {

void MoveGraph::Neighbors(engine::Vec3Int cell, std::vector<engine::Vec3Int>& out) const {
    out.clear();
    const engine::BoundsInt bounds = map->cellBounds();
    auto isFree = [&](engine::Vec3Int c) { return bounds.Contains(c) && !map->HasTile(c); };

    // The straight neighbours double as the cells beside each diagonal's corner.
    bool straightFree[4];
    for (int i = 0; i < 4; ++i) {
        engine::Vec3Int next = cell + Utils::FourDirections[i];
        straightFree[i] = isFree(next);
        if (straightFree[i]) out.push_back(next);
    }
    for (engine::Vec3Int d : Utils::DiagonalDirections) {
        bool besideX = straightFree[d.x > 0 ? 0 : 2]; // (x + dx, y): right or left
        bool besideY = straightFree[d.y < 0 ? 1 : 3]; // (x, y + dy): down or up
        engine::Vec3Int next = cell + d;
        if (besideX && besideY && isFree(next)) out.push_back(next);
    }
}

float MoveGraph::Cost(engine::Vec3Int a, engine::Vec3Int b) const {
    return Heuristic::EuclideanDist(a, b);
}

} // namespace Toolbox

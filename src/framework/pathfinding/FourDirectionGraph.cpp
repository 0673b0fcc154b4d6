// Four-direction moves.
#include "framework/pathfinding/FourDirectionGraph.h"

#include "framework/pathfinding/Heuristic.h"
#include "framework/pathfinding/TilemapExtensions.h"
#include "framework/pathfinding/Utils.h"

namespace Toolbox {

// Lists the free cells one straight step away and prices a move by its length; the output vector
// is cleared first, so a search can reuse one buffer for every cell.
void FourDirectionGraph::Neighbors(engine::Vec3Int cell, std::vector<engine::Vec3Int>& out) const {
    out.clear();
    for (engine::Vec3Int d : Utils::FourDirections)
        if (TilemapExtensions::IsCellEmpty(*map, cell + d)) out.push_back(cell + d);
}

float FourDirectionGraph::Cost(engine::Vec3Int a, engine::Vec3Int b) const {
    return Heuristic::EuclideanDist(a, b);
}

} // namespace Toolbox

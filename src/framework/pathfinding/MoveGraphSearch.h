// The A* search over a MoveGraph, specialised for speed: per-cell state in flat arrays over the cell
// bounds and a cache of which cells are free. It takes the same cells out in the same order, counts
// the same removals and gives the same paths as the general search over the graph, which remains the
// reference for its behaviour (AStar::FindPath, graph form).
#pragma once

#include "framework/pathfinding/ITilemap.h"

#include <optional>
#include <vector>

namespace Toolbox {

class MoveGraphSearch {
public:
    /// Whether a map's bounds are small enough for the flat arrays (larger maps use the general search).
    static bool Fits(engine::BoundsInt bounds);

    /// The compressed path of cells from `start` to `goal`, or none (see AStar::FindPath).
    static std::optional<std::vector<engine::Vec3Int>>
    Run(const ITilemap& map, engine::Vec3Int start, engine::Vec3Int goal, int maxLimitCount, bool limit);
};

} // namespace Toolbox

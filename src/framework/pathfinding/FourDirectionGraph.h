// Moves in the four straight directions only, between free cells of a wall tilemap.
#pragma once

#include "framework/pathfinding/IGraph.h"
#include "framework/pathfinding/ITilemap.h"

namespace Toolbox {

class FourDirectionGraph : public IGraph {
public:
    explicit FourDirectionGraph(const ITilemap& tilemap) : map(&tilemap) {}

    /// The free cells among right, down, left and up, in that order.
    void Neighbors(engine::Vec3Int cell, std::vector<engine::Vec3Int>& out) const override;
    /// The straight-line distance between the cells, as for MoveGraph.
    float Cost(engine::Vec3Int a, engine::Vec3Int b) const override;

    const ITilemap* map;
};

} // namespace Toolbox

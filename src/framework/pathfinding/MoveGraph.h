// How characters move across a wall tilemap: eight directions between free cells, never cutting past a
// wall's corner. Every path search of the game walks this graph.
#pragma once

#include "framework/pathfinding/IGraph.h"
#include "framework/pathfinding/ITilemap.h"

namespace Toolbox {

class MoveGraph : public IGraph {
public:
    explicit MoveGraph(const ITilemap& tilemap) : map(&tilemap) {}

    /// First the free cells among the four straight steps (right, down, left, up); then each diagonal
    /// (down-right, down-left, up-left, up-right) whose cell and both cells beside the corner are free.
    void Neighbors(engine::Vec3Int cell, std::vector<engine::Vec3Int>& out) const override;
    /// The straight-line distance between the cells.
    float Cost(engine::Vec3Int a, engine::Vec3Int b) const override;

    const ITilemap* map;
};

} // namespace Toolbox

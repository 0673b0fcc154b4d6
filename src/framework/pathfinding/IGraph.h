// The graph an A* search walks: the cells one step away from a cell, and what a step costs.
#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace Toolbox {

class IGraph {
public:
    virtual ~IGraph() = default;
    /// Replaces the contents of `out` with the cells reachable in one step from `cell`, in the graph's
    /// fixed order (the order decides between routes of equal cost). The caller reuses `out`.
    virtual void Neighbors(engine::Vec3Int cell, std::vector<engine::Vec3Int>& out) const = 0;
    /// The cost of the step from `a` to its neighbour `b`.
    virtual float Cost(engine::Vec3Int a, engine::Vec3Int b) const = 0;
};

} // namespace Toolbox

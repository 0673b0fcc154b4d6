// Seeded random wall maps for the comparison tests and the benchmark.
#pragma once

#include "framework/pathfinding/GridTilemap.h"

#include <random>

namespace pathtest {

/// A width x height map whose cells are walls with probability `density`, from cell (0,0).
inline Toolbox::GridTilemap RandomWalls(std::mt19937& rng, int width, int height, double density,
                                        float cellSize = 1.f) {
    Toolbox::GridTilemap map({{0, 0, 0}, {width, height, 1}}, cellSize);
    std::bernoulli_distribution wall(density);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (wall(rng)) map.SetTile({x, y, 0}, 1);
    return map;
}

} // namespace pathtest

// Seeded random wall maps for the comparison tests and the benchmark.
#pragma once

#include "framework/pathfinding/GridTilemap.h"

#include <random>

namespace pathtest {

/// A width x height map (`layers` deep) from cell `minCell`, whose cells are walls with probability
/// `density`.
inline Toolbox::GridTilemap RandomWalls(std::mt19937& rng, int width, int height, double density,
                                        float cellSize = 1.f, engine::Vec3Int minCell = {}, int layers = 1) {
    Toolbox::GridTilemap map({minCell, minCell + engine::Vec3Int{width, height, layers}}, cellSize);
    std::bernoulli_distribution wall(density);
    for (int z = 0; z < layers; ++z)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (wall(rng)) map.SetTile(minCell + engine::Vec3Int{x, y, z}, 1);
    return map;
}

} // namespace pathtest

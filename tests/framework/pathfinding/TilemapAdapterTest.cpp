// Path finding over the engine's Tilemap component gives the same paths as over the in-memory grid.
#include "framework/pathfinding/TilemapAdapter.h"
#include "framework/pathfinding/AStar.h"
#include "framework/pathfinding/GridTilemap.h"

#include "engine/core/GameObject.h"
#include "engine/world/tilemap/Grid.h"
#include "engine/world/tilemap/Tilemap.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TilemapAdapter, EngineWallLayerGivesTheSamePathsAsTheGrid) {
    // A corridor around an inner block, with a pocket that opens at the bottom left. The border is
    // wall throughout, so the copied tiles reach every edge of the bounds.
    const char* rows = "#########\n"
                       "#.......#\n"
                       "#.#####.#\n"
                       "#.#...#.#\n"
                       "#...#...#\n"
                       "#########\n";
    // Uses the engine grid's default cell size, because the Grid component below is left at its
    // defaults and the cell centres have to coincide.
    auto grid = Toolbox::GridTilemap::FromAscii(rows, "#", {0, 0, 0}, engine::Grid::kDefaultCellSize);

    auto* gridObject = engine::GameObject::Create("Grid");
    gridObject->AddComponent<engine::Grid>();
    auto* wall = engine::GameObject::Create("Wall", gridObject->transform())->AddComponent<engine::Tilemap>();
    // Copies only the walls; free cells stay without a tile in the engine's layer.
    for (int y = grid.cellBounds().min.y; y < grid.cellBounds().max.y; ++y)
        for (int x = grid.cellBounds().min.x; x < grid.cellBounds().max.x; ++x)
            if (grid.HasTile({x, y, 0})) wall->SetTile({x, y, 0}, 1);
    Toolbox::TilemapAdapter adapter(*wall);
    ASSERT_EQ(adapter.cellBounds(), grid.cellBounds());
    // A row read whole, as the search reads them, is the row cell by cell, past both ends too.
    std::vector<Toolbox::TileId> row(13, 99);
    // Reads x from -2 to 10 on a map that spans 0 to 8, two cells past each end. The row starts
    // out filled with 99, so a cell the call left unwritten would show up as a difference.
    adapter.GetTileRow({-2, 2, 0}, 13, row.data());
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(row[size_t(i)], adapter.GetTile({i - 2, 2, 0})) << "x " << i - 2;

    // The first goal, (5,3), lies on a wall and has to be replaced; the second pair is free at
    // both ends; in the third both the start (3,3) and the goal (4,1) are walls.
    for (auto [from, to] : {std::pair{engine::Vec3Int{1, 1, 0}, engine::Vec3Int{5, 3, 0}},
                            {engine::Vec3Int{1, 4, 0}, engine::Vec3Int{7, 1, 0}},
                            {engine::Vec3Int{3, 3, 0}, engine::Vec3Int{4, 1, 0}}}) {
        auto a = Toolbox::AStar::FindPathClosest(adapter, adapter.GetCellCenterWorld(from),
                                                 adapter.GetCellCenterWorld(to), 800, true);
        auto b = Toolbox::AStar::FindPathClosest(grid, grid.GetCellCenterWorld(from),
                                                 grid.GetCellCenterWorld(to), 800, true);
        ASSERT_EQ(a.has_value(), b.has_value());
        // None on both sides counts as agreement, and there are no nodes to compare.
        if (!a) continue;
        ASSERT_EQ(a->size(), b->size());
        // Within a tolerance, because the adapter and the grid each work out their own cell
        // centres.
        for (size_t i = 0; i < a->size(); ++i)
            EXPECT_NEAR(engine::Vec3::Distance((*a)[i], (*b)[i]), 0.f, 1e-4f);
    }
}

// The grid tilemap's conversions and the cell tests that every search rests on.
#include "framework/pathfinding/AsciiMap.h"

#include "engine/core/Log.h"

#include "framework/pathfinding/Heuristic.h"
#include "framework/pathfinding/TilemapExtensions.h"
#include "framework/pathfinding/Utils.h"

#include <gtest/gtest.h>

using engine::Vec3;
using engine::Vec3Int;
using Toolbox::TilemapExtensions;

// The grid has cells of 0.9 with its origin at (1, 0), so a conversion that forgets either the
// offset or the size gives a wrong cell. A world position maps to floor((position - origin) /
// size): x = 1.89 gives 0.89 / 0.9 = 0.99, cell 0, while x = 0.99 gives -0.011, cell -1.
// Truncating towards zero would put that second point in cell 0 as well. The z row shows the same
// rule: -0.5 falls in layer -1.
TEST(GridTilemap, WorldToCellFloorsAndCentresRoundTrip) {
    Toolbox::GridTilemap map({{-3, -2, 0}, {4, 3, 1}}, 0.9f, Vec3{1.f, 0.f});
    struct Case {
        Vec3 world;
        Vec3Int cell;
    } cases[] = {
        {{1.0f, 0.0f}, {0, 0, 0}},     {{1.89f, 0.89f}, {0, 0, 0}},       {{0.99f, -0.01f}, {-1, -1, 0}},
        {{-1.6f, -1.8f}, {-3, -2, 0}}, {{1.5f, 0.5f, -0.5f}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Str(c.world));
        EXPECT_EQ(map.WorldToCell(c.world), c.cell);
    }
    // Covers negative and positive cells alike: a centre lies half a cell from each edge, so
    // rounding in the two conversions cannot push it into a neighbour.
    for (int y = -2; y < 3; ++y)
        for (int x = -3; x < 4; ++x)
            EXPECT_EQ(map.WorldToCell(map.GetCellCenterWorld({x, y, 0})), (Vec3Int{x, y, 0}));
    // The centre is origin plus half a cell in x and y, 1 + 0.45 and 0 + 0.45, while z stays at
    // the layer's own 0.
    EXPECT_EQ(map.GetCellCenterWorld({0, 0, 0}), (Vec3{1.45f, 0.45f, 0}));
}

TEST(TilemapExtensions, CellsOutsideTheBoundsAreBlocked) {
    // The first string is the top row: the '#' in ".#" ends up at cell (1, 1), and the second
    // string is y = 0.
    pathtest::AsciiMap m({".#", ".."});
    struct Case {
        Vec3Int cell;
        // The two flags differ just for (1, 1), which is inside but holds a tile. A cell outside
        // holds no tile and still counts as not empty, so a search cannot walk off the map.
        bool inBounds, empty;
    } cases[] = {
        {{0, 0, 0}, true, true},    {{1, 1, 0}, true, false},  {{2, 0, 0}, false, false},
        {{-1, 0, 0}, false, false}, {{0, 0, 1}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Str(c.cell));
        EXPECT_EQ(TilemapExtensions::IsInBounds(m.map, c.cell), c.inBounds);
        EXPECT_EQ(TilemapExtensions::IsCellEmpty(m.map, c.cell), c.empty);
        // The overload taking a world point must agree with the one taking a cell. For (0, 0, 1)
        // this needs the centre to keep its layer: flattened to z = 0 it would land in the free
        // cell (0, 0, 0) and read as empty.
        Vec3 centre = m.map.GetCellCenterWorld(c.cell);
        EXPECT_EQ(TilemapExtensions::IsCellEmpty(m.map, centre), c.empty);
    }
    EXPECT_EQ(TilemapExtensions::GetTile(m.map, Vec3{1.5f, 1.5f}), 1u);
    EXPECT_EQ(TilemapExtensions::GetTile(m.map, Vec3{0.5f, 1.5f}), 0u);
    // A point outside the map reads as 0, the same value as a free cell inside it, so GetTile
    // alone cannot tell the two apart; IsInBounds can.
    EXPECT_EQ(TilemapExtensions::GetTile(m.map, Vec3{9.5f, 1.5f}), 0u);
}

TEST(TilemapExtensions, CellCentresOfNoneOrNothingAreNone) {
    pathtest::AsciiMap m({".."});
    EXPECT_FALSE(TilemapExtensions::GetCellCenterWorld(m.map, std::nullopt).has_value());
    EXPECT_FALSE(TilemapExtensions::GetCellCenterWorld(m.map, std::vector<Vec3Int>{}).has_value());
    // The centres come back in the order of the input cells, here x = 1 before x = 0, so a path
    // keeps its direction.
    EXPECT_EQ(TilemapExtensions::GetCellCenterWorld(m.map, std::vector<Vec3Int>{{1, 0, 0}, {0, 0, 0}}),
              (std::vector<Vec3>{{1.5f, 0.5f, 0}, {0.5f, 0.5f, 0}}));
}

TEST(TilemapExtensions, CopyBoundsTakesTheOtherRangeAndKeepsTilesInside) {
    pathtest::AsciiMap m({"##.", "#.."});
    Toolbox::GridTilemap other({{1, 0, 0}, {5, 2, 1}});
    TilemapExtensions::CopyBounds(m.map, other);
    EXPECT_EQ(m.map.cellBounds(), other.cellBounds());
    EXPECT_FALSE(m.map.HasTile({0, 1, 0})); // now outside
    EXPECT_TRUE(m.map.HasTile({1, 1, 0}));
    // Shows that tiles stay at their own coordinates when the range moves. Had they shifted along
    // with the new minimum x of 1, the tile from (0, 0) would now be here.
    EXPECT_FALSE(m.map.HasTile({1, 0, 0}));
    // The old map was three cells wide, so x = 4 is newly inside the range and must start without
    // a tile.
    EXPECT_TRUE(TilemapExtensions::IsCellEmpty(m.map, Vec3Int{4, 1, 0}));
}

TEST(PathUtils, SignTreatsTinyValuesAsZero) {
    struct Case {
        float f;
        // The cut-off lies between 0.000009 and 0.00002 on both sides of zero. IsZero is held to
        // the same cut-off, so it is true exactly where Sign gives 0.
        int sign;
    } cases[] = {{0.f, 0},        {0.000009f, 0}, {-0.000009f, 0}, {0.00002f, 1},
                 {-0.00002f, -1}, {5.f, 1},       {-5.f, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        EXPECT_EQ(Toolbox::Utils::Sign(c.f), c.sign);
        EXPECT_EQ(Toolbox::Utils::IsZero(c.f), c.sign == 0);
    }
    EXPECT_FLOAT_EQ(Toolbox::Utils::Vector2ToAngle(Toolbox::Utils::AngleToVector2(2.f)), 2.f);
}

TEST(PathUtils, RandomBinomialIsTriangularOnMinusOneToOne) {
    int near = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        // ASSERT ends the test at the first draw out of range, instead of reporting up to 20000
        // failures.
        float v = Toolbox::Utils::RandomBinomial();
        ASSERT_GE(v, -1.f);
        ASSERT_LE(v, 1.f);
        near += std::fabs(v) < 0.5f;
    }
    // A triangular distribution puts three quarters of its draws within 0.5 of 0 (a flat one half).
    EXPECT_NEAR(double(near) / n, 0.75, 0.02);
}

TEST(PathUtils, HeuristicDistances) {
    using H = Toolbox::Heuristic;
    const Vec3Int a{1, 2, 0}, b{4, -2, 5}; // dx 3, dy 4, dz 5
    EXPECT_FLOAT_EQ(H::ManhattanDist(a, b), 7);
    // The cost is dx + dy + (D2 - 2) * min(dx, dy): each of the 3 diagonal steps replaces two
    // straight steps of cost 1 by one of cost D2. Like the Manhattan distance, it leaves out dz;
    // the Euclidean one counts it, 9 + 16 + 25 = 50.
    EXPECT_FLOAT_EQ(H::DiagonalDist(a, b), 7 + (H::D2 - 2) * 3);
    EXPECT_FLOAT_EQ(H::EuclideanDist(a, b), std::sqrt(50.f));
    // Compared exactly, unlike the lines above: the result must be the float nearest to the square
    // root of 2.
    EXPECT_EQ(H::EuclideanDist({0, 0, 0}, {1, 1, 0}), 1.4142135f);
    // Cells far apart do not overflow the sum of squares.
    EXPECT_FLOAT_EQ(H::EuclideanDist({-60000, 0, 0}, {60000, 0, 0}), 120000.f);
}

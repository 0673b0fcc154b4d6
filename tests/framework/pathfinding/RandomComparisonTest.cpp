// The real searches against the literal reading of the rules on many seeded random maps: walls at
// several densities, free, blocked and out-of-bounds goals, the removal limit on and off. Every path
// and every none must be the same.
#include "engine/core/Log.h"
#include "framework/pathfinding/LiteralPathFinder.h"
#include "framework/pathfinding/RandomMaps.h"

#include "framework/pathfinding/AStar.h"
#include "framework/pathfinding/Heuristic.h"
#include "framework/pathfinding/MoveGraph.h"
#include "framework/pathfinding/TilemapBreadthFirst.h"
#include "framework/pathfinding/TilemapExtensions.h"

#include <gtest/gtest.h>

using engine::Vec3;
using engine::Vec3Int;
using Toolbox::AStar;
using Toolbox::TilemapExtensions;

namespace {

// Builds the text shown with a failing assertion: the parameters of the query and a picture of the
// map.
std::string Describe(const Toolbox::GridTilemap& map, Vec3Int s, Vec3Int g, int maxCount, bool limit) {
    auto b = map.cellBounds();
    std::string out = engine::Str("start ", s, " goal ", g, " limit ", limit, "/", maxCount, " bounds ",
                                  b.min, "-", b.max, ", layer of the start:\n");
    // The maximum is exclusive, and y runs downwards so that the top row is printed first.
    for (int y = b.max.y - 1; y >= b.min.y; --y) {
        for (int x = b.min.x; x < b.max.x; ++x) {
            Vec3Int c{x, y, s.z};
            // The start hides the goal, and both hide a wall beneath them. A goal on another layer
            // or outside the bounds is not drawn, so its coordinates are in the first line of the
            // text.
            out += c == s ? 'S' : c == g ? 'G' : map.HasTile(c) ? '#' : '.';
        }
        out += '\n';
    }
    return out;
}

// A cell in or around the map: mostly inside, sometimes one or two cells out.
Vec3Int PickCell(std::mt19937& rng, engine::BoundsInt b) {
    std::uniform_int_distribution<int> kind(0, 9), z(b.min.z, b.max.z - 1);
    // One pick in ten uses the wider range. With an exclusive maximum, max + 1 is the second cell
    // outside, matching min - 2 on the other side; z stays within the map.
    if (kind(rng) == 0) {
        std::uniform_int_distribution<int> x(b.min.x - 2, b.max.x + 1), y(b.min.y - 2, b.max.y + 1);
        return {x(rng), y(rng), z(rng)};
    }
    std::uniform_int_distribution<int> x(b.min.x, b.max.x - 1), y(b.min.y, b.max.y - 1);
    return {x(rng), y(rng), z(rng)};
}

TEST(PathComparison, RandomMapsGiveTheSamePathsAsTheLiteralRules) {
    // A fixed seed, so that a failure comes back on the next run of the same build.
    std::mt19937 rng(20240611);
    const double densities[] = {0.0, 0.15, 0.3, 0.45, 0.6};
    // Each of the 5 x 120 x 6 = 3600 queries adds to exactly one of the first three; `movedGoal`
    // counts some of the found ones a second time.
    int found = 0, limited = 0, unreachable = 0, movedGoal = 0;
    for (double density : densities) {
        for (int round = 0; round < 120; ++round) {
            // Maps anywhere on the grid, a few of them two layers deep.
            std::uniform_int_distribution<int> side(3, 28), offset(-9, 9);
            int layers = round % 8 == 0 ? 2 : 1;
            auto map = pathtest::RandomWalls(rng, side(rng), side(rng), density, 1.f,
                                             {offset(rng), offset(rng), offset(rng) % 2}, layers);
            for (int q = 0; q < 6; ++q) {
                Vec3Int s = PickCell(rng, map.cellBounds()), g = PickCell(rng, map.cellBounds());
                // Queries 1, 2, 4 and 5 get the start's layer. The others keep their own pick, and
                // a goal on the other layer can't be reached, as no step changes z.
                if (layers == 2 && q % 3 != 0) g.z = s.z; // mostly on the start's layer
                bool limit = std::bernoulli_distribution(0.4)(rng);
                int maxCount = std::uniform_int_distribution<int>(1, 300)(rng);
                SCOPED_TRACE(Describe(map, s, g, maxCount, limit));

                int removals = 0;
                // `removals` reports how many entries the literal search took out, which the
                // checks of the limit below rely on.
                auto ref = literal::FindPathClosest(map, s, g, maxCount, limit, &removals);
                auto ours = AStar::FindPathClosest(map, s, g, maxCount, limit);
                ASSERT_EQ(ours, ref);
                // The plain search doesn't move a blocked goal, so here such a goal gives none
                // unless it is the start.
                ASSERT_EQ(AStar::FindPath(map, s, g, maxCount, limit),
                          literal::FindPath(map, s, g, maxCount, limit));

                bool blocked = !TilemapExtensions::IsCellEmpty(map, g) && g != s;
                if (blocked) {
                    // Compares the order of the candidates too, because ties for the nearest one
                    // go to the first in the list.
                    ASSERT_EQ(AStar::OpenCells(map, s, g), literal::OpenCells(map, s, g));
                    if (ref && ref->back() != g) ++movedGoal;
                }
                if (ref) {
                    ++found;
                    // The counter: the goal came out as removal `removals`.
                    ASSERT_TRUE(AStar::FindPathClosest(map, s, g, removals, true).has_value());
                    // One removal fewer must fail. The pair pins the count exactly, including
                    // outdated entries that are taken out again; when the start is the goal, it is
                    // a limit of 1 against 0.
                    ASSERT_FALSE(AStar::FindPathClosest(map, s, g, removals - 1, true).has_value());
                } else if (limit && removals > maxCount) {
                    // The literal search stopped at removal maxCount + 1, so it hit the limit;
                    // otherwise its open list ran empty.
                    ++limited;
                } else {
                    ++unreachable;
                }
            }
        }
    }
    // Every kind of outcome came up often enough to mean something.
    EXPECT_GT(found, 500);
    EXPECT_GT(limited, 100);
    EXPECT_GT(unreachable, 200);
    EXPECT_GT(movedGoal, 200);
}

TEST(PathComparison, WorldFormsAgreeOnAGridOfNineTenthsCells) {
    std::mt19937 rng(77);
    for (int round = 0; round < 200; ++round) {
        auto map = pathtest::RandomWalls(rng, 20, 14, 0.3, 0.9f);
        // The map covers 18 x 12.6 units, so some positions fall outside it on every side.
        std::uniform_real_distribution<float> x(-1.f, 19.f), y(-1.f, 13.5f);
        Vec3 s{x(rng), y(rng)}, g{x(rng), y(rng)};
        SCOPED_TRACE(engine::Str("start ", s, " goal ", g));
        // The limit is off, so 1000 has no effect. Exact equality works because both sides take
        // their cell centres from the same map.
        ASSERT_EQ(AStar::FindPathClosest(map, s, g, 1000, false),
                  literal::FindPathClosest(map, s, g, 1000, false));
    }
}

TEST(PathComparison, ClosestEmptyCellMatchesTheLiteralSearch) {
    std::mt19937 rng(5);
    for (double density : {0.3, 0.6, 0.85}) {
        for (int round = 0; round < 150; ++round) {
            auto map = pathtest::RandomWalls(rng, 12, 9, density);
            // At the highest density about 16 of the 108 cells are free on average, so a map
            // without one is unlikely but possible.
            bool anyFree = false;
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 12; ++x)
                    anyFree |= !map.HasTile({x, y, 0});
            if (!anyFree) continue; // the literal search would never end
            // Up to two cells outside the 12 x 9 map on each side, so the flood also has to find
            // its way in.
            std::uniform_int_distribution<int> cx(-2, 13), cy(-2, 10);
            Vec3Int from{cx(rng), cy(rng), 0};
            for (bool eight : {false, true}) {
                // The limit field of the trace carries `eight` here, telling which set of
                // directions failed.
                SCOPED_TRACE(Describe(map, from, from, 0, eight));
                auto dirs = eight ? Toolbox::Directions(Toolbox::Utils::EightDirections)
                                  : Toolbox::Directions(Toolbox::Utils::FourDirections);
                auto ref = literal::ClosestEmptyCell(map, from, eight ? literal::kEight : literal::kFour);
                ASSERT_TRUE(ref.has_value());
                // The real search takes a world position, so it is given the centre of the cell
                // the literal one starts from.
                EXPECT_EQ(
                    Toolbox::TilemapBreadthFirst::ClosestEmptyCell(map, map.GetCellCenterWorld(from), dirs),
                    map.GetCellCenterWorld(*ref));
            }
        }
    }
}

} // namespace

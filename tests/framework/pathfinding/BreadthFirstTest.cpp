// Breadth-first searches: cells are marked visited when taken out (so they can be queued and tested
// again), and the nearest free cell, including maps that have none.
#include "framework/pathfinding/AsciiMap.h"
#include "framework/pathfinding/LiteralPathFinder.h"

#include "framework/pathfinding/TilemapBreadthFirst.h"

#include <gtest/gtest.h>

#include <map>

using engine::Vec3;
using engine::Vec3Int;
using pathtest::AsciiMap;
using Toolbox::TilemapBreadthFirst;
using Toolbox::Utils;

namespace {

// The box makes the order of the steps countable: five cells come out in all, (0,0), (1,0), (0,1)
// and twice (1,1). Marking cells when they are queued would give four, and the counts below would
// all change.
TEST(BreadthFirst, CellsAreMarkedVisitedWhenTakenOutNotWhenQueued) {
    // A 2 x 2 box from (0,0): (1,1) is queued by both (1,0) and (0,1), so it comes out twice.
    auto inBox = [](Vec3Int c) { return c.x >= 0 && c.x < 2 && c.y >= 0 && c.y < 2; };
    std::map<Vec3Int, int> goalAsked;
    int connectAsked = 0, connectAskedTowardsVisited = 0;
    std::vector<Vec3Int> takenOut;
    auto isGoal = [&](Vec3Int c) {
        ++goalAsked[c];
        return false;
    };
    // Counts the questions as a side effect. The first question about a cell's neighbours puts
    // that cell in `takenOut`, so the list holds the cells whose expansion has begun.
    auto isConnected = [&](Vec3Int cur, Vec3Int next) {
        ++connectAsked;
        if (std::find(takenOut.begin(), takenOut.end(), next) != takenOut.end()) ++connectAskedTowardsVisited;
        if (std::find(takenOut.begin(), takenOut.end(), cur) == takenOut.end()) takenOut.push_back(cur);
        return inBox(next);
    };
    EXPECT_FALSE(TilemapBreadthFirst::BreadthFirstSearch(Vec3Int{}, isGoal, isConnected).has_value());
    // Comparing the whole map also shows that no cell outside the box was ever queued: it would
    // appear here as an extra key.
    EXPECT_EQ(goalAsked,
              (std::map<Vec3Int, int>{{{0, 0, 0}, 1}, {{1, 0, 0}, 1}, {{0, 1, 0}, 1}, {{1, 1, 0}, 2}}));
    EXPECT_EQ(connectAsked, 5 * 4); // every direction of every cell taken out
    // One each from (1,0) and (0,1) back to (0,0), and two from each of the two removals of (1,1),
    // to (1,0) and (0,1): 1 + 1 + 2 + 2. Checking the visited set before asking for the connection
    // would give 0.
    EXPECT_EQ(connectAskedTowardsVisited, 6);

    auto order =
        TilemapBreadthFirst::BreadthFirstTraversal(Vec3Int{}, [&](Vec3Int, Vec3Int n) { return inBox(n); });
    // The traversal lists a cell once, at its first removal, although (1,1) comes out twice.
    EXPECT_EQ(order, (std::vector<Vec3Int>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));

    auto found = TilemapBreadthFirst::BreadthFirstSearch(
        Vec3Int{}, Utils::EightDirections, [](Vec3Int c) { return c.y == 1; },
        [&](Vec3Int, Vec3Int n) { return inBox(n); });
    EXPECT_EQ(found, (Vec3Int{0, 1, 0})); // up (0,1) comes before up-right (1,1) in the eight directions
}

TEST(BreadthFirst, WorldFormsWorkInCellCentres) {
    AsciiMap m({"...", "...", "..."}, "#", 0.9f);
    // Only the bounds matter here, since this map has no walls.
    auto free = [&](Vec3Int c) { return m.map.cellBounds().Contains(c); };
    auto found = TilemapBreadthFirst::BreadthFirstSearch(
        m.map, Vec3{0.1f, 0.1f},
        [](Vec3Int c) {
            return c == Vec3Int{2, 1, 0};
        },
        [&](Vec3Int, Vec3Int n) { return free(n); });
    EXPECT_EQ(found, m.map.GetCellCenterWorld({2, 1, 0}));
    auto reached = TilemapBreadthFirst::BreadthFirstTraversal(m.map, Vec3{0.1f, 0.1f}, Utils::EightDirections,
                                                              [&](Vec3Int, Vec3Int n) { return free(n); });
    // All 3 x 3 cells, each once; ASSERT because the lines below index into the result.
    ASSERT_EQ(reached.size(), 9u);
    EXPECT_EQ(reached[0], m.map.GetCellCenterWorld({0, 0, 0}));
    EXPECT_EQ(reached[1], m.map.GetCellCenterWorld({1, 0, 0}));
    EXPECT_EQ(reached[2], m.map.GetCellCenterWorld({0, 1, 0})); // the steps between lead outside
}

// Marks: P the position (on a wall when drawn so), F the expected free cell.
TEST(ClosestEmptyCell, NearestFreeCellInTheOrderOfTheDirections) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool eight;
        Vec3 offset; // the position relative to P's centre
        // Last and defaulted, so that only the rows without an answer have to spell it out.
        bool none = false;
    } cases[] = {
        {"four directions: straight left", {"###", "FP#", "##."}, false, {}},
        {"eight directions: down-right comes before left", {"###", ".P#", "##F"}, true, {}},
        {"from a free cell: that cell", {"...", ".F.", "..."}, true, {}},
        {"from outside the bounds: flood in", {"P#F#"}, false, {-5.f, 0}},
        {"no free cell: none", {"###", "#P#", "###"}, false, {}, true},
        {"no free cell, eight directions: none", {"###", "#P#", "###"}, true, {}, true},
        {"no free cell, from far outside: none", {"###", "#P#", "###"}, true, {-40.f, 25.f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 'P' counts as a wall, so the position's own cell can't be the answer; 'F' is not in the
        // list and stays free.
        AsciiMap m(c.rows, "#P");
        // The map without a P starts on F itself, and that same cell is expected back.
        Vec3Int from = m.Has('P') ? m.At('P') : m.At('F');
        // Cells are 1 wide, so an offset of -5 from a P at (0,0) starts the search in cell (-5,0),
        // outside the bounds.
        Vec3 position = m.map.GetCellCenterWorld(from) + c.offset;
        auto dirs = c.eight ? Toolbox::Directions(Utils::EightDirections)
                            : Toolbox::Directions(Utils::FourDirections);
        auto got = TilemapBreadthFirst::ClosestEmptyCell(m.map, position, dirs);
        // These cases must leave the loop before the literal search below, which would never end
        // on a map without a free cell.
        if (c.none) {
            EXPECT_FALSE(got.has_value());
            continue;
        }
        EXPECT_EQ(got, m.map.GetCellCenterWorld(m.At('F')));
        // A second check of the same answer: F was placed by hand, while the literal search works
        // it out from the directions alone.
        auto ref = literal::ClosestEmptyCell(m.map, m.map.WorldToCell(position),
                                             c.eight ? literal::kEight : literal::kFour);
        ASSERT_TRUE(ref.has_value());
        EXPECT_EQ(got, m.map.GetCellCenterWorld(*ref));
    }
}

TEST(ClosestEmptyCell, EmptyBoundsGiveNone) {
    // Minimum and maximum coincide and the maximum is exclusive, so the map has no cell at all;
    // the search has to give up instead of flooding outwards.
    Toolbox::GridTilemap empty({{0, 0, 0}, {0, 0, 0}});
    EXPECT_FALSE(TilemapBreadthFirst::ClosestEmptyCell(empty, Vec3{}).has_value());
}

} // namespace

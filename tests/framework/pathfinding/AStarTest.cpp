// Path shapes on small drawn maps: compression to the turning cells, tie order, corners, goal
// relocation, the removal limit, and the world forms. Each case is checked against both the real
// search and the literal reading of the rules.
#include "framework/pathfinding/AsciiMap.h"
#include "framework/pathfinding/LiteralPathFinder.h"

#include "framework/pathfinding/AStar.h"
#include "framework/pathfinding/FourDirectionGraph.h"
#include "framework/pathfinding/Heuristic.h"

#include <gtest/gtest.h>

using engine::Vec3;
using engine::Vec3Int;
using pathtest::AsciiMap;
using Toolbox::AStar;

namespace {

// Marks: S start, G goal (a free cell, the path's end), X goal on a wall, @ start and goal in one free
// cell, & start and goal in one wall cell, 1..9 the path's inner nodes in order, E the path's end when
// the goal was moved.
const std::string kWalls = "#X&";

struct ShapeCase {
    const char* name;
    std::vector<std::string> rows;
    bool none = false;
};

const ShapeCase kShapes[] = {
    {"same free cell gives that cell", {"...", ".@.", "..."}},
    {"same wall cell gives that cell", {"###", "#&#", "###"}},
    {"straight corridor gives its two ends", {"#######", "#S...G#", "#######"}},
    {"L gives three cells", {"S..1", "###.", "###G"}},
    {"equal routes: the one found first (down before up) wins", {"...", "S#G", "1.2"}},
    {"no diagonal past a wall corner", {"1G", "S#"}},
    {"goal on a wall ends at the collected free cell nearest the start", {".....", "S.#X.", ".1.E."}},
    {"goal inside a wall block ends on the first ring with a free cell",
     {".......", ".#####.", "S##X##.", ".#####.", "1..E..."}},
    {"unreachable goal gives none", {"S..#...", "...#.G.", "...#..."}, true},
};

struct Endpoints {
    Vec3Int start, goal;
    std::vector<Vec3Int> expected;
};

Endpoints Read(const AsciiMap& m) {
    Endpoints e;
    if (m.Has('@') || m.Has('&')) {
        e.start = e.goal = m.Has('@') ? m.At('@') : m.At('&');
        e.expected = {e.start};
        return e;
    }
    e.start = m.At('S');
    e.goal = m.Has('X') ? m.At('X') : m.At('G');
    e.expected.push_back(e.start);
    for (char c = '1'; c <= '9' && m.Has(c); ++c)
        e.expected.push_back(m.At(c));
    e.expected.push_back(m.Has('E') ? m.At('E') : e.goal);
    return e;
}

TEST(AStarShapes, DrawnMapsGiveTheTurningCells) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        AsciiMap m(c.rows, kWalls);
        Endpoints e = Read(m);
        auto ours = AStar::FindPathClosest(m.map, e.start, e.goal, 1000, false);
        auto ref = literal::FindPathClosest(m.map, e.start, e.goal, 1000, false);
        if (c.none) {
            EXPECT_FALSE(ours.has_value());
            EXPECT_FALSE(ref.has_value());
            continue;
        }
        ASSERT_TRUE(ours.has_value());
        EXPECT_EQ(*ours, e.expected);
        EXPECT_EQ(ref, ours);
    }
}

TEST(AStarShapes, WorldFormGivesCellCentresFromAnyPointInTheCells) {
    const float cell = 0.9f;
    const Vec3 inside{0.3f, -0.25f, 0}; // a point off the centre, still in the same cell
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        AsciiMap m(c.rows, kWalls, cell);
        Endpoints e = Read(m);
        Vec3 start = m.map.GetCellCenterWorld(e.start) + inside;
        Vec3 goal = m.map.GetCellCenterWorld(e.goal) - inside;
        auto ours = AStar::FindPathClosest(m.map, start, goal, 1000, false);
        auto line = AStar::FindLinePathClosest(m.map, start, goal, 1000, false);
        if (c.none) {
            EXPECT_FALSE(ours.has_value());
            EXPECT_FALSE(line.has_value());
            continue;
        }
        std::vector<Vec3> centres;
        for (Vec3Int v : e.expected)
            centres.push_back(m.map.GetCellCenterWorld(v));
        ASSERT_TRUE(ours.has_value());
        EXPECT_EQ(*ours, centres);
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->nodes, centres);
    }
}

TEST(AStarShapes, FindPathKeepsABlockedGoalAndFails) {
    AsciiMap m({".....", "S.#X.", "....."}, kWalls);
    EXPECT_FALSE(AStar::FindPath(m.map, m.At('S'), m.At('X'), 1000, false).has_value());
    EXPECT_FALSE(AStar::FindLinePath(m.map, Vec3{0.5f, 1.5f}, Vec3{3.5f, 1.5f}, 1000, false).has_value());
    EXPECT_FALSE(AStar::ToLinePath(std::nullopt).has_value());
}

// Cells outside the cell bounds count as blocked; the relocation flood never leaves the bounds.
TEST(AStarShapes, EndsOutsideTheBounds) {
    AsciiMap m({".....", ".....", "....."});
    const Vec3Int start{0, 1, 0};
    struct Case {
        const char* name;
        Vec3Int start, goal;
        std::optional<std::vector<Vec3Int>> expected;
    } cases[] = {
        {"one cell out: moved to the edge cell", start, {5, 1, 0}, std::vector<Vec3Int>{start, {4, 1, 0}}},
        {"two cells out: none", start, {6, 1, 0}, std::nullopt},
        {"two cells out beside a start out of bounds: the start",
         {5, 1, 0},
         {6, 1, 0},
         std::vector<Vec3Int>{{5, 1, 0}}},
        {"another layer: none", start, {2, 1, 1}, std::nullopt},
        {"from another layer: none", {2, 1, 1}, start, std::nullopt},
        {"start and goal in one cell on another layer: that cell",
         {2, 1, 1},
         {2, 1, 1},
         std::vector<Vec3Int>{{2, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AStar::FindPathClosest(m.map, c.start, c.goal, 1000, false), c.expected);
        EXPECT_EQ(literal::FindPathClosest(m.map, c.start, c.goal, 1000, false), c.expected);
    }
}

// A serpentine corridor whose every cell has to come out of the open list before the goal does.
std::vector<std::string> Serpentine(int lanes, int width) {
    std::vector<std::string> rows;
    for (int lane = 0; lane < lanes; ++lane) {
        rows.push_back(std::string(width, '.'));
        if (lane + 1 < lanes) {
            std::string wall(width, '#');
            wall[lane % 2 == 0 ? width - 1 : 0] = '.';
            rows.push_back(wall);
        }
    }
    rows.front().front() = 'S';
    rows.back()[lanes % 2 == 1 ? width - 1 : 0] = 'G';
    return rows;
}

TEST(AStarLimit, EveryRemovalFromTheOpenListCounts) {
    AsciiMap m(Serpentine(21, 40));
    const Vec3Int s = m.At('S'), g = m.At('G');

    int removals = 0;
    auto unlimited = literal::FindPathClosest(m.map, s, g, 800, false, &removals);
    ASSERT_TRUE(unlimited.has_value());
    ASSERT_GT(removals, 800);
    EXPECT_EQ(AStar::FindPathClosest(m.map, s, g, 800, false), unlimited);
    EXPECT_FALSE(AStar::FindPathClosest(m.map, s, g, 800, true).has_value());

    // The goal coming out as removal N is found with a limit of N and not with N - 1.
    EXPECT_EQ(AStar::FindPathClosest(m.map, s, g, removals, true), unlimited);
    EXPECT_FALSE(AStar::FindPathClosest(m.map, s, g, removals - 1, true).has_value());
}

TEST(AStarLimit, LimitCountsFromTheStartCellItself) {
    AsciiMap m({"@"});
    const Vec3Int c = m.At('@');
    EXPECT_EQ(AStar::FindPathClosest(m.map, c, c, 1, true), std::vector<Vec3Int>{c});
    EXPECT_FALSE(AStar::FindPathClosest(m.map, c, c, 0, true).has_value());
    EXPECT_EQ(AStar::FindPathClosest(m.map, c, c, 0, false), std::vector<Vec3Int>{c});
}

TEST(AStarGraph, FourDirectionGraphStepsStraightOnly) {
    AsciiMap m({"..G", "...", "S.."});
    Toolbox::FourDirectionGraph four(m.map);
    auto path = AStar::FindPath(four, m.At('S'), m.At('G'), Toolbox::Heuristic::EuclideanDist, 1000, false);
    // The straight-line estimate pulls it along the diagonal: a staircase, each step right before up.
    EXPECT_EQ(path, (std::vector<Vec3Int>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}, {2, 2, 0}}));
    EXPECT_EQ(AStar::FindPath(m.map, m.At('S'), m.At('G'), 1000, false),
              (std::vector<Vec3Int>{{0, 0, 0}, {2, 2, 0}}));
}

TEST(AStarCompression, RemoveDuplicatesDropsTheMiddleOfAStraightRun) {
    struct Case {
        const char* name;
        std::vector<Vec3Int> path;
        Vec3Int next;
        std::vector<Vec3Int> after;
    } cases[] = {
        {"fewer than two cells stay", {{0, 0, 0}}, {1, 0, 0}, {{0, 0, 0}}},
        {"same direction drops the last", {{0, 0, 0}, {1, 0, 0}}, {2, 0, 0}, {{0, 0, 0}}},
        {"a turn keeps it", {{0, 0, 0}, {1, 0, 0}}, {1, 1, 0}, {{0, 0, 0}, {1, 0, 0}}},
        {"steps are compared by direction, not length", {{0, 0, 0}, {3, 3, 0}}, {4, 5, 0}, {{0, 0, 0}}},
        {"a reversal keeps it", {{0, 0, 0}, {1, 0, 0}}, {0, 0, 0}, {{0, 0, 0}, {1, 0, 0}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        AStar::RemoveDuplicates(c.path, c.next);
        EXPECT_EQ(c.path, c.after);
    }
}

TEST(AStarRelocation, ClosestCellKeepsTheEarliestOnATieAndTheGoalWhenEmpty) {
    const Vec3Int start{0, 0, 0}, goal{9, 9, 0};
    EXPECT_EQ(AStar::ClosestCell({}, start, goal), goal);
    EXPECT_EQ(AStar::ClosestCell({{0, 3, 0}, {3, 0, 0}, {2, 0, 0}, {0, 2, 0}}, start, goal),
              (Vec3Int{2, 0, 0}));
}

} // namespace

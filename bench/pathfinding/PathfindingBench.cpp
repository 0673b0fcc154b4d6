// Path finding on a large wall map: the real search against the literal reading of the rules, on the
// same 128 x 128 map with 30 % walls and a route from one corner to the other.
#include "framework/pathfinding/LiteralPathFinder.h"
#include "framework/pathfinding/RandomMaps.h"

#include "framework/pathfinding/AStar.h"
#include "framework/pathfinding/TilemapExtensions.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using engine::Vec3;
using engine::Vec3Int;

constexpr int kSide = 128;
constexpr float kCell = 0.9f; // the game's cell size

struct Setup {
    Toolbox::GridTilemap map{{{0, 0, 0}, {1, 1, 1}}};
    Vec3 start, goal;
    int removals = 0; // cells the search takes out of its open list
};

// The free cell nearest a corner, walking its diagonals outward.
Vec3Int FreeNear(const Toolbox::GridTilemap& map, Vec3Int corner, int dx, int dy) {
    for (int r = 0; r < kSide; ++r)
        for (int i = 0; i <= r; ++i) {
            Vec3Int c{corner.x + dx * i, corner.y + dy * (r - i), 0};
            if (Toolbox::TilemapExtensions::IsCellEmpty(map, c)) return c;
        }
    return corner;
}

// The first seed whose map joins its two corners; both searches must agree on the route.
const Setup& LongRoute() {
    static const Setup setup = [] {
        for (unsigned seed = 1;; ++seed) {
            std::mt19937 rng(seed);
            Setup s;
            s.map = pathtest::RandomWalls(rng, kSide, kSide, 0.3, kCell);
            Vec3Int a = FreeNear(s.map, {0, 0, 0}, 1, 1),
                    b = FreeNear(s.map, {kSide - 1, kSide - 1, 0}, -1, -1);
            s.start = s.map.GetCellCenterWorld(a);
            s.goal = s.map.GetCellCenterWorld(b);
            auto ours = Toolbox::AStar::FindPathClosest(s.map, s.start, s.goal, 1000, false);
            if (!ours) continue;
            literal::FindPathClosest(s.map, a, b, 1000, false, &s.removals);
            if (ours != literal::FindPathClosest(s.map, s.start, s.goal, 1000, false)) {
                std::fprintf(stderr, "the searches disagree on seed %u\n", seed);
                std::abort();
            }
            return s;
        }
    }();
    return setup;
}

void BM_FindPathClosest(benchmark::State& state) {
    const Setup& s = LongRoute();
    for (auto _ : state)
        benchmark::DoNotOptimize(Toolbox::AStar::FindPathClosest(s.map, s.start, s.goal, 1000, false));
    state.counters["removals"] = s.removals;
}

void BM_FindPathClosest_Literal(benchmark::State& state) {
    const Setup& s = LongRoute();
    for (auto _ : state)
        benchmark::DoNotOptimize(literal::FindPathClosest(s.map, s.start, s.goal, 1000, false));
    state.counters["removals"] = s.removals;
}

// A goal on a wall: the relocation flood first, then the search.
void BM_FindPathClosest_BlockedGoal(benchmark::State& state) {
    const Setup& s = LongRoute();
    Vec3Int g = s.map.WorldToCell(s.goal);
    Vec3 wall = s.goal;
    for (int d = 1; d < kSide; ++d)
        if (s.map.HasTile({g.x - d, g.y, 0})) {
            wall = s.map.GetCellCenterWorld({g.x - d, g.y, 0});
            break;
        }
    for (auto _ : state)
        benchmark::DoNotOptimize(Toolbox::AStar::FindPathClosest(s.map, s.start, wall, 1000, false));
}

} // namespace

BENCHMARK(BM_FindPathClosest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPathClosest_Literal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPathClosest_BlockedGoal)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

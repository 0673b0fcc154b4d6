// A* search, goal relocation and path compression.
#include "framework/pathfinding/AStar.h"

#include "framework/pathfinding/CellMap.h"
#include "framework/pathfinding/Heuristic.h"
#include "framework/pathfinding/MoveGraph.h"
#include "framework/pathfinding/MoveGraphSearch.h"
#include "framework/pathfinding/TilemapBreadthFirst.h"
#include "framework/pathfinding/TilemapExtensions.h"

#include <algorithm>
#include <climits>
#include <limits>

namespace Toolbox {

using engine::Vec3;
using engine::Vec3Int;

namespace {

// What the search knows of a cell once it has a cost: the cost so far and the cell it came from.
struct Step {
    float cost = 0;
    Vec3Int from;
};

// Orders the open list by cost so far plus the estimate to the goal. A queued entry is never
// updated: when a cheaper way to a cell turns up, the cell is enqueued again and the old entry
// stays behind. Costs are read from `steps` and not from the queue, so an old entry that comes out
// later is expanded with the cell's best known cost.
template <class H>
std::optional<AStar::CellPath> Search(const IGraph& graph, Vec3Int start, Vec3Int goal, const H& heuristic,
                                      int maxLimitCount, bool limit) {
    // 1. Open list, predecessors and costs.
    PriorityQueue<Vec3Int> open;
    // Room for 1024 expected cells means 2048 slots, as the map stays at most half full; the
    // 1025th cell makes it grow.
    CellMap<Step> steps(1024);
    open.Enqueue(start, 0);
    // The start is its own predecessor at cost 0. This entry also settles start == goal: the goal
    // is then found in `steps`, the walk back has nothing to do, and the path is that single cell.
    steps[start] = {0, start};
    long long taken = 0;
    std::vector<Vec3Int> neighbours;

    // 2. Take cells out until the goal comes out or the list runs dry.
    while (open.Count() > 0) {
        ++taken; // every removal counts, stale entries included
        // The count is tested before the cell is looked at: with a limit of 100 the 101st removal
        // gives up even if it would be the goal, and a limit of 0 finds nothing even when start
        // and goal are the same.
        if (limit && taken > maxLimitCount) return std::nullopt;
        Vec3Int current = open.Dequeue();
        if (current == goal) break;
        // Read by value, because the Insert below may grow the map and move its slots. Find can't
        // return null here: a cell is enqueued only once it has a step.
        const float currentCost = steps.Find(current)->cost;
        graph.Neighbors(current, neighbours);
        for (Vec3Int next : neighbours) {
            float newCost = currentCost + graph.Cost(current, next);
            auto [step, isNew] = steps.Insert(next);
            // A new slot holds cost 0, which a real cost would not undercut, hence the separate
            // `isNew` test. On equal costs the predecessor found first stays.
            if (isNew || newCost < step->cost) {
                step->cost = newCost;
                step->from = current;
                open.Enqueue(next, newCost + heuristic(next, goal));
            }
        }
    }

    // 3. No predecessor of the goal: no path.
    const Step* reached = steps.Find(goal);
    // A goal that has a step was also enqueued, so a missing one means the list ran dry without
    // reaching it.
    if (!reached) return std::nullopt;

    // 4. Walk back from the goal, compressing straight runs as cells are appended.
    AStar::CellPath path;
    // The path is built backwards. For the cells (0,0), (1,0), (2,0), (2,1) it grows as (2,1),
    // (2,0), (1,0); appending the start then drops (1,0), and the reversal gives (0,0), (2,0),
    // (2,1).
    for (Vec3Int v = goal; v != start; v = steps.Find(v)->from) {
        AStar::RemoveDuplicates(path, v);
        path.push_back(v);
    }
    // The loop stops before the start, so the start needs its own compression call; without it a
    // straight first stretch would keep a needless cell.
    AStar::RemoveDuplicates(path, start);
    path.push_back(start);
    std::reverse(path.begin(), path.end());
    return path;
}

auto Euclidean = [](Vec3Int a, Vec3Int b) { return Heuristic::EuclideanDist(a, b); };

// Reduces a difference to its sign, so that steps of different length along one axis compare
// equal.
int ClampStep(int v) {
    return std::clamp(v, -1, 1);
}

} // namespace

std::optional<AStar::CellPath> AStar::FindPath(const IGraph& graph, Vec3Int start, Vec3Int goal,
                                               const HeuristicFn& heuristic, int maxLimitCount, bool limit) {
    return Search(graph, start, goal, heuristic, maxLimitCount, limit);
}

std::optional<AStar::CellPath> AStar::FindPath(const ITilemap& map, Vec3Int start, Vec3Int goal,
                                               int maxLimitCount, bool limit) {
    // Maps whose bounds fit go to MoveGraphSearch, the others to the general search over a
    // MoveGraph; the limit applies to both.
    if (MoveGraphSearch::Fits(map.cellBounds()))
        return MoveGraphSearch::Run(map, start, goal, maxLimitCount, limit);
    return Search(MoveGraph(map), start, goal, Euclidean, maxLimitCount, limit);
}

std::optional<AStar::WorldPath> AStar::FindPath(const ITilemap& map, Vec3 start, Vec3 goal, int maxLimitCount,
                                                bool limit) {
    auto cells = FindPath(map, map.WorldToCell(start), map.WorldToCell(goal), maxLimitCount, limit);
    return TilemapExtensions::GetCellCenterWorld(map, cells);
}

std::optional<AStar::CellPath> AStar::FindPathClosest(const ITilemap& map, Vec3Int start, Vec3Int goal,
                                                      int maxLimitCount, bool limit) {
    // A goal equal to the start is left alone even if its cell is blocked. When no candidate is
    // found ClosestCell returns the goal, and the search then runs towards the blocked cell
    // itself.
    if (!TilemapExtensions::IsCellEmpty(map, goal) && goal != start)
        goal = ClosestCell(OpenCells(map, start, goal), start, goal);
    return FindPath(map, start, goal, maxLimitCount, limit);
}

std::optional<AStar::WorldPath> AStar::FindPathClosest(const ITilemap& map, Vec3 start, Vec3 goal,
                                                       int maxLimitCount, bool limit) {
    auto cells = FindPathClosest(map, map.WorldToCell(start), map.WorldToCell(goal), maxLimitCount, limit);
    return TilemapExtensions::GetCellCenterWorld(map, cells);
}

std::optional<LinePath> AStar::FindLinePath(const ITilemap& map, Vec3 start, Vec3 goal, int maxLimitCount,
                                            bool limit) {
    return ToLinePath(FindPath(map, start, goal, maxLimitCount, limit));
}

std::optional<LinePath> AStar::FindLinePathClosest(const ITilemap& map, Vec3 start, Vec3 goal,
                                                   int maxLimitCount, bool limit) {
    return ToLinePath(FindPathClosest(map, start, goal, maxLimitCount, limit));
}

std::optional<LinePath> AStar::ToLinePath(const std::optional<WorldPath>& path) {
    if (!path) return std::nullopt;
    return LinePath(*path);
}

std::vector<Vec3Int> AStar::OpenCells(const ITilemap& map, Vec3Int start, Vec3Int goal) {
    // 1. The relocation's state.
    CellMap<int> counts;
    // The flood begins at the goal, and the connection test dereferences the depth of the current
    // cell unchecked, so this entry must exist beforehand.
    counts[goal] = 0;
    std::vector<Vec3Int> openCells;
    CellMap<bool> collected;
    float minDist = std::numeric_limits<float>::infinity();
    int minCount = INT_MAX;
    const engine::BoundsInt bounds = map.cellBounds();

    // 2. The connection test does the collecting. The traversal calls it for every direction of every
    // cell it takes out, towards visited cells too, and each call has its effects: depths are
    // overwritten, and candidates are collected and tighten the depth limit.
    auto isConnected = [&](Vec3Int current, Vec3Int next) {
        // The depth is taken as a plain number before the next line, whose insertion may move the
        // slots.
        int count = *counts.Find(current) + 1;
        counts[next] = count;
        if (TilemapExtensions::IsCellEmpty(map, next) || next == start) {
            float dist = Heuristic::EuclideanDist(goal, next);
            // Ties are let in so that equally near cells all become candidates: with four free
            // neighbours around a blocked goal, each has distance 1 and depth 1, and each is
            // collected.
            if (dist <= minDist) {
                minDist = dist;
                minCount = count;
                if (collected.Insert(next).second) openCells.push_back(next);
            }
        }
        // The result only decides whether the flood goes on through `next`; collecting is already
        // done, so a cell refused here may still be a candidate. Until the first candidate sets
        // `minCount`, the bounds alone keep the flood finite.
        return count <= minCount && bounds.Contains(next);
    };
    TilemapBreadthFirst::BreadthFirstTraversal(goal, Utils::FourDirections, isConnected);
    return openCells;
}

// Ranks by distance to the start alone, so a candidate collected early and farther from the goal
// can win over a later, nearer one.
Vec3Int AStar::ClosestCell(const std::vector<Vec3Int>& openCells, Vec3Int start, Vec3Int goal) {
    if (openCells.empty()) return goal;
    Vec3Int best = openCells.front();
    float bestDist = Heuristic::EuclideanDist(best, start);
    for (Vec3Int c : openCells) {
        float d = Heuristic::EuclideanDist(c, start);
        if (d < bestDist) {
            bestDist = d;
            best = c;
        }
    }
    return best;
}

// Looks at the last two cells, a path of fewer having no step in yet. With (0,0), (3,0) and next
// (4,0), the steps (3,0) and (1,0) both reduce to (1,0), so (3,0) goes. The caller must still
// append `next` itself. One removal is enough, since earlier calls have already merged the run
// before it.
void AStar::RemoveDuplicates(CellPath& path, Vec3Int next) {
    if (path.size() < 2) return;
    Vec3Int a = path[path.size() - 1], c = path[path.size() - 2];
    Vec3Int in = a - c, out = next - a;
    if (ClampStep(in.x) == ClampStep(out.x) && ClampStep(in.y) == ClampStep(out.y) &&
        ClampStep(in.z) == ClampStep(out.z))
        path.pop_back();
}

// Long forms.
std::optional<AStar::WorldPath> AStar::FindPathClosest(const ITilemap& map, Vec3 start, Vec3 goal, OpenList&,
                                                       CameFrom&, CostSoFar&, int maxLimitCount, bool limit) {
    // Leaving out the containers selects the short form, so this doesn't call itself; the other
    // long forms work the same way.
    return FindPathClosest(map, start, goal, maxLimitCount, limit);
}
std::optional<AStar::CellPath> AStar::FindPathClosest(const ITilemap& map, Vec3Int start, Vec3Int goal,
                                                      OpenList&, CameFrom&, CostSoFar&, int maxLimitCount,
                                                      bool limit) {
    return FindPathClosest(map, start, goal, maxLimitCount, limit);
}
std::optional<AStar::CellPath> AStar::FindPath(const IGraph& graph, Vec3Int start, Vec3Int goal,
                                               const HeuristicFn& heuristic, OpenList&, CameFrom&, CostSoFar&,
                                               int maxLimitCount, bool limit) {
    return FindPath(graph, start, goal, heuristic, maxLimitCount, limit);
}
std::optional<AStar::WorldPath> AStar::FindPath(const ITilemap& map, Vec3 start, Vec3 goal, OpenList&,
                                                CameFrom&, CostSoFar&, int maxLimitCount, bool limit) {
    return FindPath(map, start, goal, maxLimitCount, limit);
}
std::optional<AStar::CellPath> AStar::FindPath(const ITilemap& map, Vec3Int start, Vec3Int goal, OpenList&,
                                               CameFrom&, CostSoFar&, int maxLimitCount, bool limit) {
    return FindPath(map, start, goal, maxLimitCount, limit);
}
std::optional<LinePath> AStar::FindLinePath(const ITilemap& map, Vec3 start, Vec3 goal, OpenList&, CameFrom&,
                                            CostSoFar&, int maxLimitCount, bool limit) {
    return FindLinePath(map, start, goal, maxLimitCount, limit);
}
std::optional<LinePath> AStar::FindLinePathClosest(const ITilemap& map, Vec3 start, Vec3 goal, OpenList&,
                                                   CameFrom&, CostSoFar&, int maxLimitCount, bool limit) {
    return FindLinePathClosest(map, start, goal, maxLimitCount, limit);
}

} // namespace Toolbox

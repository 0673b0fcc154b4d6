// A word-for-word reading of the path-finding rules, kept slow on purpose: a plain list scanned for
// the lowest priority, node-based maps, and a breadth-first search that queues cells again and again.
// Tests and the benchmark compare the real searches with it; it shares no code with them beyond the
// tilemap interface.
#pragma once

#include "framework/pathfinding/ITilemap.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace literal {

using engine::Vec3;
using engine::Vec3Int;
using Cells = std::vector<Vec3Int>;

// Right, down, left, up. The order is part of the rules: it decides which of several equally good
// cells is queued first, and so which path or cell is returned.
inline const Cells kFour{{1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 1, 0}};
// Clockwise from the right, straight and diagonal steps taking turns.
inline const Cells kEight{{1, 0, 0},  {1, -1, 0}, {0, -1, 0}, {-1, -1, 0},
                          {-1, 0, 0}, {-1, 1, 0}, {0, 1, 0},  {1, 1, 0}};
// The diagonals alone, for Neighbors, which lists them after the four straight steps and not in
// the mixed order of `kEight`.
inline const Cells kDiagonal{{1, -1, 0}, {-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};

// Sums the squares as integers and rounds only in the float root. Paths are compared exactly, and
// a different rounding could turn a tie into a difference and change the path. The differences
// must be small enough for the squares to fit an int.
inline float Distance(Vec3Int a, Vec3Int b) {
    int dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(float(dx * dx + dy * dy + dz * dz));
}

// A cell outside the bounds counts as not empty, even though it holds no tile.
inline bool IsCellEmpty(const Toolbox::ITilemap& map, Vec3Int c) {
    return map.cellBounds().Contains(c) && !map.HasTile(c);
}

struct PriorityQueue {
    struct Tuple {
        Vec3Int item;
        float priority;
    };
    // Kept in the order of insertion, which is what settles ties in Dequeue.
    std::vector<Tuple> list;
    void Enqueue(Vec3Int item, float priority) { list.push_back({item, priority}); }
    Vec3Int Dequeue() {
        // An empty queue hands out the default cell; callers that must tell it from a real (0,0,0)
        // check Count first.
        if (list.empty()) return {};
        std::size_t best = 0;
        // The strict comparison keeps the earliest of equal entries: with priorities 2, 1, 2, 1
        // the second one is taken.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].priority < list[best].priority) best = i;
        Vec3Int item = list[best].item;
        // Erasing shifts the later entries down and keeps their order; filling the gap with the
        // last entry would break the rule for ties.
        list.erase(list.begin() + long(best));
        return item;
    }
    int Count() const { return int(list.size()); }
};

inline Cells Neighbors(const Toolbox::ITilemap& map, Vec3Int v) {
    Cells out;
    for (Vec3Int d : kFour)
        if (IsCellEmpty(map, v + d)) out.push_back(v + d);
    // A diagonal step needs both straight cells beside it free, so paths don't cut corners: from
    // (1,1) to (2,2), the cells (2,1) and (1,2) must be empty too. No step changes z, so a search
    // stays on its layer.
    for (Vec3Int d : kDiagonal)
        if (IsCellEmpty(map, v + d) && IsCellEmpty(map, {v.x + d.x, v.y, v.z}) &&
            IsCellEmpty(map, {v.x, v.y + d.y, v.z}))
            out.push_back(v + d);
    return out;
}

// Called before v is added to a path: drops the last node when it lies on a straight run between
// the node before it and v. With (3,0), (2,0) on the path and v = (1,0), both steps point to
// (-1,0), so (2,0) goes.
inline void RemoveDuplicates(Cells& path, Vec3Int v) {
    if (path.size() < 2) return;
    Vec3Int a = path[path.size() - 1], c = path[path.size() - 2];
    // Reduces a step to its direction. Nodes kept after earlier removals can be several cells
    // apart: (3,0) to (1,0) is (-2,0) and must still equal the single step (-1,0).
    auto clamp = [](Vec3Int s) {
        return Vec3Int{std::clamp(s.x, -1, 1), std::clamp(s.y, -1, 1), std::clamp(s.z, -1, 1)};
    };
    if (clamp(a - c) == clamp(v - a)) path.pop_back();
}

/// A* on the eight-direction move graph; `removals` (when given) receives how many entries the search
/// took out of its open list, counting the one that exceeded the limit.
inline std::optional<Cells> FindPath(const Toolbox::ITilemap& map, Vec3Int start, Vec3Int goal,
                                     int maxLimitCount, bool limit, int* removals = nullptr) {
    PriorityQueue open;
    std::unordered_map<Vec3Int, Vec3Int> cameFrom;
    std::unordered_map<Vec3Int, float> costSoFar;
    open.Enqueue(start, 0);
    // The start is its own predecessor, so a goal equal to the start is found below and gives a
    // path of one cell. The start is not tested for being empty and may lie on a wall.
    cameFrom[start] = start;
    costSoFar[start] = 0;
    int counter = 0;
    while (open.Count() > 0) {
        counter++;
        if (removals) *removals = counter;
        // The count is raised before this test, so a limit of N allows N removals: a goal that
        // comes out as the Nth is found, one that would be the next is not.
        if (limit && counter > maxLimitCount) return std::nullopt;
        Vec3Int current = open.Dequeue();
        if (current == goal) break;
        for (Vec3Int next : Neighbors(map, current)) {
            float newCost = costSoFar[current] + Distance(current, next);
            // Only a strictly lower cost replaces the predecessor, so the first of equally cheap
            // ways stays. An improved cell is queued again while its old entry remains in the
            // list; that entry comes out later and counts as a removal too.
            if (!costSoFar.count(next) || newCost < costSoFar[next]) {
                costSoFar[next] = newCost;
                open.Enqueue(next, newCost + Distance(next, goal));
                cameFrom[next] = current;
            }
        }
    }
    // The list ran empty without the goal ever being reached.
    if (!cameFrom.count(goal)) return std::nullopt;
    Cells path;
    Vec3Int v = goal;
    // Walks the predecessors from the goal back to the start, hence the reversal at the end.
    while (v != start) {
        RemoveDuplicates(path, v);
        path.push_back(v);
        v = cameFrom[v];
    }
    RemoveDuplicates(path, start);
    path.push_back(start);
    std::reverse(path.begin(), path.end());
    return path;
}

using IsGoal = std::function<bool(Vec3Int)>;
using IsConnected = std::function<bool(Vec3Int, Vec3Int)>;

/// Breadth-first search marking cells visited when taken out; `order` (when given) receives each cell
/// the first time it is taken out.
inline std::optional<Vec3Int> BreadthFirstSearch(Vec3Int start, const Cells& directions, const IsGoal& isGoal,
                                                 const IsConnected& isConnected, Cells* order = nullptr) {
    std::deque<Vec3Int> queue{start};
    std::unordered_set<Vec3Int> visited;
    while (!queue.empty()) {
        Vec3Int cell = queue.front();
        queue.pop_front();
        if (isGoal && isGoal(cell)) return cell;
        for (Vec3Int d : directions) {
            Vec3Int next = cell + d;
            // The connection is asked before the visited set is looked at. The order matters,
            // because OpenCells does its work inside isConnected and must see the visited cells
            // too.
            if (isConnected(cell, next) && !visited.count(next)) queue.push_back(next);
        }
        // Marked only after its neighbours are queued. A cell queued twice is expanded twice, but
        // `order` gets it once.
        if (visited.insert(cell).second && order) order->push_back(cell);
    }
    return std::nullopt;
}

// Floods from the blocked goal outwards and gathers candidates to stand in for it. The flood
// passes through walls; it ends because it stays within the bounds and cells already visited are
// not queued again.
inline Cells OpenCells(const Toolbox::ITilemap& map, Vec3Int start, Vec3Int goal) {
    std::unordered_map<Vec3Int, int> counts{{goal, 0}};
    Cells openCells;
    std::unordered_set<Vec3Int> inOpenCells;
    float minDist = std::numeric_limits<float>::infinity();
    int minCount = INT_MAX;
    IsConnected isConnected = [&](Vec3Int current, Vec3Int next) {
        // The step count is overwritten at each question, also for cells visited before, so it
        // depends on the order of the questions.
        int count = counts[current] + 1;
        counts[next] = count;
        // The start is accepted even on a wall, since the walker is already there.
        if (IsCellEmpty(map, next) || next == start) {
            float dist = Distance(goal, next);
            // Equal distances are accepted as well, so several cells can be gathered; cells added
            // earlier at a greater distance stay in the list.
            if (dist <= minDist) {
                minDist = dist;
                minCount = count;
                if (inOpenCells.insert(next).second) openCells.push_back(next);
            }
        }
        // Until a candidate turns up, `minCount` is INT_MAX and only the bounds stop the flood;
        // after that, cells more steps away than the latest candidate are not queued.
        return count <= minCount && map.cellBounds().Contains(next);
    };
    Cells order;
    BreadthFirstSearch(goal, kFour, nullptr, isConnected, &order);
    return openCells;
}

// Among equally near cells the first in the list wins. With an empty list the goal comes back
// unchanged, and FindPath then finds no way to it.
inline Vec3Int ClosestCell(const Cells& openCells, Vec3Int start, Vec3Int goal) {
    Vec3Int best = goal;
    float minDist = std::numeric_limits<float>::infinity();
    for (Vec3Int c : openCells) {
        float d = Distance(c, start);
        if (d < minDist) {
            minDist = d;
            best = c;
        }
    }
    return best;
}

inline std::optional<Cells> FindPathClosest(const Toolbox::ITilemap& map, Vec3Int start, Vec3Int goal,
                                            int maxLimitCount, bool limit, int* removals = nullptr) {
    // A goal equal to the start is left alone even on a wall, and gives the path of that one cell.
    if (!IsCellEmpty(map, goal) && goal != start)
        goal = ClosestCell(OpenCells(map, start, goal), start, goal);
    return FindPath(map, start, goal, maxLimitCount, limit, removals);
}

inline std::optional<std::vector<Vec3>> FindPathClosest(const Toolbox::ITilemap& map, Vec3 start, Vec3 goal,
                                                        int maxLimitCount, bool limit) {
    // Both positions are reduced to their cells, so the path runs through cell centres and not
    // through the exact start and goal.
    auto cells = FindPathClosest(map, map.WorldToCell(start), map.WorldToCell(goal), maxLimitCount, limit);
    if (!cells || cells->empty()) return std::nullopt;
    std::vector<Vec3> out;
    for (Vec3Int c : *cells)
        out.push_back(map.GetCellCenterWorld(c));
    return out;
}

/// Never ends on a map without a reachable free cell: callers make sure there is one.
inline std::optional<Vec3Int> ClosestEmptyCell(const Toolbox::ITilemap& map, Vec3Int start,
                                               const Cells& directions) {
    // Every step counts as connected, so the flood crosses walls and the outside of the map, and a
    // start outside the bounds can find its way in.
    return BreadthFirstSearch(
        start, directions, [&](Vec3Int c) { return IsCellEmpty(map, c); },
        [](Vec3Int, Vec3Int) { return true; });
}

} // namespace literal

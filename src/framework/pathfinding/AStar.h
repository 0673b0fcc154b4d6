// A* paths across a wall tilemap. A path is the start cell, every cell where the direction of travel
// changes, and the goal cell; the world forms give their centres. Callers that walk to an exact goal
// append it after the last centre.
//
// The searches keep no closed set (a cell may be taken out and expanded more than once), test for the
// goal when a cell is taken out, and break ties between equal priorities in favour of the entry put in
// first. With `limit` set, a search that would take more than `maxLimitCount` cells out of its open
// list gives up with none; with `limit` clear, `maxLimitCount` has no effect. No path is none, never an
// empty list; nothing is logged.
#pragma once

#include "framework/pathfinding/IGraph.h"
#include "framework/pathfinding/ITilemap.h"
#include "framework/pathfinding/LinePath.h"
#include "framework/pathfinding/PriorityQueue.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Toolbox {

struct AStar {
    using CellPath = std::vector<engine::Vec3Int>;
    using WorldPath = std::vector<engine::Vec3>;
    using HeuristicFn = std::function<float(engine::Vec3Int cell, engine::Vec3Int goal)>;
    // The caller-held containers of the long forms. They are accepted and neither read nor filled:
    // every search makes its own.
    using OpenList = PriorityQueue<engine::Vec3Int>;
    using CameFrom = std::unordered_map<engine::Vec3Int, engine::Vec3Int>;
    using CostSoFar = std::unordered_map<engine::Vec3Int, float>;

    /// The path between the cells under two world positions, as cell centres. A goal cell that is
    /// blocked (or outside the bounds) and is not the start cell is first moved to the nearby free cell
    /// nearest the start (OpenCells, ClosestCell).
    static std::optional<WorldPath> FindPathClosest(const ITilemap& map, engine::Vec3 start,
                                                    engine::Vec3 goal, int maxLimitCount, bool limit);
    static std::optional<CellPath> FindPathClosest(const ITilemap& map, engine::Vec3Int start,
                                                   engine::Vec3Int goal, int maxLimitCount, bool limit);

    /// A* over any graph, from `start` to `goal`, with `heuristic` as the estimate to the goal.
    static std::optional<CellPath> FindPath(const IGraph& graph, engine::Vec3Int start, engine::Vec3Int goal,
                                            const HeuristicFn& heuristic, int maxLimitCount, bool limit);
    /// As FindPathClosest, without moving the goal.
    static std::optional<WorldPath> FindPath(const ITilemap& map, engine::Vec3 start, engine::Vec3 goal,
                                             int maxLimitCount, bool limit);
    static std::optional<CellPath> FindPath(const ITilemap& map, engine::Vec3Int start, engine::Vec3Int goal,
                                            int maxLimitCount, bool limit);

    /// The world forms of FindPath and FindPathClosest, as a LinePath.
    static std::optional<LinePath> FindLinePath(const ITilemap& map, engine::Vec3 start, engine::Vec3 goal,
                                                int maxLimitCount, bool limit);
    static std::optional<LinePath> FindLinePathClosest(const ITilemap& map, engine::Vec3 start,
                                                       engine::Vec3 goal, int maxLimitCount, bool limit);
    /// A list of world positions as a LinePath; none stays none.
    static std::optional<LinePath> ToLinePath(const std::optional<WorldPath>& path);

    /// Candidate cells for a blocked goal, in the order collected: a four-direction flood from the goal
    /// through walls and free cells alike, never outside the cell bounds, collecting free cells (and the
    /// start) no farther from the goal than any collected before, and spreading no deeper than the
    /// latest collected cell.
    static std::vector<engine::Vec3Int> OpenCells(const ITilemap& map, engine::Vec3Int start,
                                                  engine::Vec3Int goal);
    /// The candidate nearest the start (the earliest on a tie); the goal itself when there is none.
    static engine::Vec3Int ClosestCell(const std::vector<engine::Vec3Int>& openCells, engine::Vec3Int start,
                                       engine::Vec3Int goal);
    /// Path compression, called before each cell is appended: drops the last cell of `path` when the
    /// step into it and the step out of it to `next` go the same way.
    static void RemoveDuplicates(CellPath& path, engine::Vec3Int next);

    // The long forms: as above, with the caller's containers, which are not used.
    static std::optional<WorldPath> FindPathClosest(const ITilemap& map, engine::Vec3 start,
                                                    engine::Vec3 goal, OpenList& open, CameFrom& cameFrom,
                                                    CostSoFar& costSoFar, int maxLimitCount, bool limit);
    static std::optional<CellPath> FindPathClosest(const ITilemap& map, engine::Vec3Int start,
                                                   engine::Vec3Int goal, OpenList& open, CameFrom& cameFrom,
                                                   CostSoFar& costSoFar, int maxLimitCount, bool limit);
    static std::optional<CellPath> FindPath(const IGraph& graph, engine::Vec3Int start, engine::Vec3Int goal,
                                            const HeuristicFn& heuristic, OpenList& open, CameFrom& cameFrom,
                                            CostSoFar& costSoFar, int maxLimitCount, bool limit);
    static std::optional<WorldPath> FindPath(const ITilemap& map, engine::Vec3 start, engine::Vec3 goal,
                                             OpenList& open, CameFrom& cameFrom, CostSoFar& costSoFar,
                                             int maxLimitCount, bool limit);
    static std::optional<CellPath> FindPath(const ITilemap& map, engine::Vec3Int start, engine::Vec3Int goal,
                                            OpenList& open, CameFrom& cameFrom, CostSoFar& costSoFar,
                                            int maxLimitCount, bool limit);
    static std::optional<LinePath> FindLinePath(const ITilemap& map, engine::Vec3 start, engine::Vec3 goal,
                                                OpenList& open, CameFrom& cameFrom, CostSoFar& costSoFar,
                                                int maxLimitCount, bool limit);
    static std::optional<LinePath> FindLinePathClosest(const ITilemap& map, engine::Vec3 start,
                                                       engine::Vec3 goal, OpenList& open, CameFrom& cameFrom,
                                                       CostSoFar& costSoFar, int maxLimitCount, bool limit);
};

} // namespace Toolbox

// Breadth-first searches over cells: the general search and traversal that goal relocation builds on,
// and the nearest free cell to a position.
//
// The general forms mark a cell visited when it is taken out of the queue, not when it is queued: a
// cell can be queued, taken out, tested and expanded more than once, and `isConnected` is asked for
// every direction of every cell taken out, visited or not. Callers with side effects in their tests
// (goal relocation) rely on exactly that.
#pragma once

#include "framework/pathfinding/ITilemap.h"
#include "framework/pathfinding/Utils.h"

#include <functional>
#include <optional>
#include <vector>

namespace Toolbox {

struct TilemapBreadthFirst {
    using IsGoal = std::function<bool(engine::Vec3Int cell)>;
    using IsConnected = std::function<bool(engine::Vec3Int current, engine::Vec3Int next)>;

    /// The first cell taken out that satisfies `isGoal`, or none once the queue runs dry.
    static std::optional<engine::Vec3Int> BreadthFirstSearch(engine::Vec3Int start, Directions directions,
                                                             const IsGoal& isGoal,
                                                             const IsConnected& isConnected);
    static std::optional<engine::Vec3Int> BreadthFirstSearch(engine::Vec3Int start, const IsGoal& isGoal,
                                                             const IsConnected& isConnected);
    /// As above; the tilemap is not used.
    static std::optional<engine::Vec3Int> BreadthFirstSearch(const ITilemap& map, engine::Vec3Int start,
                                                             Directions directions, const IsGoal& isGoal,
                                                             const IsConnected& isConnected);
    static std::optional<engine::Vec3Int> BreadthFirstSearch(const ITilemap& map, engine::Vec3Int start,
                                                             const IsGoal& isGoal,
                                                             const IsConnected& isConnected);
    /// From the cell under a world position; the found cell's centre.
    static std::optional<engine::Vec3> BreadthFirstSearch(const ITilemap& map, engine::Vec3 position,
                                                          Directions directions, const IsGoal& isGoal,
                                                          const IsConnected& isConnected);
    static std::optional<engine::Vec3> BreadthFirstSearch(const ITilemap& map, engine::Vec3 position,
                                                          const IsGoal& isGoal,
                                                          const IsConnected& isConnected);

    /// Every cell reached, in the order each was first taken out (the start first).
    static std::vector<engine::Vec3Int> BreadthFirstTraversal(engine::Vec3Int start, Directions directions,
                                                              const IsConnected& isConnected);
    static std::vector<engine::Vec3Int> BreadthFirstTraversal(engine::Vec3Int start,
                                                              const IsConnected& isConnected);
    /// As above; the tilemap is not used.
    static std::vector<engine::Vec3Int> BreadthFirstTraversal(const ITilemap& map, engine::Vec3Int start,
                                                              Directions directions,
                                                              const IsConnected& isConnected);
    static std::vector<engine::Vec3Int> BreadthFirstTraversal(const ITilemap& map, engine::Vec3Int start,
                                                              const IsConnected& isConnected);
    /// From the cell under a world position; the centres of the cells reached.
    static std::vector<engine::Vec3> BreadthFirstTraversal(const ITilemap& map, engine::Vec3 position,
                                                           Directions directions,
                                                           const IsConnected& isConnected);
    static std::vector<engine::Vec3> BreadthFirstTraversal(const ITilemap& map, engine::Vec3 position,
                                                           const IsConnected& isConnected);

    /// The centre of the free cell nearest (in steps of `directions`) to the cell under `position`:
    /// the first free cell a breadth-first search with every step connected takes out. None when the
    /// map has no free cell the search can reach; the search then ends once its frontier has left the
    /// cell bounds (exact for step tables of unit steps, as the game's are).
    static std::optional<engine::Vec3> ClosestEmptyCell(const ITilemap& map, engine::Vec3 position,
                                                        Directions directions = Utils::FourDirections);
};

} // namespace Toolbox

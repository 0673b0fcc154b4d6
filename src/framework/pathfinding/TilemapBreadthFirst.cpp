// Breadth-first searches over cells.
#include "framework/pathfinding/TilemapBreadthFirst.h"

#include "framework/pathfinding/CellMap.h"
#include "framework/pathfinding/TilemapExtensions.h"

#include <algorithm>
#include <deque>

namespace Toolbox {

using engine::Vec3;
using engine::Vec3Int;

namespace {

// The one loop behind every general form; `isGoal` may be null (traversal). `visitedOut`, when given,
// receives each cell the first time it is taken out.
std::optional<Vec3Int> Flood(Vec3Int start, Directions directions, const TilemapBreadthFirst::IsGoal* isGoal,
                             const TilemapBreadthFirst::IsConnected& isConnected,
                             std::vector<Vec3Int>* visitedOut) {
    // Cells are marked only when taken out, so one cell can wait here more than once. From (0,0,0)
    // with four directions and open ground, (1,0,0) queues (1,-1,0), and (0,-1,0) queues it again
    // because it is still unvisited.
    std::deque<Vec3Int> queue{start};
    CellMap<bool> visited;
    while (!queue.empty()) {
        Vec3Int cell = queue.front();
        queue.pop_front();
        // The goal test comes before the expansion, so the start itself can be the answer and a
        // goal cell never has its neighbours asked about. Without a goal the loop ends only when
        // the queue runs dry, so `isConnected` has to limit the cells that can be reached.
        if (isGoal && (*isGoal)(cell)) return cell;
        for (Vec3Int d : directions) {
            Vec3Int next = cell + d;
            // The order of the two tests matters: `isConnected` stands first so that it is called
            // for visited neighbours too. Swapping them would drop calls that have side effects.
            if (isConnected(cell, next) && !visited.Contains(next)) queue.push_back(next);
        }
        // Insert reports true only for a cell's first marking. A cell taken out again is therefore
        // expanded again but listed once.
        if (visited.Insert(cell).second && visitedOut) visitedOut->push_back(cell);
    }
    return std::nullopt;
}

// Keeps the order of the cells, and an empty list gives an empty vector, unlike
// TilemapExtensions::GetCellCenterWorld, which gives none for it.
std::vector<Vec3> Centres(const ITilemap& map, const std::vector<Vec3Int>& cells) {
    std::vector<Vec3> out;
    out.reserve(cells.size());
    for (Vec3Int c : cells)
        out.push_back(map.GetCellCenterWorld(c));
    return out;
}

} // namespace

std::optional<Vec3Int> TilemapBreadthFirst::BreadthFirstSearch(Vec3Int start, Directions directions,
                                                               const IsGoal& isGoal,
                                                               const IsConnected& isConnected) {
    // The goal goes in by address, so Flood always tests it here; an empty function object would
    // throw on the first cell.
    return Flood(start, directions, &isGoal, isConnected, nullptr);
}

std::optional<Vec3Int> TilemapBreadthFirst::BreadthFirstSearch(Vec3Int start, const IsGoal& isGoal,
                                                               const IsConnected& isConnected) {
    return BreadthFirstSearch(start, Utils::FourDirections, isGoal, isConnected);
}

std::optional<Vec3Int> TilemapBreadthFirst::BreadthFirstSearch(const ITilemap&, Vec3Int start,
                                                               Directions directions, const IsGoal& isGoal,
                                                               const IsConnected& isConnected) {
    return BreadthFirstSearch(start, directions, isGoal, isConnected);
}

std::optional<Vec3Int> TilemapBreadthFirst::BreadthFirstSearch(const ITilemap&, Vec3Int start,
                                                               const IsGoal& isGoal,
                                                               const IsConnected& isConnected) {
    return BreadthFirstSearch(start, Utils::FourDirections, isGoal, isConnected);
}

// Converts to a cell, searches in cells and converts back. The result is a cell centre even when
// the start cell is itself the goal, so it can differ from `position`.
std::optional<Vec3> TilemapBreadthFirst::BreadthFirstSearch(const ITilemap& map, Vec3 position,
                                                            Directions directions, const IsGoal& isGoal,
                                                            const IsConnected& isConnected) {
    auto found = BreadthFirstSearch(map.WorldToCell(position), directions, isGoal, isConnected);
    if (!found) return std::nullopt;
    return map.GetCellCenterWorld(*found);
}

std::optional<Vec3> TilemapBreadthFirst::BreadthFirstSearch(const ITilemap& map, Vec3 position,
                                                            const IsGoal& isGoal,
                                                            const IsConnected& isConnected) {
    return BreadthFirstSearch(map, position, Utils::FourDirections, isGoal, isConnected);
}

// Flood's own result is dropped because it is none whenever there is no goal; the answer is
// gathered through `visited`. The start is in the list even if `isConnected` refuses every step.
std::vector<Vec3Int> TilemapBreadthFirst::BreadthFirstTraversal(Vec3Int start, Directions directions,
                                                                const IsConnected& isConnected) {
    std::vector<Vec3Int> visited;
    Flood(start, directions, nullptr, isConnected, &visited);
    return visited;
}

std::vector<Vec3Int> TilemapBreadthFirst::BreadthFirstTraversal(Vec3Int start,
                                                                const IsConnected& isConnected) {
    return BreadthFirstTraversal(start, Utils::FourDirections, isConnected);
}

std::vector<Vec3Int> TilemapBreadthFirst::BreadthFirstTraversal(const ITilemap&, Vec3Int start,
                                                                Directions directions,
                                                                const IsConnected& isConnected) {
    return BreadthFirstTraversal(start, directions, isConnected);
}

std::vector<Vec3Int> TilemapBreadthFirst::BreadthFirstTraversal(const ITilemap&, Vec3Int start,
                                                                const IsConnected& isConnected) {
    return BreadthFirstTraversal(start, Utils::FourDirections, isConnected);
}

std::vector<Vec3> TilemapBreadthFirst::BreadthFirstTraversal(const ITilemap& map, Vec3 position,
                                                             Directions directions,
                                                             const IsConnected& isConnected) {
    return Centres(map, BreadthFirstTraversal(map.WorldToCell(position), directions, isConnected));
}

std::vector<Vec3> TilemapBreadthFirst::BreadthFirstTraversal(const ITilemap& map, Vec3 position,
                                                             const IsConnected& isConnected) {
    return BreadthFirstTraversal(map, position, Utils::FourDirections, isConnected);
}

std::optional<Vec3> TilemapBreadthFirst::ClosestEmptyCell(const ITilemap& map, Vec3 position,
                                                          Directions directions) {
    const Vec3Int start = map.WorldToCell(position);
    const engine::BoundsInt bounds = map.cellBounds();
    const Vec3Int size = bounds.size();
    // A box without extent on any one axis holds no cell, so there is nothing to find. A flat map
    // still needs a z size of at least 1.
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) return std::nullopt;

    // With every step connected and a goal test that only reads the map, queueing each cell once
    // takes cells out in the same order as the general search, which may queue a cell many times
    // over. The flood goes layer by layer (one step further from the start each time); the box around
    // the bounds and the start holds every distance from 0 up to its farthest cell, so the first layer
    // with no cell in that box is past every cell of the bounds: no free cell is left to find.
    const engine::BoundsInt reach{
        {std::min(bounds.min.x, start.x), std::min(bounds.min.y, start.y), std::min(bounds.min.z, start.z)},
        {std::max(bounds.max.x, start.x + 1), std::max(bounds.max.y, start.y + 1),
         std::max(bounds.max.z, start.z + 1)}};

    // Example: bounds from (0,0,0) to (10,10,1), maximum excluded, and a start at (-3,4,0). The
    // reach then covers x from -3 to 9, so the layers before distance 3 keep the search going
    // although none of their cells is in bounds. The farthest cell, (9,9,0), is 17 straight steps
    // away, and layer 18 ends the search.
    std::vector<Vec3Int> layer{start}, nextLayer;
    CellMap<bool> seen;
    // The start is marked before the loop, so that a step back from a neighbour cannot put it into
    // a later layer.
    seen[start] = true;
    while (!layer.empty()) {
        // Every step counts as connected, so on a map without a free cell the layers would grow
        // without end if this test did not stop them.
        if (std::none_of(layer.begin(), layer.end(), [&](Vec3Int c) { return reach.Contains(c); })) break;
        // The whole layer is tested before any of it is expanded, in the order its cells were
        // found. Among equally near cells the step table decides: with the default table, a
        // blocked start and four free neighbours, the right one wins.
        for (Vec3Int cell : layer)
            if (TilemapExtensions::IsCellEmpty(map, cell)) return map.GetCellCenterWorld(cell);
        // After the swap this vector still holds the layer before the current one, so it has to be
        // emptied before it is filled.
        nextLayer.clear();
        // Marking on insertion puts each cell into one layer only, the one of its shortest
        // distance in steps.
        for (Vec3Int cell : layer)
            for (Vec3Int d : directions)
                if (seen.Insert(cell + d).second) nextLayer.push_back(cell + d);
        layer.swap(nextLayer);
    }
    return std::nullopt;
}

} // namespace Toolbox

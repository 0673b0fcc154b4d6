// Cell tests and conversions over a wall tilemap that the searches rest on. A free cell lies inside
// the cell bounds and holds no tile; every cell outside the bounds counts as blocked.
#pragma once

#include "framework/pathfinding/ITilemap.h"

#include <optional>
#include <vector>

namespace Toolbox {

struct TilemapExtensions {
    static bool IsCellEmpty(const ITilemap& map, engine::Vec3Int cell);
    static bool IsCellEmpty(const ITilemap& map, engine::Vec3 position);
    static bool IsInBounds(const ITilemap& map, engine::Vec3Int cell);
    static bool IsInBounds(const ITilemap& map, engine::Vec3 position);

    /// The centres of the cells, in the same order; none for none or an empty list.
    static std::optional<std::vector<engine::Vec3>>
    GetCellCenterWorld(const ITilemap& map, const std::optional<std::vector<engine::Vec3Int>>& cells);

    /// The tile at the cell under a world position; 0 when there is none.
    static TileId GetTile(const ITilemap& map, engine::Vec3 position);

    /// Gives `map` the cell range (origin and size) of `other`.
    static void CopyBounds(ITilemap& map, const ITilemap& other);
};

} // namespace Toolbox

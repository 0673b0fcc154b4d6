// Cell tests and conversions over a wall tilemap.
#include "framework/pathfinding/TilemapExtensions.h"

namespace Toolbox {

// The bounds are tested first, so HasTile is asked only about cells inside them, and a cell
// outside is never free, even though it may hold no tile.
bool TilemapExtensions::IsCellEmpty(const ITilemap& map, engine::Vec3Int cell) {
    return IsInBounds(map, cell) && !map.HasTile(cell);
}

bool TilemapExtensions::IsCellEmpty(const ITilemap& map, engine::Vec3 position) {
    return IsCellEmpty(map, map.WorldToCell(position));
}

bool TilemapExtensions::IsInBounds(const ITilemap& map, engine::Vec3Int cell) {
    return map.cellBounds().Contains(cell);
}

bool TilemapExtensions::IsInBounds(const ITilemap& map, engine::Vec3 position) {
    return IsInBounds(map, map.WorldToCell(position));
}

std::optional<std::vector<engine::Vec3>>
TilemapExtensions::GetCellCenterWorld(const ITilemap& map,
                                      const std::optional<std::vector<engine::Vec3Int>>& cells) {
    // A missing list and an empty one give the same answer, so a result that is present always
    // holds at least one centre.
    if (!cells || cells->empty()) return std::nullopt;
    std::vector<engine::Vec3> centres;
    centres.reserve(cells->size());
    for (engine::Vec3Int c : *cells)
        centres.push_back(map.GetCellCenterWorld(c));
    return centres;
}

TileId TilemapExtensions::GetTile(const ITilemap& map, engine::Vec3 position) {
    return map.GetTile(map.WorldToCell(position));
}

// Only the cell range is passed on; no tiles are copied here.
void TilemapExtensions::CopyBounds(ITilemap& map, const ITilemap& other) {
    map.SetCellBounds(other.cellBounds());
}

} // namespace Toolbox

// The few tilemap operations that path finding reads: cell bounds, tiles, and the conversions between
// world positions and cells. Painted tiles are walls; a map scene's wall layers provide this.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace Toolbox {

/// A tile as the map stores it (a map file's tile id); 0 is "no tile".
using TileId = std::uint32_t;

class ITilemap {
public:
    virtual ~ITilemap() = default;

    /// The rectangular range of cells the map covers: min inclusive, max exclusive on every axis.
    virtual engine::BoundsInt cellBounds() const = 0;
    /// The tile painted at a cell, or 0 (also for any cell outside the bounds).
    virtual TileId GetTile(engine::Vec3Int cell) const = 0;
    /// The cell that contains a world position.
    virtual engine::Vec3Int WorldToCell(engine::Vec3 position) const = 0;
    /// The world position of a cell's centre.
    virtual engine::Vec3 GetCellCenterWorld(engine::Vec3Int cell) const = 0;
    /// Gives the map a new cell range; tiles outside it are dropped, the others keep their cells.
    virtual void SetCellBounds(engine::BoundsInt bounds) = 0;

    /// Reads `count` cells of a row at once: out[i] = GetTile(first + (i, 0, 0)). The searches read the
    /// map this way; a map that stores rows can answer faster than cell by cell.
    virtual void GetTileRow(engine::Vec3Int first, int count, TileId* out) const {
        for (int i = 0; i < count; ++i)
            out[i] = GetTile({first.x + i, first.y, first.z});
    }

    bool HasTile(engine::Vec3Int cell) const { return GetTile(cell) != 0; }
};

} // namespace Toolbox

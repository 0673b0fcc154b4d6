// Grid: the cell layout that the tilemaps below it share (cell size in world units, 0.9 for our maps),
// with the conversions between world positions and cells, and a per-cell property store.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/world/tilemap/CellProperties.h"

namespace engine {

class Grid : public Component {
public:
    /// World units per cell on x and y of the grid's own space; our maps use 0.9.
    static constexpr float kDefaultCellSize = 0.9f;
    Vec3 cellSize{kDefaultCellSize, kDefaultCellSize, 0};

    /// The cell that contains a world position (z is always 0).
    Vec3Int WorldToCell(Vec3 world) const;
    /// The world position of a cell's lower-left corner, and of its centre.
    Vec3 CellToWorld(Vec3Int cell) const;
    Vec3 GetCellCenterWorld(Vec3Int cell) const;

    /// Named values per cell, kept in memory.
    CellProperties& cellProperties() { return cellProperties_; }
    const CellProperties& cellProperties() const { return cellProperties_; }

    static const FieldTable<Grid>& Fields();

    /// Shared by Grid and Tilemap: cell maths in the space of `space` (a transform) with `size`.
    static Vec3Int LocalToCell(Vec3 local, Vec3 size);
    static Vec3 CellToLocal(Vec3Int cell, Vec3 size);

private:
    CellProperties cellProperties_;
};

} // namespace engine

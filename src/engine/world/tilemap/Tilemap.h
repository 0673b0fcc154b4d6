// Tilemap: painted tiles on the cells of the Grid above it. A map's wall layers are tilemaps whose
// painted cells are walls; path finding reads the bounds, the tiles and the cell conversions.
// Tiles are stored densely over the cell bounds, so tile tests are a bounds check and an index.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/world/tilemap/CellProperties.h"
#include "engine/world/tilemap/TilePalette.h"

#include <memory>
#include <vector>

namespace engine {

class Grid;

class Tilemap : public Component {
public:
    /// Drawn or not (a path-finding layer is not); logic ignores it.
    bool visible = true;

    /// The cells the tilemap covers: min inclusive, max exclusive on every axis. Empty at first;
    /// SetTile outside it grows it to take the cell in.
    BoundsInt cellBounds() const { return bounds_; }
    Vec3Int origin() const { return bounds_.min; }
    Vec3Int size() const { return bounds_.size(); }
    /// Gives the tilemap a new cell range; tiles outside it are dropped, the others keep their cells.
    void SetCellBounds(BoundsInt bounds);
    /// Shrinks the bounds to the painted tiles (empty bounds when there are none).
    void CompressBounds();

    /// The tile at a cell, 0 when the cell is empty or outside the bounds.
    TileId GetTile(Vec3Int cell) const {
        if (!bounds_.Contains(cell)) return 0;
        return tiles_[Index(cell)];
    }
    bool HasTile(Vec3Int cell) const { return GetTile(cell) != 0; }
    /// Paints `tile` at `cell` (0 erases). Painting outside the bounds grows them.
    void SetTile(Vec3Int cell, TileId tile);
    void ClearAllTiles();
    /// The tiles inside `area`, x fastest, then y, then z; cells outside the bounds give 0.
    std::vector<TileId> GetTilesBlock(BoundsInt area) const;
    /// Number of painted cells.
    int tileCount() const;

    /// Cell size of the Grid above (the default 0.9 when there is none).
    Vec3 cellSize() const;
    /// The cell that contains a world position (z is always 0).
    Vec3Int WorldToCell(Vec3 world) const;
    /// The world position of a cell's lower-left corner, and of its centre.
    Vec3 CellToWorld(Vec3Int cell) const;
    Vec3 GetCellCenterWorld(Vec3Int cell) const;
    /// The cell bounds in the tilemap's own space (world units).
    Rect localBounds() const;

    /// What the tile ids mean (set by the map loader; may be null).
    const TilePalette* palette() const { return palette_.get(); }
    void SetPalette(std::shared_ptr<const TilePalette> palette) { palette_ = std::move(palette); }

    /// Named values per cell, kept in memory.
    void SetCellProperty(Vec3Int cell, std::string name, CellValue value) {
        properties_.Set(cell, std::move(name), std::move(value));
    }
    template <class T> T GetCellProperty(Vec3Int cell, std::string_view name, T fallback) const {
        return properties_.Get<T>(cell, name, std::move(fallback));
    }
    bool HasCellProperty(Vec3Int cell, std::string_view name) const { return properties_.Has(cell, name); }
    bool EraseCellProperty(Vec3Int cell, std::string_view name) { return properties_.Erase(cell, name); }
    CellProperties& cellProperties() { return properties_; }

    static const FieldTable<Tilemap>& Fields();

private:
    size_t Index(Vec3Int c) const {
        Vec3Int s = bounds_.size();
        return size_t(c.x - bounds_.min.x) +
               size_t(s.x) * (size_t(c.y - bounds_.min.y) + size_t(s.y) * size_t(c.z - bounds_.min.z));
    }

    BoundsInt bounds_;
    std::vector<TileId> tiles_;
    std::shared_ptr<const TilePalette> palette_;
    CellProperties properties_;
};

} // namespace engine

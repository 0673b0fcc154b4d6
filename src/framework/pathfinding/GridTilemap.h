// An in-memory tilemap on a square grid: the stand-in map of tests, benchmarks and tools, built from a
// few lines of ASCII art ('#' a wall, anything else free).
#pragma once

#include "framework/pathfinding/ITilemap.h"

#include <string_view>
#include <vector>

namespace Toolbox {

class GridTilemap : public ITilemap {
public:
    /// An empty map over `bounds`; cell (0,0,0) has its lower-left corner at `origin`, each cell is
    /// `cellSize` wide and high, and cell z is the floor of world z.
    explicit GridTilemap(engine::BoundsInt bounds, float cellSize = 1.f, engine::Vec3 origin = {});

    /// A map from text rows, the first row on top (highest y). Characters in `wallChars` hold tile 1;
    /// rows may differ in length (missing cells are free). The lower-left character is cell `minCell`.
    static GridTilemap FromAscii(std::string_view rows, std::string_view wallChars = "#",
                                 engine::Vec3Int minCell = {}, float cellSize = 1.f);

    /// Paints (or with 0 clears) a cell; cells outside the bounds are left alone.
    void SetTile(engine::Vec3Int cell, TileId tile);

    engine::BoundsInt cellBounds() const override { return bounds_; }
    TileId GetTile(engine::Vec3Int cell) const override;
    void GetTileRow(engine::Vec3Int first, int count, TileId* out) const override;
    engine::Vec3Int WorldToCell(engine::Vec3 position) const override;
    engine::Vec3 GetCellCenterWorld(engine::Vec3Int cell) const override;
    void SetCellBounds(engine::BoundsInt bounds) override;

private:
    int IndexOf(engine::Vec3Int cell) const;

    engine::BoundsInt bounds_;
    float cellSize_;
    engine::Vec3 origin_;
    std::vector<TileId> tiles_;
};

} // namespace Toolbox

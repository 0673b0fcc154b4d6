// In-memory grid tilemap: dense tile storage over the cell bounds.
#include "framework/pathfinding/GridTilemap.h"

#include <algorithm>
#include <cmath>

namespace Toolbox {

namespace {
// Stores one tile per cell in a flat vector, x running fastest, then y, then z. IndexOf turns a
// cell into its slot, or -1 outside the bounds, and tile access relies on it: reads outside give 0
// and writes there are dropped. Reading a text picture and resizing both fill a fresh map through
// SetTile. Bounds with an empty or negative axis hold no tiles.
int CellCount(engine::BoundsInt b) {
    engine::Vec3Int s = b.size();
    return s.x > 0 && s.y > 0 && s.z > 0 ? s.x * s.y * s.z : 0;
}
} // namespace

GridTilemap::GridTilemap(engine::BoundsInt bounds, float cellSize, engine::Vec3 origin)
    : bounds_(bounds), cellSize_(cellSize), origin_(origin), tiles_(CellCount(bounds), 0) {}

GridTilemap GridTilemap::FromAscii(std::string_view rows, std::string_view wallChars, engine::Vec3Int minCell,
                                   float cellSize) {
    std::vector<std::string_view> lines;
    while (!rows.empty()) {
        size_t end = rows.find('\n');
        std::string_view line = rows.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        rows = end == std::string_view::npos ? std::string_view{} : rows.substr(end + 1);
    }
    // Blank lines around the picture are layout in the source, not rows of the map.
    while (!lines.empty() && lines.front().find_first_not_of(" \t") == std::string_view::npos)
        lines.erase(lines.begin());
    while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string_view::npos)
        lines.pop_back();

    int width = 0;
    for (auto l : lines)
        width = std::max(width, int(l.size()));
    int height = int(lines.size());
    GridTilemap map({minCell, minCell + engine::Vec3Int{width, height, 1}}, cellSize);
    // The top line of the text gets the highest y: with three rows, row 0 lands at offset 2 and
    // row 2 at offset 0. Cells past the end of a short line stay 0.
    for (int r = 0; r < height; ++r)
        for (int x = 0; x < int(lines[r].size()); ++x)
            if (wallChars.find(lines[r][x]) != std::string_view::npos)
                map.SetTile(minCell + engine::Vec3Int{x, height - 1 - r, 0}, 1);
    return map;
}

int GridTilemap::IndexOf(engine::Vec3Int cell) const {
    // One unsigned comparison per axis also rejects cells below the minimum.
    engine::Vec3Int s = bounds_.size(), d = cell - bounds_.min;
    if (unsigned(d.x) >= unsigned(s.x) || unsigned(d.y) >= unsigned(s.y) || unsigned(d.z) >= unsigned(s.z))
        return -1;
    // In bounds 4 wide and 3 high, the offset (2,1,0) gives (0 * 3 + 1) * 4 + 2 = 6.
    return (d.z * s.y + d.y) * s.x + d.x;
}

void GridTilemap::SetTile(engine::Vec3Int cell, TileId tile) {
    int i = IndexOf(cell);
    if (i >= 0) tiles_[i] = tile;
}

TileId GridTilemap::GetTile(engine::Vec3Int cell) const {
    int i = IndexOf(cell);
    return i >= 0 ? tiles_[i] : 0;
}

void GridTilemap::GetTileRow(engine::Vec3Int first, int count, TileId* out) const {
    for (int i = 0; i < count;) {
        int at = IndexOf({first.x + i, first.y, first.z});
        if (at < 0) {
            out[i++] = 0;
            continue;
        }
        // The rest of the row inside the bounds, in one run.
        int run = std::min(count - i, bounds_.max.x - (first.x + i));
        // With 5 cells still to read from x = 7 and bounds ending before 10, the run is 3; the
        // other 2 are then filled with 0 one by one.
        std::copy_n(tiles_.begin() + at, run, out + i);
        i += run;
    }
}

engine::Vec3Int GridTilemap::WorldToCell(engine::Vec3 p) const {
    // Rounds down rather than towards zero, so half a cell left of the origin is cell -1 and not
    // 0. The z axis isn't scaled by the cell size.
    return {int(std::floor((p.x - origin_.x) / cellSize_)), int(std::floor((p.y - origin_.y) / cellSize_)),
            int(std::floor(p.z - origin_.z))};
}

engine::Vec3 GridTilemap::GetCellCenterWorld(engine::Vec3Int c) const {
    return {origin_.x + (float(c.x) + 0.5f) * cellSize_, origin_.y + (float(c.y) + 0.5f) * cellSize_,
            origin_.z + float(c.z)};
}

void GridTilemap::SetCellBounds(engine::BoundsInt bounds) {
    GridTilemap resized(bounds, cellSize_, origin_);
    for (int z = bounds.min.z; z < bounds.max.z; ++z)
        for (int y = bounds.min.y; y < bounds.max.y; ++y)
            for (int x = bounds.min.x; x < bounds.max.x; ++x)
                resized.SetTile({x, y, z}, GetTile({x, y, z}));
    // Replaced only after the copy, because GetTile finds the old tiles through the old bounds.
    // Tiles outside the new bounds are lost.
    bounds_ = bounds;
    tiles_ = std::move(resized.tiles_);
}

} // namespace Toolbox

// Tilemap storage and cell conversions.
#include "engine/world/tilemap/Tilemap.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/world/tilemap/Grid.h"

#include <algorithm>

namespace engine {

// Stores a tile layer as one dense array covering the cell bounds, x running fastest, then y, then
// z. The array's length must match the volume of the bounds, so both are replaced together in
// SetCellBounds, which SetTile and CompressBounds use to grow and shrink. Cell conversions use the
// tilemap's own transform with the cell size of a Grid above it.
KM_REGISTER_COMPONENT(Tilemap);
KM_REGISTER_FIELDS(Tilemap);

const FieldTable<Tilemap>& Tilemap::Fields() {
    static const auto t = FieldTable<Tilemap>().Add("visible", &Tilemap::visible);
    return t;
}

namespace {
bool IsEmpty(const BoundsInt& b) {
    Vec3Int s = b.size();
    return s.x <= 0 || s.y <= 0 || s.z <= 0;
}
} // namespace

void Tilemap::SetCellBounds(BoundsInt bounds) {
    if (IsEmpty(bounds)) bounds = BoundsInt{};
    // The new storage is allocated before any member changes, so a failed allocation leaves the
    // tilemap as it was.
    std::vector<TileId> tiles(
        IsEmpty(bounds) ? 0 : size_t(bounds.size().x) * bounds.size().y * bounds.size().z, 0);
    BoundsInt old = bounds_;
    std::vector<TileId> oldTiles = std::move(tiles_);
    bounds_ = bounds;
    tiles_ = std::move(tiles);
    if (oldTiles.empty()) return;
    Vec3Int os = old.size();
    for (int z = old.min.z; z < old.max.z; ++z)
        for (int y = old.min.y; y < old.max.y; ++y)
            for (int x = old.min.x; x < old.max.x; ++x) {
                // Read with the old box's origin and width, since Index already follows the new
                // bounds. In an old box 4 wide starting at (0, 0, 0), cell (1, 2, 0) is at 1 + 4 *
                // 2 = 9.
                TileId t =
                    oldTiles[size_t(x - old.min.x) +
                             size_t(os.x) * (size_t(y - old.min.y) + size_t(os.y) * size_t(z - old.min.z))];
                // Tiles outside the new bounds are dropped; those inside keep their cell
                // coordinates, though their place in the array may change.
                if (t && bounds_.Contains({x, y, z})) tiles_[Index({x, y, z})] = t;
            }
}

void Tilemap::CompressBounds() {
    BoundsInt used;
    bool any = false;
    for (int z = bounds_.min.z; z < bounds_.max.z; ++z)
        for (int y = bounds_.min.y; y < bounds_.max.y; ++y)
            for (int x = bounds_.min.x; x < bounds_.max.x; ++x) {
                if (!tiles_[Index({x, y, z})]) continue;
                if (!any) {
                    // The first tile found starts the box. Growing from a default box would pull
                    // the origin in even when no tile is near it.
                    used = {{x, y, z}, {x + 1, y + 1, z + 1}};
                    any = true;
                }
                used.min = {std::min(used.min.x, x), std::min(used.min.y, y), std::min(used.min.z, z)};
                // The upper corner is exclusive, hence the + 1: a single tile at x 3 spans 3 to 4.
                used.max = {std::max(used.max.x, x + 1), std::max(used.max.y, y + 1),
                            std::max(used.max.z, z + 1)};
            }
    SetCellBounds(any ? used : BoundsInt{});
}

void Tilemap::SetTile(Vec3Int cell, TileId tile) {
    if (!bounds_.Contains(cell)) {
        // Clearing a cell outside the bounds has nothing to remove and must not enlarge them.
        if (!tile) return;
        BoundsInt grown{cell, cell + Vec3Int{1, 1, 1}};
        // Bounds (0, 0, 0) to (4, 4, 1) with a tile set at (6, -1, 0) become (0, -1, 0) to (7, 4,
        // 1). Empty bounds are left out of the union, so the box starts at the cell itself.
        if (!IsEmpty(bounds_))
            grown = {{std::min(bounds_.min.x, cell.x), std::min(bounds_.min.y, cell.y),
                      std::min(bounds_.min.z, cell.z)},
                     {std::max(bounds_.max.x, cell.x + 1), std::max(bounds_.max.y, cell.y + 1),
                      std::max(bounds_.max.z, cell.z + 1)}};
        // Each growth copies the whole array, so set the bounds first when filling many cells.
        SetCellBounds(grown);
    }
    tiles_[Index(cell)] = tile;
}

void Tilemap::ClearAllTiles() {
    // The bounds and the storage keep their size; CompressBounds gives them up.
    std::fill(tiles_.begin(), tiles_.end(), 0);
}

// The result is in the storage's order, x first, so cell (x, y, z) of the area can be found by its
// distance from area.min.
std::vector<TileId> Tilemap::GetTilesBlock(BoundsInt area) const {
    std::vector<TileId> out;
    if (IsEmpty(area)) return out;
    out.reserve(size_t(area.size().x) * area.size().y * area.size().z);
    for (int z = area.min.z; z < area.max.z; ++z)
        for (int y = area.min.y; y < area.max.y; ++y)
            for (int x = area.min.x; x < area.max.x; ++x)
                out.push_back(GetTile({x, y, z}));
    return out;
}

int Tilemap::tileCount() const {
    return int(std::count_if(tiles_.begin(), tiles_.end(), [](TileId t) { return t != 0; }));
}

Vec3 Tilemap::cellSize() const {
    const GameObject* g = gameObject();
    const Grid* grid = g ? g->GetComponentInParent<Grid>() : nullptr;
    // Looked up at each call, so a change to the Grid's cellSize takes effect at once. Without a
    // Grid the default size applies.
    return grid ? grid->cellSize : Vec3{Grid::kDefaultCellSize, Grid::kDefaultCellSize, 0};
}

Vec3Int Tilemap::WorldToCell(Vec3 world) const {
    // The tilemap's own transform is used, so a layer shifted by an offset can give another cell
    // than its Grid does for the same point.
    return Grid::LocalToCell(transform()->InverseTransformPoint(world), cellSize());
}

Vec3 Tilemap::CellToWorld(Vec3Int cell) const {
    return transform()->TransformPoint(Grid::CellToLocal(cell, cellSize()));
}

Vec3 Tilemap::GetCellCenterWorld(Vec3Int cell) const {
    Vec3 s = cellSize();
    return transform()->TransformPoint(Grid::CellToLocal(cell, s) + Vec3{s.x / 2, s.y / 2, 0});
}

Rect Tilemap::localBounds() const {
    Vec3 s = cellSize();
    Vec3Int n = bounds_.size();
    // The lower-left corner and the size, in the tilemap's local space; bounds from x -2 to 3 at
    // 0.9 start at -1.8 and are 4.5 wide.
    return {bounds_.min.x * s.x, bounds_.min.y * s.y, n.x * s.x, n.y * s.y};
}

} // namespace engine

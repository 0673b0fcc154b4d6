// Grid cell conversions.
#include "engine/world/tilemap/Grid.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathJson.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

// Converts between world positions and cells by way of the grid's local space, so the object's
// position, rotation and scale are taken into account. The static pair LocalToCell and CellToLocal
// holds the arithmetic, and Tilemap calls it too, which keeps both rounding alike.
KM_REGISTER_COMPONENT(Grid);
KM_REGISTER_FIELDS(Grid);

const FieldTable<Grid>& Grid::Fields() {
    static const auto t = FieldTable<Grid>().Add("cellSize", &Grid::cellSize);
    return t;
}

Vec3Int Grid::LocalToCell(Vec3 local, Vec3 size) {
    // Floor, not truncation, keeps cells even across zero: -0.1 / 0.9 gives cell -1, not 0. A size
    // of zero or less gives cell 0 and avoids the division.
    auto axis = [](float v, float s) { return s > 0 ? int(std::floor(v / s)) : 0; };
    return {axis(local.x, size.x), axis(local.y, size.y), 0};
}

Vec3 Grid::CellToLocal(Vec3Int cell, Vec3 size) {
    return {cell.x * size.x, cell.y * size.y, 0};
}

Vec3Int Grid::WorldToCell(Vec3 world) const {
    return LocalToCell(transform()->InverseTransformPoint(world), cellSize);
}

Vec3 Grid::CellToWorld(Vec3Int cell) const {
    return transform()->TransformPoint(CellToLocal(cell, cellSize));
}

Vec3 Grid::GetCellCenterWorld(Vec3Int cell) const {
    // The half cell is added before the transform, so it turns and scales with the grid.
    Vec3 local = CellToLocal(cell, cellSize) + Vec3{cellSize.x / 2, cellSize.y / 2, 0};
    return transform()->TransformPoint(local);
}

} // namespace engine

// A tilemap click test on a grid object: a click turns the ground cell under the pointer to water and
// marks the cell's "Building" property; a second click on a water cell does nothing. A control of its
// scene opens the build list.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/world/tilemap/TilePalette.h"

namespace engine {
class CellProperties;
class Grid;
class Tilemap;
} // namespace engine

class TileMapClickTest : public engine::Component {
public:
    static constexpr const char* k_Key = "Building";

    engine::TileId m_Water = 0; // set in the scene
    engine::Grid* m_Grid = nullptr;
    engine::Tilemap* m_Ground = nullptr;
    engine::Tilemap* m_Wall = nullptr;
    engine::CellProperties* m_Info = nullptr;

    static const engine::FieldTable<TileMapClickTest>& Fields();

    /// Water stays water; any other cell gets "Building" = 1, and its ground tile, if any, becomes water.
    void ChangeCell(engine::Vec3Int cell);
    /// Opens the build list (bound to a control in the scene).
    void OnClick();

    void Start() override;
    void Update() override;
};

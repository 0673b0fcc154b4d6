// Path finding over the engine's Tilemap component: a thin view that forwards the few operations the
// searches read, so map scenes' wall layers can be handed to AStar as they are.
#pragma once

#include "engine/world/tilemap/Tilemap.h"
#include "framework/pathfinding/ITilemap.h"

namespace Toolbox {

class TilemapAdapter final : public ITilemap {
public:
    /// The tilemap must outlive the adapter (make one per search, or hold it beside the tilemap).
    explicit TilemapAdapter(engine::Tilemap& map) : map_(map) {}

    engine::BoundsInt cellBounds() const override { return map_.cellBounds(); }
    TileId GetTile(engine::Vec3Int cell) const override { return map_.GetTile(cell); }
    /// The row straight from the tilemap: a swarm's plans read whole rows, and one call a cell adds up.
    void GetTileRow(engine::Vec3Int first, int count, TileId* out) const override {
        for (int i = 0; i < count; ++i)
            out[i] = map_.GetTile({first.x + i, first.y, first.z});
    }
    engine::Vec3Int WorldToCell(engine::Vec3 position) const override { return map_.WorldToCell(position); }
    engine::Vec3 GetCellCenterWorld(engine::Vec3Int cell) const override {
        return map_.GetCellCenterWorld(cell);
    }
    void SetCellBounds(engine::BoundsInt bounds) override { map_.SetCellBounds(bounds); }

private:
    engine::Tilemap& map_;
};

} // namespace Toolbox

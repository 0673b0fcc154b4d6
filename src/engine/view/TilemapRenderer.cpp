// Tile quads, batched per tileset picture and culled to the camera's view.
#include "engine/view/TilemapRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathJson.h"
#include "engine/view/Camera.h"
#include "engine/view/Sprite.h"
#include "engine/view/View.h"
#include "engine/world/tilemap/Tilemap.h"

#include <algorithm>
#include <map>

namespace engine {

// The table is built on the first call and lives until the program ends, so the returned reference
// can be kept.
const FieldTable<TilemapRenderer>& TilemapRenderer::Fields() {
    static const auto t = FieldTable<TilemapRenderer>().Add("color", &TilemapRenderer::color);
    return t;
}

void TilemapRenderer::Draw(DrawContext& ctx) {
    if (const Tilemap* map = GetComponent<Tilemap>(); map && map->visible) DrawTilemap(*map, color, ctx);
}

Rect TilemapRenderer::bounds() const {
    const Tilemap* map = GetComponent<Tilemap>();
    if (!map) return {};
    BoundsInt b = map->cellBounds();
    // The upper bound is exclusive, so its cell's corner is also the far edge of the last cell.
    Vec3 lo = map->CellToWorld(b.min), hi = map->CellToWorld({b.max.x, b.max.y, 0});
    // The minimum and absolute difference keep the size from going negative if cell axes run
    // against world axes.
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
}

// Gathers the cells into one mesh per image and emits the meshes in the order the z, y, x scan
// first met each image, not strictly cell by cell.
void TilemapRenderer::DrawTilemap(const Tilemap& map, Color color, DrawContext& ctx) {
    BoundsInt b = map.cellBounds();
    if (b.size().x <= 0 || b.size().y <= 0) return;
    // Cells in view, one cell of margin for rounding.
    if (const Camera* cam = ctx.camera()) {
        Rect v = cam->viewRect();
        Vec3Int a = map.WorldToCell({v.x, v.y, 0}), c = map.WorldToCell({v.xMax(), v.yMax(), 0});
        // The upper end adds 2 because it is exclusive: a view over cells 3 to 10 scans from 2 up
        // to but excluding 12. A map wholly out of view ends with min at or above max, so the
        // loops do nothing.
        b.min = {std::max(b.min.x, std::min(a.x, c.x) - 1), std::max(b.min.y, std::min(a.y, c.y) - 1),
                 b.min.z};
        b.max = {std::min(b.max.x, std::max(a.x, c.x) + 2), std::min(b.max.y, std::max(a.y, c.y) + 2),
                 b.max.z};
    }
    const TilePalette* palette = map.palette();
    Color32 tint = Color32::From(color);
    struct Batch {
        Sprite sprite;
        VertexHelper vh;
    };
    std::map<std::string, Batch> batches;
    // The map iterates by key, so this list keeps the order of first appearance.
    std::vector<std::string> order;
    for (int z = b.min.z; z < b.max.z; ++z)
        for (int y = b.min.y; y < b.max.y; ++y)
            for (int x = b.min.x; x < b.max.x; ++x) {
                TileId id = map.GetTile({x, y, z});
                if (!id) continue;
                const TileInfo* info = palette ? palette->Find(id) : nullptr;
                // Tiles the palette does not know share the empty key, whose sprite is never
                // loaded, and end up as placeholder quads.
                std::string key = info ? info->image : std::string();
                auto [it, fresh] = batches.try_emplace(key);
                if (fresh) {
                    order.push_back(key);
                    if (!key.empty()) it->second.sprite = Sprite::Load(key);
                }
                Batch& batch = it->second;
                Vec4 uv{0, 0, 1, 1};
                Vec2 ts = batch.sprite.data() ? batch.sprite.data()->textureSize : Vec2{};
                if (info && info->rect.width > 0 && ts.x > 0 && ts.y > 0) {
                    const Rect& r = info->rect; // pixels from the picture's top-left corner
                    // Rect rows count down from the top but v runs up, so top and bottom swap. In
                    // a 64 by 32 picture, the 16 by 16 rect at (16, 0) gives (0.25, 0.5, 0.5, 1).
                    uv = {r.x / ts.x, 1 - r.yMax() / ts.y, r.xMax() / ts.x, 1 - r.y / ts.y};
                }
                Vec3 lo = map.CellToWorld({x, y, z}), hi = map.CellToWorld({x + 1, y + 1, z});
                bool plain = !batch.sprite || batch.sprite.missing();
                // Cells without a usable picture ignore the tint, alpha included.
                Color32 c = plain ? Color32{255, 0, 255, 160} : tint;
                batch.vh.AddQuad(lo.xy(), hi.xy(), c, uv);
            }
    for (const std::string& key : order) {
        Batch& batch = batches[key];
        // Placeholder batches use texture 0, plain white, so their magenta vertex colour shows
        // unchanged.
        TextureId tex = batch.sprite && !batch.sprite.missing() ? batch.sprite.texture() : 0;
        ctx.AddWorldMesh(batch.vh, tex, map.name());
    }
}

KM_REGISTER_COMPONENT_BASE(TilemapRenderer, Renderer);
KM_REGISTER_FIELDS(TilemapRenderer);

} // namespace engine

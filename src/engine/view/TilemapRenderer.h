// Draws a Tilemap's painted cells with the pictures its palette names (a tileset image and the
// tile's rectangle in it), only the cells the camera sees. A visible Tilemap without a renderer of
// its own is drawn too, at sorting order -100 of the Default layer, so maps show with no wiring;
// a path-finding layer (visible false) is never drawn.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/view/Renderer.h"

namespace engine {

class Tilemap;

class TilemapRenderer : public Renderer {
public:
    Color color = Color::White();

    static const FieldTable<TilemapRenderer>& Fields();

    void Draw(DrawContext& ctx) override;
    Rect bounds() const override;

    /// Draws `map` tinted by `color` (used for maps without a renderer).
    static void DrawTilemap(const Tilemap& map, Color color, DrawContext& ctx);
    /// The sorting order of maps drawn without a renderer.
    static constexpr int kDefaultOrder = -100;
};

} // namespace engine

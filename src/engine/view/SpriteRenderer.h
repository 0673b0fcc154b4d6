// A sprite in the world: drawn at its pivot, mirrored by flipX/flipY, tinted by its colour; in
// Sliced (or Tiled, drawn as Sliced) mode stretched to `size` world units with its border kept.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/view/Renderer.h"
#include "engine/view/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1}; // world units, Sliced and Tiled only
    bool grey = false;

    static const FieldTable<SpriteRenderer>& Fields();

    void Draw(DrawContext& ctx) override;
    Rect bounds() const override;
    /// The sprite's rectangle in local units (around the pivot), before flipping.
    Rect localRect() const;
};

} // namespace engine

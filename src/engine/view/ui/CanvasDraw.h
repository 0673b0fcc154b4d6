// Walks a canvas in drawing order (parents before children, siblings in order), carrying the canvas
// groups' alpha and raycast blocking and the masks' clip rectangles. Drawing and hit-testing both
// use this walk, so what is hit is exactly what is drawn on top.
#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class DrawContext;
class Graphic;

namespace ui {

struct GraphicEntry {
    Graphic* graphic = nullptr;
    std::optional<Rect> clip; // screen pixels
    float alpha = 1;
    bool blocksRaycasts = true;
    bool visible = true; // false for a Mask's own graphic when it is hidden
};

/// Active, enabled graphics of `canvas` in drawing order; nested canvases that sort on their own are
/// left out (they are walked separately).
std::vector<GraphicEntry> CollectGraphics(Canvas* canvas);
void DrawCanvas(Canvas* canvas, DrawContext& ctx);

} // namespace ui
} // namespace engine

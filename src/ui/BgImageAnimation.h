// BgImageAnimation: tiles a picture (its first child) over the canvas and lets the tiles drift
// diagonally without end, each wrapping round when it leaves the canvas.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/view/ui/RectTransform.h"

#include <vector>

class BgImageAnimation : public engine::Component {
public:
    engine::Ref<engine::RectTransform> defaultImage;
    engine::Ref<engine::RectTransform> canvaseRect;
    int width = 273;
    int height = 267;
    std::vector<engine::Ref<engine::RectTransform>> list;
    /// Pixels per frame.
    engine::Vec2 move{0.25f, 0.25f};

    static const engine::FieldTable<BgImageAnimation>& Fields();

    /// Lays the tiles over the canvas "Canvas" and hides the original. A tile size that is not positive
    /// lays nothing (one log line) and leaves the original still.
    void Start() override;
    void Update() override;

private:
    void LayTiles(engine::Vec2 canvasSize);
};

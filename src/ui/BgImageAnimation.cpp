// The drifting tiled background.
#include "ui/BgImageAnimation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathJson.h"

// Fills the canvas with copies of one tile and shifts them by a fixed step each frame. Start finds
// the tile and the canvas, LayTiles places the copies and records them in list, and Update moves
// what is in list. canvaseRect doubles as the on switch: while it is empty, Update does nothing.
KM_REGISTER_COMPONENT(BgImageAnimation);
KM_REGISTER_FIELDS(BgImageAnimation);

const engine::FieldTable<BgImageAnimation>& BgImageAnimation::Fields() {
    static const auto t = engine::FieldTable<BgImageAnimation>()
                              .Add("width", &BgImageAnimation::width)
                              .Add("height", &BgImageAnimation::height)
                              .Add("move", &BgImageAnimation::move);
    return t;
}

void BgImageAnimation::Start() {
    if (transform()->childCount() == 0) throw engine::MissingReference("BgImageAnimation: no tile to copy");
    defaultImage = dynamic_cast<engine::RectTransform*>(transform()->children()[0]);
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    canvaseRect = canvas ? dynamic_cast<engine::RectTransform*>(canvas->transform()) : nullptr;
    if (!defaultImage || !canvaseRect)
        throw engine::MissingReference("BgImageAnimation: no tile or no canvas");
    if (width <= 0 || height <= 0) {
        // No tiling can cover the canvas with an empty tile: the picture stays as it is, still.
        engine::LogWarn("BgImageAnimation", engine::Str("tile size ", width, "x", height,
                                                        " is not positive: the background is not tiled"));
        // Clearing the reference stops Update from running its loop.
        canvaseRect = {};
        return;
    }
    LayTiles({canvaseRect->rect().width, canvaseRect->rect().height});
    defaultImage->gameObject()->SetActive(false);
}

void BgImageAnimation::LayTiles(engine::Vec2 canvas) {
    // The extra columns and rows cover the canvas edges while the tiles drift. On a 1080x1920
    // canvas with 273x267 tiles, i runs from -1 to 4 and j from -2 to 7, which makes 60 copies.
    for (int i = -1; float(i) < canvas.x / float(width) + 1; ++i)
        for (int j = -2; float(j) < canvas.y / float(height); ++j) {
            // Every other row is pushed half a tile right; j % 2 truncates, so j = -1 counts as even.
            const float offset = j % 2 == 1 ? 0.f : float(width / 2);
            engine::GameObject* copy = engine::Instantiate(defaultImage->gameObject(), transform());
            auto* rect = static_cast<engine::RectTransform*>(copy->transform());
            rect->SetLocalPosition({0, 0, 0});
            rect->SetLocalScale({1, 1, 1});
            rect->SetAnchoredPosition(
                {float(i * width) - canvas.x / 2 + offset, float(j * height) - canvas.y / 2});
            list.emplace_back(rect);
        }
}

void BgImageAnimation::Update() {
    if (!canvaseRect) return;
    // Read anew each frame, so the wrap edges follow a canvas resize, though the number of tiles
    // stays as laid.
    const float cw = canvaseRect->rect().width, ch = canvaseRect->rect().height;
    for (const auto& tile : list) {
        engine::RectTransform* rect = tile.get();
        if (!rect) continue;
        engine::Vec2 p = rect->anchoredPosition() + move;
        // With a canvas 1080 wide and tiles of 273, a tile reaching 813 goes back to -813, one
        // tile beyond the opposite edge and out of sight. Only the upper bounds are tested, so the
        // endless drift relies on move having no negative part.
        if (p.x >= cw / 2 + float(width)) p.x = -cw / 2 - float(width);
        if (p.y >= ch / 2 + float(height)) p.y = -ch / 2 - float(height);
        rect->SetAnchoredPosition(p);
    }
}

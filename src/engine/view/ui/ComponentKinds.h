// What a component is to the view layer (a graphic, a canvas group, a layout element ...), worked out
// once per concrete type: the walks over canvases, layouts and renderers run every frame over every
// object, and a type test per component and question would dominate them.
#pragma once

#include <cstdint>

namespace engine {

class Component;

namespace ui {

enum Kind : uint32_t {
    kGraphic = 1u << 0,
    kCanvasGroup = 1u << 1,
    kMask = 1u << 2,
    kRectMask2D = 1u << 3,
    kCanvas = 1u << 4,
    kLayoutElement = 1u << 5,
    kLayoutController = 1u << 6,
    kLayoutSelfController = 1u << 7,
    kLayoutGroup = 1u << 8,
    kLayoutIgnorer = 1u << 9,
    kRenderer = 1u << 10,
    kTilemap = 1u << 11,
    kTilemapRenderer = 1u << 12,
};

/// The kinds of a component (0 for a null one).
uint32_t KindsOf(const Component* c);

} // namespace ui
} // namespace engine

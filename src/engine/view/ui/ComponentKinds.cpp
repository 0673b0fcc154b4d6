// Kind flags per concrete component type.
#include "engine/view/ui/ComponentKinds.h"

#include "engine/view/Renderer.h"
#include "engine/view/TilemapRenderer.h"
#include "engine/view/ui/Canvas.h"
#include "engine/view/ui/CanvasGroup.h"
#include "engine/view/ui/Graphic.h"
#include "engine/view/ui/Layout.h"
#include "engine/view/ui/Mask.h"
#include "engine/world/tilemap/Tilemap.h"

#include <typeinfo>
#include <unordered_map>

namespace engine::ui {

// Maps a component to a bit mask of the kinds it belongs to. The first component of a concrete
// type pays for a series of dynamic casts; later ones of that type get the mask from a cache that
// lives as long as the program.
uint32_t KindsOf(const Component* c) {
    if (!c) return 0;
    // Keyed by the type's identity object: one lookup instead of a chain of type tests.
    static std::unordered_map<const std::type_info*, uint32_t> cache;
    // Component is polymorphic, so this is the type of the actual object, not of the pointer.
    const std::type_info* t = &typeid(*c);
    if (auto it = cache.find(t); it != cache.end()) return it->second;
    uint32_t k = 0;
    auto is = [&](auto* p, uint32_t flag) {
        if (p) k |= flag;
    };
    // The tests are independent, so one type can carry several flags.
    is(dynamic_cast<const Graphic*>(c), kGraphic);
    is(dynamic_cast<const CanvasGroup*>(c), kCanvasGroup);
    is(dynamic_cast<const Mask*>(c), kMask);
    is(dynamic_cast<const RectMask2D*>(c), kRectMask2D);
    is(dynamic_cast<const Canvas*>(c), kCanvas);
    is(dynamic_cast<const ILayoutElement*>(c), kLayoutElement);
    is(dynamic_cast<const ILayoutController*>(c), kLayoutController);
    is(dynamic_cast<const ILayoutSelfController*>(c), kLayoutSelfController);
    is(dynamic_cast<const ILayoutGroup*>(c), kLayoutGroup);
    is(dynamic_cast<const ILayoutIgnorer*>(c), kLayoutIgnorer);
    is(dynamic_cast<const Renderer*>(c), kRenderer);
    is(dynamic_cast<const Tilemap*>(c), kTilemap);
    is(dynamic_cast<const TilemapRenderer*>(c), kTilemapRenderer);
    // A mask of 0 is stored too, so types of no listed kind are not tested again.
    cache.emplace(t, k);
    return k;
}

} // namespace engine::ui

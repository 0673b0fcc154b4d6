// The scroll view navigator.
#include "shop/ScrollViewNevigation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Tween.h"
#include "engine/view/ui/LayoutRebuilder.h"

#include <algorithm>

// Turns an item's place in a scroll view into a normalised scroll position and moves there at once
// or by a tween. Init must have filled the four references first, or Nevigate returns without
// moving. Nevigate rebuilds the layout, takes the centres of item and viewport into the scroll
// view's own axes, and lets Target work out each axis separately.
KM_REGISTER_COMPONENT(ScrollViewNevigation);
KM_REGISTER_FIELDS(ScrollViewNevigation);

namespace {
engine::RectTransform* RectAt(engine::Transform* from, std::string_view path) {
    engine::Transform* t = from ? from->Find(path) : nullptr;
    return t ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
}

/// A world direction in `space`'s local axes (its position left out).
engine::Vec3 DirectionIn(const engine::Transform* space, engine::Vec3 world) {
    return space->InverseTransformPoint(world) - space->InverseTransformPoint({0, 0, 0});
}

/// The normalised position that moves the item's centre to the viewport's centre on one axis.
float Target(float current, float viewportCentre, float itemCentre, float contentSize, float viewportSize) {
    // Room is the distance the content can travel. With content 2000, viewport 800, current 1 and
    // the item's centre 300 below the viewport's, the result is 1 - 300 / 1200 = 0.75. The clamp
    // keeps items near an end from scrolling past it.
    const float room = contentSize - viewportSize;
    if (room == 0) return current;
    return std::clamp(current - (viewportCentre - itemCentre) / room, 0.f, 1.f);
}
} // namespace

// References already set are kept. scrollRect comes before scrollRectTrans, which is read from it.
void ScrollViewNevigation::Init() {
    if (!scrollRect)
        scrollRect = engine::Ref<engine::ScrollRect>(gameObject()->GetComponent<engine::ScrollRect>());
    if (!scrollRectTrans)
        if (engine::ScrollRect* sr = scrollRect.get())
            scrollRectTrans =
                engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(sr->transform()));
    if (!viewport) viewport = engine::Ref<engine::RectTransform>(RectAt(transform(), "Viewport"));
    if (!content) content = engine::Ref<engine::RectTransform>(RectAt(transform(), "Viewport/Content"));
}

engine::Vec3 ScrollViewNevigation::ConvertLocalPosToWorldPos(const engine::RectTransform* target) {
    const engine::Rect r = target->rect();
    const engine::Vec2 pivot = target->pivot();
    // localPosition is where the pivot sits, so the shift leads from there to the centre: a width
    // of 100 with pivot x 0 adds 50, with pivot x 0.5 adds nothing.
    const engine::Vec3 local =
        target->localPosition() + engine::Vec3{(0.5f - pivot.x) * r.width, (0.5f - pivot.y) * r.height, 0};
    const engine::Transform* parent = target->parent();
    return parent ? parent->TransformPoint(local) : local;
}

void ScrollViewNevigation::Nevigate(engine::RectTransform* item, bool isPlay) {
    engine::ScrollRect* sr = scrollRect.get();
    engine::RectTransform* space = scrollRectTrans.get();
    engine::RectTransform* view = viewport.get();
    engine::RectTransform* body = content.get();
    if (!item || !sr || !space || !view || !body) return;
    // Must come before the measuring below, or items just added or resized would be read at their
    // old places.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(body);

    const engine::Vec3 itemCentre = DirectionIn(space, ConvertLocalPosToWorldPos(item));
    const engine::Vec3 viewCentre = DirectionIn(space, ConvertLocalPosToWorldPos(view));
    const engine::Vec2 now = sr->normalizedPosition();
    const engine::Vec2 target{
        Target(now.x, viewCentre.x, itemCentre.x, body->rect().width, view->rect().width),
        Target(now.y, viewCentre.y, itemCentre.y, body->rect().height, view->rect().height)};
    if (!isPlay) {
        sr->SetNormalizedPosition(target);
        return;
    }
    // The tween may outlive the scroll view, so each step checks the reference again. Start and
    // target are fixed here; a layout change during the glide does not move the target.
    engine::Ref<engine::ScrollRect> glide(sr);
    engine::Tween::Virtual(0.f, 1.f, kGlideSeconds, [glide, now, target](float t) {
        if (engine::ScrollRect* live = glide.get()) live->SetNormalizedPosition(now + (target - now) * t);
    });
}

const engine::FieldTable<ScrollViewNevigation>& ScrollViewNevigation::Fields() {
    static const auto table = engine::FieldTable<ScrollViewNevigation>()
                                  .Add("scrollRect", &ScrollViewNevigation::scrollRect)
                                  .Add("scrollRectTrans", &ScrollViewNevigation::scrollRectTrans)
                                  .Add("viewport", &ScrollViewNevigation::viewport)
                                  .Add("content", &ScrollViewNevigation::content);
    return table;
}

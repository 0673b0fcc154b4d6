// UI skeleton component.
#include "engine/motion/SkeletonGraphic.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/motion/SkeletonDraw.h"

namespace engine {

KM_REGISTER_COMPONENT_BASE(SkeletonGraphic, Graphic);
KM_REGISTER_FIELDS(SkeletonGraphic);

// The SkeletonView part copies settings and data only, so the copy starts unbuilt and its own
// Awake builds it.
SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& o)
    : Graphic(o), SkeletonView(o), pixelsPerUnit(o.pixelsPerUnit) {}

void SkeletonGraphic::Awake() {
    // Passing false keeps a skeleton that was already initialised before Awake, with its tracks
    // and listeners.
    Initialize(false);
}

void SkeletonGraphic::Update() {
    Advance(FrameTime());
}

void SkeletonGraphic::Draw(DrawContext& ctx, float alpha) {
    // Written on each draw, so a colour change shows in the next one. `alpha` stays out of the
    // tint, as DrawSkeleton multiplies it in itself.
    skeleton().tint = color() * tint();
    DrawSkeleton(ctx, *transform(), skeleton(), pixelsPerUnit, alpha, name());
}

std::string SkeletonGraphic::ViewName() const {
    return "skeleton graphic on " + (gameObject() ? gameObject()->name() : std::string("?"));
}

// The graphic's own fields (colour and the rest) come from Graphic's table.
const FieldTable<SkeletonGraphic>& SkeletonGraphic::Fields() {
    static const auto t = [] {
        FieldTable<SkeletonGraphic> f;
        AddViewFields(f).Add("pixelsPerUnit", &SkeletonGraphic::pixelsPerUnit);
        return f;
    }();
    return t;
}

} // namespace engine

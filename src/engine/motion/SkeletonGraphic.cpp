// UI skeleton component.
#include "engine/motion/SkeletonGraphic.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/motion/SkeletonDraw.h"

namespace engine {

KM_REGISTER_COMPONENT_BASE(SkeletonGraphic, Graphic);
KM_REGISTER_FIELDS(SkeletonGraphic);

SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& o)
    : Graphic(o), SkeletonView(o), pixelsPerUnit(o.pixelsPerUnit) {}

void SkeletonGraphic::Awake() {
    Initialize(false);
}

void SkeletonGraphic::Update() {
    Advance(FrameTime());
}

void SkeletonGraphic::Draw(DrawContext& ctx, float alpha) {
    skeleton().tint = color() * tint();
    DrawSkeleton(ctx, *transform(), skeleton(), pixelsPerUnit, alpha, name());
}

std::string SkeletonGraphic::ViewName() const {
    return "skeleton graphic on " + (gameObject() ? gameObject()->name() : std::string("?"));
}

// The graphic's own fields (colour and the rest) come from Graphic's table.
const FieldTable<SkeletonGraphic>& SkeletonGraphic::Fields() {
    using S = SkeletonGraphic;
    static const auto t = FieldTable<S>()
                              .Add<std::string>("skeletonDataAsset", &S::skeletonDataAsset)
                              .Add<std::string>("initialSkinName", &S::initialSkinName)
                              .Add<std::string>("AnimationName", &S::AnimationName)
                              .Add<bool>("loop", &S::loop)
                              .Add<float>("timeScale", &S::timeScale)
                              .Add<bool>("unscaledTime", &S::unscaledTime)
                              .Add("pixelsPerUnit", &S::pixelsPerUnit);
    return t;
}

} // namespace engine

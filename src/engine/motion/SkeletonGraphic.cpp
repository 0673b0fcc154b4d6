// UI skeleton component.
#include "engine/motion/SkeletonGraphic.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

KM_REGISTER_COMPONENT(SkeletonGraphic);
KM_REGISTER_FIELDS(SkeletonGraphic);

SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& o) : Component(o), SkeletonView(o), color(o.color) {}

void SkeletonGraphic::Awake() {
    Initialize(false);
}

void SkeletonGraphic::Update() {
    Advance(FrameTime());
    skeleton().tint = color;
}

std::string SkeletonGraphic::ViewName() const {
    return "skeleton graphic on " + (gameObject() ? gameObject()->name() : std::string("?"));
}

const FieldTable<SkeletonGraphic>& SkeletonGraphic::Fields() {
    using S = SkeletonGraphic;
    static const auto t = FieldTable<S>()
                              .Add<std::string>("skeletonDataAsset", &S::skeletonDataAsset)
                              .Add<std::string>("initialSkinName", &S::initialSkinName)
                              .Add<std::string>("AnimationName", &S::AnimationName)
                              .Add<bool>("loop", &S::loop)
                              .Add<float>("timeScale", &S::timeScale)
                              .Add<bool>("unscaledTime", &S::unscaledTime);
    return t;
}

} // namespace engine

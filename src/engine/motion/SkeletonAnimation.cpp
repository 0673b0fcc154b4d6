// World skeleton component.
#include "engine/motion/SkeletonAnimation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

KM_REGISTER_COMPONENT(SkeletonAnimation);
KM_REGISTER_FIELDS(SkeletonAnimation);

SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& o)
    : Component(o), SkeletonView(o), sortingLayerName(o.sortingLayerName), sortingOrder(o.sortingOrder) {}

void SkeletonAnimation::Awake() {
    Initialize(false);
}

void SkeletonAnimation::Update() {
    Advance(FrameTime());
}

std::string SkeletonAnimation::ViewName() const {
    return "skeleton on " + (gameObject() ? gameObject()->name() : std::string("?"));
}

const FieldTable<SkeletonAnimation>& SkeletonAnimation::Fields() {
    using S = SkeletonAnimation;
    static const auto t = FieldTable<S>()
                              .Add<std::string>("skeletonDataAsset", &S::skeletonDataAsset)
                              .Add<std::string>("initialSkinName", &S::initialSkinName)
                              .Add<std::string>("AnimationName", &S::AnimationName)
                              .Add<bool>("loop", &S::loop)
                              .Add<float>("timeScale", &S::timeScale)
                              .Add<bool>("unscaledTime", &S::unscaledTime)
                              .Add("sortingLayerName", &S::sortingLayerName)
                              .Add("sortingOrder", &S::sortingOrder);
    return t;
}

} // namespace engine

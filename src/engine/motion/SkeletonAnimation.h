// The skeleton in the game world: a component that shows a skeleton at its object's transform, drawn
// in the world by sorting layer and order, and advanced every frame in Update.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/motion/SkeletonView.h"

#include <string>

namespace engine {

class SkeletonAnimation : public Component, public SkeletonView {
public:
    SkeletonAnimation() = default;
    SkeletonAnimation(const SkeletonAnimation& o);

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void Awake() override;
    void Update() override;

    static const FieldTable<SkeletonAnimation>& Fields();

protected:
    std::string ViewName() const override;
};

} // namespace engine

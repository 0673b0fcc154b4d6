// The skeleton in the game world: a renderer that shows a skeleton at its object's transform (one
// skeleton unit is one world unit), drawn by sorting layer and order like sprites, and advanced every
// frame in Update.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/motion/SkeletonView.h"
#include "engine/view/Renderer.h"

#include <string>

namespace engine {

class SkeletonAnimation : public Renderer, public SkeletonView {
public:
    SkeletonAnimation() = default;
    SkeletonAnimation(const SkeletonAnimation& o);

    void Awake() override;
    void Update() override;
    void Draw(DrawContext& ctx) override;
    Rect bounds() const override;

    static const FieldTable<SkeletonAnimation>& Fields();

protected:
    std::string ViewName() const override;
};

} // namespace engine

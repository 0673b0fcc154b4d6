// The skeleton among a screen's widgets: a graphic on a UI object that shows a skeleton standing on
// its rectangle's pivot, `pixelsPerUnit` canvas units to a skeleton unit, tinted by its colour and
// faded by canvas groups, and advanced every frame in Update.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/motion/SkeletonView.h"
#include "engine/view/ui/Graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic, public SkeletonView {
public:
    SkeletonGraphic() = default;
    SkeletonGraphic(const SkeletonGraphic& o);

    float pixelsPerUnit = 100;

    void Awake() override;
    void Update() override;
    void Draw(DrawContext& ctx, float alpha) override;

    static const FieldTable<SkeletonGraphic>& Fields();

protected:
    std::string ViewName() const override;
};

} // namespace engine

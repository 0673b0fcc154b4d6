// The skeleton among a screen's widgets: a component on a UI object that shows a skeleton inside its
// rectangle, tinted by its colour, and advanced every frame in Update.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/motion/SkeletonView.h"

namespace engine {

class SkeletonGraphic : public Component, public SkeletonView {
public:
    SkeletonGraphic() = default;
    SkeletonGraphic(const SkeletonGraphic& o);

    /// Multiplied into every part's colour.
    Color color;

    void Awake() override;
    void Update() override;

    static const FieldTable<SkeletonGraphic>& Fields();

protected:
    std::string ViewName() const override;
};

} // namespace engine

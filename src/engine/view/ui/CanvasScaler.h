// Sets its canvas's scale factor. ScaleWithScreenSize compares the screen with the reference
// resolution: MatchWidthOrHeight blends the two ratios in log space by matchWidthOrHeight (0 width,
// 1 height), Expand takes the smaller ratio, Shrink the larger.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vec2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    float referencePixelsPerUnit = 100;

    static const FieldTable<CanvasScaler>& Fields();

    /// The scale factor for a screen of this size.
    float ComputeScale(Vec2 screen) const;
};

} // namespace engine

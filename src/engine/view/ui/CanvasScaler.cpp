// Canvas scale factor from the screen size.
#include "engine/view/ui/CanvasScaler.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathJson.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Turns a screen size into a canvas scale factor. ComputeScale settles the constant modes first,
// then takes the width and height ratios to the reference resolution and picks or blends them by
// the match mode. It keeps no state, so the result depends only on the fields and the size passed
// in.
NLOHMANN_JSON_SERIALIZE_ENUM(CanvasScaler::ScaleMode,
                             {{CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                              {CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
                              {CanvasScaler::ScaleMode::ConstantPhysicalSize, "ConstantPhysicalSize"}})
NLOHMANN_JSON_SERIALIZE_ENUM(CanvasScaler::ScreenMatchMode,
                             {{CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
                              {CanvasScaler::ScreenMatchMode::Expand, "Expand"},
                              {CanvasScaler::ScreenMatchMode::Shrink, "Shrink"}})

const FieldTable<CanvasScaler>& CanvasScaler::Fields() {
    using C = CanvasScaler;
    static const auto t = FieldTable<C>()
                              .Add("uiScaleMode", &C::uiScaleMode)
                              .Add("scaleFactor", &C::scaleFactor)
                              .Add("referenceResolution", &C::referenceResolution)
                              .Add("screenMatchMode", &C::screenMatchMode)
                              .Add("matchWidthOrHeight", &C::matchWidthOrHeight)
                              .Add("referencePixelsPerUnit", &C::referencePixelsPerUnit);
    return t;
}

float CanvasScaler::ComputeScale(Vec2 screen) const {
    switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
    case ScaleMode::ConstantPhysicalSize: // the desktop has no physical size to honour
        // A factor of zero or less is replaced by 1, so callers can divide by it.
        return scaleFactor > 0 ? scaleFactor : 1.f;
    case ScaleMode::ScaleWithScreenSize:
        break;
    }
    // Guards the divisions below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
    float rw = screen.x / referenceResolution.x, rh = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(rw, rh);
    case ScreenMatchMode::Shrink:
        return std::max(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    float m = Clamp01(matchWidthOrHeight);
    // The log blend treats doubling and halving as equal and opposite: 1600 by 300 against 800 by
    // 600 gives ratios 2 and 0.5, and at m = 0.5 the scale is 1, where a plain average would give
    // 1.25.
    return std::pow(2.f, std::log2(rw) * (1 - m) + std::log2(rh) * m);
}

KM_REGISTER_COMPONENT(CanvasScaler);
KM_REGISTER_FIELDS(CanvasScaler);

} // namespace engine

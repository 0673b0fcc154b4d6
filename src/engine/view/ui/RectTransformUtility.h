// Conversions between screen points and UI rectangles. `camera` is the canvas's event camera:
// nullptr for overlay canvases, whose world space is screen pixels.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    static Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world);
    static Vec3 ScreenToWorldPoint(const Camera* camera, Vec2 screen);
    /// The screen point as a point in `rect`'s local space (relative to its pivot); false when rect is null.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screen,
                                                   const Camera* camera, Vec2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screen,
                                                   const Camera* camera, Vec3& world);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screen, const Camera* camera);
    /// The axis-aligned screen rectangle around `rect`'s corners.
    static Rect ScreenRect(const RectTransform* rect, const Camera* camera);
};

} // namespace engine

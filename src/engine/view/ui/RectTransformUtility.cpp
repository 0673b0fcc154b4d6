// Screen and rectangle conversions.
#include "engine/view/ui/RectTransformUtility.h"

#include "engine/view/Camera.h"
#include "engine/view/ui/RectTransform.h"

#include <algorithm>

namespace engine {

// Carries points between the screen, world space and a rect's local space. A hit test goes from
// screen to world, then through the rect's inverse transform, and compares the result with rect();
// ScreenRect goes the other way, from world corners to screen bounds. The two conversions that
// return bool leave their output untouched when the rect is null.
Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vec3 world) {
    return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

Vec3 RectTransformUtility::ScreenToWorldPoint(const Camera* camera, Vec2 screen) {
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vec3(screen);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vec2 screen,
                                                              const Camera* camera, Vec3& world) {
    if (!rect) return false;
    world = ScreenToWorldPoint(camera, screen);
    // The rect's depth replaces the camera's, so for a rect lying flat in xy the point falls in
    // its own plane.
    world.z = rect->position().z;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vec2 screen,
                                                              const Camera* camera, Vec2& local) {
    Vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    local = rect->InverseTransformPoint(world).xy();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vec2 screen,
                                                        const Camera* camera) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    Rect r = rect->rect();
    // Comparing in local space takes rotation and scale into account. The edges are inclusive, so
    // a point on the border between two touching rects is inside both.
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

Rect RectTransformUtility::ScreenRect(const RectTransform* rect, const Camera* camera) {
    if (!rect) return {};
    Vec3 c[4];
    rect->GetWorldCorners(c);
    // Any corner can be the extreme one once the rect is rotated: a square of side 100 turned by
    // 45 degrees gives bounds about 141 wide.
    Vec2 lo = WorldToScreenPoint(camera, c[0]), hi = lo;
    for (int i = 1; i < 4; ++i) {
        Vec2 p = WorldToScreenPoint(camera, c[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace engine

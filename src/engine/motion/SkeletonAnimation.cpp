// World skeleton component.
#include "engine/motion/SkeletonAnimation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/motion/SkeletonDraw.h"

#include <algorithm>

namespace engine {

// Puts a skeleton into the world as a renderer by joining two bases: SkeletonView supplies the
// skeleton and its playback, Renderer the place in the draw order. Update advances the playback by
// the frame's time, and Draw and bounds then read the resulting skeleton through the object's
// transform.
KM_REGISTER_COMPONENT_BASE(SkeletonAnimation, Renderer);
KM_REGISTER_FIELDS(SkeletonAnimation);

SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& o) : Renderer(o), SkeletonView(o) {}

void SkeletonAnimation::Awake() {
    Initialize(false);
}

void SkeletonAnimation::Update() {
    Advance(FrameTime());
}

void SkeletonAnimation::Draw(DrawContext& ctx) {
    DrawSkeleton(ctx, *transform(), skeleton(), 1, 1, name());
}

Rect SkeletonAnimation::bounds() const {
    // The local box may be turned by the transform, so all four corners are converted and enclosed
    // again: a 2 by 1 box turned 90 degrees gives bounds 1 wide and 2 high.
    const Rect r = SkeletonLocalBounds(skeleton(), 1);
    const Transform* t = transform();
    const Vec3 pts[4] = {t->TransformPoint({r.x, r.y, 0}), t->TransformPoint({r.xMax(), r.y, 0}),
                         t->TransformPoint({r.xMax(), r.yMax(), 0}), t->TransformPoint({r.x, r.yMax(), 0})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (Vec3 p : pts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::string SkeletonAnimation::ViewName() const {
    return "skeleton on " + (gameObject() ? gameObject()->name() : std::string("?"));
}

// Sorting layer and order come from Renderer's table.
const FieldTable<SkeletonAnimation>& SkeletonAnimation::Fields() {
    // Built once, on the first call, and shared by all instances.
    static const auto t = [] {
        FieldTable<SkeletonAnimation> f;
        AddViewFields(f);
        return f;
    }();
    return t;
}

} // namespace engine

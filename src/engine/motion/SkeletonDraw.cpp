// Skeleton part meshes.
#include "engine/motion/SkeletonDraw.h"

#include "engine/core/Transform.h"
#include "engine/view/Sprite.h"
#include "engine/view/VertexHelper.h"
#include "engine/view/View.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
// An ellipse is a fan of 24 slices of 15 degrees: one centre vertex plus 24 on the rim, so 25
// vertices and 24 triangles.
constexpr int kEllipseSegments = 24;

// The part's rectangle around its joint, before the part transform.
Rect PartRect(const Attachment& a) {
    // The pivot is a fraction of the size. A part 40 wide with pivot.x 0.5 spans x from -20 to 20,
    // which puts the joint at the origin the part transform works around.
    return {-a.pivot.x * a.width, -a.pivot.y * a.height, a.width, a.height};
}

// Drawing and bounds both go through this test, so a hidden part or one with no area is left out
// of both.
bool Drawn(const Attachment& a) {
    return a.visible && a.width > 0 && a.height > 0;
}

// Calls `fn` with the four corners of each drawn part. The part transform comes before the scale,
// so its offsets are in skeleton units and are scaled along with the size.
template <class F> void ForEachCorner(const Skeleton& s, float scale, F&& fn) {
    for (int i = 0; i < int(s.pose().size()); ++i) {
        const Attachment& a = s.attachment(i);
        if (!Drawn(a)) continue;
        const Rect r = PartRect(a);
        const PartTransform& m = s.partTransform(i);
        for (Vec2 p : {Vec2{r.x, r.y}, Vec2{r.x, r.yMax()}, Vec2{r.xMax(), r.yMax()}, Vec2{r.xMax(), r.y}})
            fn(m.Apply(p) * scale);
    }
}
} // namespace

void DrawSkeleton(DrawContext& ctx, const Transform& owner, const Skeleton& s, float scale, float alpha,
                  std::string_view source) {
    if (!s.hasData()) return;
    for (int i = 0; i < int(s.pose().size()); ++i) {
        const Attachment& a = s.attachment(i);
        if (!Drawn(a)) continue;
        Color c = s.PartColor(i);
        c.a *= alpha;
        // A fully faded part adds no mesh, but SkeletonLocalBounds still counts it, so the bounds
        // do not change as a part fades.
        if (c.a <= 0) continue;
        const Color32 color = Color32::From(c);
        const PartTransform& m = s.partTransform(i);
        const Rect r = PartRect(a);
        auto place = [&](Vec2 p) {
            const Vec2 q = m.Apply(p) * scale;
            return Vec3{q.x, q.y, 0};
        };
        VertexHelper vh;
        Sprite sprite;
        if (!a.sprite.empty()) {
            sprite = Sprite::Load(a.sprite);
            const Vec4 uv = sprite.outerUV();
            // The uv holds the low corner in x, y and the high corner in z, w. The vertices go
            // round the rectangle in order, so triangles 0-1-2 and 2-3-0 meet along one diagonal.
            vh.AddVert(place({r.x, r.y}), color, {uv.x, uv.y});
            vh.AddVert(place({r.x, r.yMax()}), color, {uv.x, uv.w});
            vh.AddVert(place({r.xMax(), r.yMax()}), color, {uv.z, uv.w});
            vh.AddVert(place({r.xMax(), r.y}), color, {uv.z, uv.y});
            vh.AddTriangle(0, 1, 2);
            vh.AddTriangle(2, 3, 0);
        } else if (a.ellipse) {
            const Vec2 centre = r.center();
            vh.AddVert(place(centre), color, {0, 0});
            for (int k = 0; k < kEllipseSegments; ++k) {
                const float t = 2 * std::numbers::pi_v<float> * float(k) / kEllipseSegments;
                vh.AddVert(place(centre + Vec2{std::cos(t) * r.width / 2, std::sin(t) * r.height / 2}), color,
                           {0, 0});
                // Vertex 0 is the centre, so rim vertex k is number 1 + k. The remainder closes
                // the ring: k = 23 gives triangle 0, 24, 1.
                vh.AddTriangle(0, 1 + k, 1 + (k + 1) % kEllipseSegments);
            }
        } else {
            for (Vec2 p :
                 {Vec2{r.x, r.y}, Vec2{r.x, r.yMax()}, Vec2{r.xMax(), r.yMax()}, Vec2{r.xMax(), r.y}})
                vh.AddVert(place(p), color, {0, 0});
            vh.AddTriangle(0, 1, 2);
            vh.AddTriangle(2, 3, 0);
        }
        // A missing sprite draws its labelled box over the part's bounds.
        Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        // Measured on the placed vertices, so a rotated part gets the upright box around it. Each
        // branch above adds at least four vertices, so the huge starting values are replaced.
        for (const UIVertex& v : vh.vertices()) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        }
        ctx.AddMesh(owner, vh, sprite, false, source, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
}

Rect SkeletonLocalBounds(const Skeleton& s, float scale) {
    if (!s.hasData()) return {};
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    ForEachCorner(s, scale, [&](Vec2 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    });
    // With no drawn part the callback never ran and lo.x is still 1e30, above hi.x at -1e30. An
    // empty rectangle is returned instead of one with a huge negative size.
    if (lo.x > hi.x) return {};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace engine

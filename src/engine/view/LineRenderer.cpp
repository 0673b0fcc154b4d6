// Line strip geometry: one quad per segment, widths and colours interpolated by length.
#include "engine/view/LineRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathJson.h"
#include "engine/view/View.h"

#include <algorithm>

namespace engine {

const FieldTable<LineRenderer>& LineRenderer::Fields() {
    using L = LineRenderer;
    // Built on the first call and shared by all later ones. A new field is reachable through the
    // table only once it is added here.
    static const auto t = FieldTable<L>()
                              .Add("positions", &L::positions)
                              .Add("startWidth", &L::startWidth)
                              .Add("endWidth", &L::endWidth)
                              .Add("startColor", &L::startColor)
                              .Add("endColor", &L::endColor)
                              .Add("useWorldSpace", &L::useWorldSpace)
                              .Add("loop", &L::loop);
    return t;
}

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index < 0 || index >= positionCount()) {
        LogError("view", Str("line point ", index, " out of range (", positionCount(), " points)"));
        return;
    }
    positions[size_t(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions[size_t(index)];
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
    // Works on a copy, so the stored positions stay in their own space.
    std::vector<Vec3> pts = positions;
    if (!useWorldSpace)
        for (Vec3& p : pts)
            p = transform()->TransformPoint(p);
    // Closing repeats the first point at the end, which gives Draw its last segment. With two
    // points it would only retrace the single segment, so they stay open.
    if (loop && pts.size() > 2) pts.push_back(pts.front());
    return pts;
}

void LineRenderer::Draw(DrawContext& ctx) {
    std::vector<Vec3> pts = WorldPoints();
    if (pts.size() < 2) return;
    std::vector<float> along(pts.size(), 0.f);
    for (size_t i = 1; i < pts.size(); ++i)
        along[i] = along[i - 1] + Vec2::Distance(pts[i - 1].xy(), pts[i].xy());
    // When all points coincide the length is 0, and 1 avoids dividing by it.
    float total = along.back() > 0 ? along.back() : 1.f;
    VertexHelper vh;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Vec2 a = pts[i].xy(), b = pts[i + 1].xy();
        Vec2 d = (b - a).Normalized();
        // Two equal points give no direction to widen along, so the segment is left out.
        if (d == Vec2{}) continue;
        // The direction turned a quarter left: (1,0) gives (0,1). The widths below are halved
        // because the quad extends to both sides of the line.
        Vec2 n{-d.y, d.x};
        float ta = along[i] / total, tb = along[i + 1] / total;
        float wa = Lerp(startWidth, endWidth, ta) / 2, wb = Lerp(startWidth, endWidth, tb) / 2;
        Color32 ca = Color32::From(Color::Lerp(startColor, endColor, ta));
        Color32 cb = Color32::From(Color::Lerp(startColor, endColor, tb));
        // Each segment adds four vertices of its own, so its triangles count from the current
        // total. Neighbouring quads meet at the shared point without a joint shape.
        int s = vh.currentVertCount();
        vh.AddVert(Vec3(a - n * wa), ca, {0, 0});
        vh.AddVert(Vec3(a + n * wa), ca, {0, 1});
        vh.AddVert(Vec3(b + n * wb), cb, {1, 1});
        vh.AddVert(Vec3(b - n * wb), cb, {1, 0});
        vh.AddTriangle(s, s + 1, s + 2);
        vh.AddTriangle(s + 2, s + 3, s);
    }
    ctx.AddWorldMesh(vh, 0, name());
}

Rect LineRenderer::bounds() const {
    // Uses the same points as Draw, so local space and looping are taken into account.
    std::vector<Vec3> pts = WorldPoints();
    if (pts.empty()) return {};
    float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (Vec3 p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Half the larger end width is added on all sides, which covers the line at its widest
    // whatever its direction.
    float w = std::max(startWidth, endWidth) / 2;
    return {x0 - w, y0 - w, x1 - x0 + 2 * w, y1 - y0 + 2 * w};
}

KM_REGISTER_COMPONENT_BASE(LineRenderer, Renderer);
KM_REGISTER_FIELDS(LineRenderer);

} // namespace engine

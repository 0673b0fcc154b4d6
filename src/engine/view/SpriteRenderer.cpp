// World sprite geometry.
#include "engine/view/SpriteRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathJson.h"
#include "engine/view/View.h"

#include <algorithm>

namespace engine {

// Builds a sprite's mesh in local units around its pivot and hands it to the draw context together
// with the object's transform. Draw and bounds both start from the unflipped localRect and then
// apply the flips separately, Draw by mirroring vertices and bounds by moving the rectangle. A
// change to how flipping works therefore has to be made in both.
NLOHMANN_JSON_SERIALIZE_ENUM(SpriteDrawMode, {{SpriteDrawMode::Simple, "Simple"},
                                              {SpriteDrawMode::Sliced, "Sliced"},
                                              {SpriteDrawMode::Tiled, "Tiled"}})

const FieldTable<SpriteRenderer>& SpriteRenderer::Fields() {
    using S = SpriteRenderer;
    static const auto t = FieldTable<S>()
                              .Add("sprite", &S::sprite)
                              .Add("color", &S::color)
                              .Add("flipX", &S::flipX)
                              .Add("flipY", &S::flipY)
                              .Add("drawMode", &S::drawMode)
                              .Add("size", &S::size)
                              .Add("grey", &S::grey);
    return t;
}

Rect SpriteRenderer::localRect() const {
    Vec2 s = drawMode == SpriteDrawMode::Simple ? sprite.size() : size;
    Vec2 p = sprite.pivotNormalized();
    // The pivot lands on the local origin: a 2 x 1 sprite with pivot (0.5, 0.5) gives x -1, y
    // -0.5, width 2, height 1.
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (!sprite) return;
    Rect r = localRect();
    Color32 c = Color32::From(color);
    VertexHelper vh;
    // Without a border there are no edges to preserve, so Sliced and Tiled also become a single
    // quad, stretched to `size`.
    if (drawMode == SpriteDrawMode::Simple || sprite.border().IsZero())
        vh.AddQuad({r.x, r.y}, {r.xMax(), r.yMax()}, c, sprite.outerUV());
    else
        AddSlicedMesh(vh, r, sprite.border() / sprite.pixelsPerUnit(), sprite.outerUV(), sprite.innerUV(), c,
                      true);
    if (flipX || flipY)
        for (UIVertex& v : vh.vertices()) {
            // The pivot is the local origin, so negating a coordinate mirrors the mesh about the
            // pivot.
            if (flipX) v.position.x = -v.position.x;
            if (flipY) v.position.y = -v.position.y;
        }
    ctx.AddMesh(*transform(), vh, sprite, grey, name(), r);
}

Rect SpriteRenderer::bounds() const {
    Rect r = localRect();
    // The mirrored left edge is the old right edge negated: x -0.5 with width 2 ends at 1.5, so
    // the new x is -1.5 and the width stays 2.
    if (flipX) r.x = -r.xMax();
    if (flipY) r.y = -r.yMax();
    const Transform* t = transform();
    // Under rotation any corner may be the outermost one, so all four are transformed before
    // taking the extremes.
    Vec3 pts[4] = {t->TransformPoint({r.x, r.y, 0}), t->TransformPoint({r.xMax(), r.y, 0}),
                   t->TransformPoint({r.xMax(), r.yMax(), 0}), t->TransformPoint({r.x, r.yMax(), 0})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (Vec3 p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

const FieldTable<Renderer>& Renderer::Fields() {
    // The sorting fields are listed here once; the SpriteRenderer table holds only its own fields
    // and names Renderer as its base when registered.
    static const auto t = FieldTable<Renderer>()
                              .Add("sortingLayerName", &Renderer::sortingLayerName)
                              .Add("sortingOrder", &Renderer::sortingOrder);
    return t;
}
KM_REGISTER_COMPONENT(Renderer);
KM_REGISTER_FIELDS(Renderer);

KM_REGISTER_COMPONENT_BASE(SpriteRenderer, Renderer);
KM_REGISTER_FIELDS(SpriteRenderer);

} // namespace engine

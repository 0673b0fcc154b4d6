// Graphic base: default mesh, hit test, drawing with tint and group alpha.
#include "engine/view/ui/Graphic.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathJson.h"
#include "engine/view/View.h"
#include "engine/view/ui/Canvas.h"
#include "engine/view/ui/LayoutDirty.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/RectTransformUtility.h"

namespace engine {

// Gives a canvas element its default look, hit test and draw step. Draw has OnPopulateMesh fill a
// fresh VertexHelper, multiplies the vertex colours by the tint and the group alpha, then passes
// the mesh, sprite and grey flag to the DrawContext. A subclass that replaces only the mesh
// therefore keeps the tinting.
const FieldTable<Graphic>& Graphic::Fields() {
    static const auto t = FieldTable<Graphic>()
                              .Add("color", &Graphic::m_Color)
                              .Add("raycastTarget", &Graphic::m_RaycastTarget)
                              .Add("material", &Graphic::m_Material);
    return t;
}

// A failed cast leaves the cached pointer null, so an object without a RectTransform repeats the
// look-up on each call and gets nullptr.
RectTransform* Graphic::rectTransform() const {
    // An object keeps its transform for life, so the look-up is made once.
    if (!rectTransform_.value) rectTransform_.value = dynamic_cast<RectTransform*>(transform());
    return rectTransform_.value;
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

Rect Graphic::GetPixelAdjustedRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect{};
}

void Graphic::CrossFadeColor(Color target, float, bool, bool useAlpha) {
    // Without useAlpha the tint keeps its own alpha, so a fade set by CrossFadeAlpha survives a
    // colour change.
    tint_ = {target.r, target.g, target.b, useAlpha ? target.a : tint_.a};
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) {
    tint_.a = alpha;
}

void Graphic::SetAllDirty() {
    ui::MarkLayoutDirty();
}
void Graphic::SetLayoutDirty() {
    ui::MarkLayoutDirty();
}
void Graphic::OnEnable() {
    ui::MarkLayoutDirty();
}
void Graphic::OnDisable() {
    ui::MarkLayoutDirty();
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    Rect r = GetPixelAdjustedRect();
    vh.AddQuad({r.x, r.y}, {r.xMax(), r.yMax()}, Color32::From(m_Color), {0, 0, 1, 1});
}

bool Graphic::Raycast(Vec2 screen, const Camera* eventCamera) const {
    RectTransform* rt = rectTransform();
    return rt && RectTransformUtility::RectangleContainsScreenPoint(rt, screen, eventCamera);
}

void Graphic::Draw(DrawContext& ctx, float alpha) {
    if (!rectTransform()) return;
    VertexHelper vh;
    OnPopulateMesh(vh);
    if (vh.currentVertCount() == 0) return;
    Color k{tint_.r, tint_.g, tint_.b, tint_.a * alpha};
    // White would change nothing, so the loop is skipped. Otherwise the factors multiply: vertex
    // alpha 1, tint alpha 0.5 and group alpha 0.5 draw at 0.25.
    if (k != Color::White())
        for (UIVertex& v : vh.vertices())
            v.color = Color32::From(v.color.ToColor() * k);
    Material* m = material();
    ctx.AddMesh(*transform(), vh, mainSprite(), m && m->grey, name(), GetPixelAdjustedRect());
}

KM_REGISTER_COMPONENT(Graphic);
KM_REGISTER_FIELDS(Graphic);

} // namespace engine

// World text placement.
#include "engine/view/TextMesh.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathJson.h"
#include "engine/view/TextLayout.h"
#include "engine/view/View.h"

namespace engine {

// Measures and draws text placed around the object's position, with the layout done in font units
// and scaled to world units by characterSize / 10. SettingsFor prepares the layout settings for
// both passes: localRect measures with an empty rectangle, and Draw lays the text out again inside
// the measured one. `anchor` places the whole block, while `alignment` only shifts lines within
// it.
NLOHMANN_JSON_SERIALIZE_ENUM(TextAlignment, {{TextAlignment::Left, "Left"},
                                             {TextAlignment::Center, "Center"},
                                             {TextAlignment::Right, "Right"}})

const FieldTable<TextMesh>& TextMesh::Fields() {
    using T = TextMesh;
    static const auto t = FieldTable<T>()
                              .Add("text", &T::text)
                              .Add("font", &T::font)
                              .Add("fontSize", &T::fontSize)
                              .Add("characterSize", &T::characterSize)
                              .Add("lineSpacing", &T::lineSpacing)
                              .Add("anchor", &T::anchor)
                              .Add("alignment", &T::alignment)
                              .Add("color", &T::color)
                              .Add("richText", &T::richText);
    return t;
}

namespace {
TextSettings SettingsFor(const TextMesh& m, Vec2 extents) {
    TextSettings s;
    s.face = Fonts::FaceFor(m.font, m.text);
    // LayoutText returns nothing for a size of zero or less, so such values fall back to 20.
    s.fontSize = m.fontSize > 0 ? m.fontSize : 20;
    s.lineSpacing = m.lineSpacing;
    // The upper row is enough, because Draw passes a rectangle exactly as tall as the text.
    s.alignment = m.alignment == TextAlignment::Left    ? TextAnchor::UpperLeft
                  : m.alignment == TextAlignment::Right ? TextAnchor::UpperRight
                                                        : TextAnchor::UpperCenter;
    s.wrap = false;
    s.truncate = false;
    s.richText = m.richText;
    s.color = m.color;
    s.extents = extents;
    return s;
}
} // namespace

Rect TextMesh::localRect() const {
    // An empty rectangle will do for measuring: with wrapping and truncation off, width and height
    // don't depend on it.
    TextSettings s = SettingsFor(*this, {});
    auto layout = LayoutText(text, s);
    float k = characterSize / 10.f;
    float w = layout.width * k, h = layout.height * k;
    float top = AnchorYDown(anchor) * h;
    // With characterSize 0.1 a layout of 200 x 40 scales to 2 x 0.4; MiddleCenter then gives x -1,
    // top 0.2 and y -0.2.
    return {-AnchorX(anchor) * w, top - h, w, h};
}

void TextMesh::Draw(DrawContext& ctx) {
    if (text.empty()) return;
    float k = characterSize / 10.f;
    // Must precede the divisions by k below.
    if (k <= 0) return;
    Rect r = localRect();
    // Dividing by k turns the world-sized block back into layout units, so shorter lines are
    // aligned against the widest one.
    TextSettings s = SettingsFor(*this, {r.width / k, r.height / k});
    ctx.AddText(*transform(), r, LayoutText(text, s), s, 1.f, name(), k);
}

Rect TextMesh::bounds() const {
    Rect r = localRect();
    Vec3 a = transform()->TransformPoint({r.x, r.y, 0}),
         b = transform()->TransformPoint({r.xMax(), r.yMax(), 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

KM_REGISTER_COMPONENT_BASE(TextMesh, Renderer);
KM_REGISTER_FIELDS(TextMesh);

} // namespace engine

// The sliced fill: the nine-slice's edges cut back along the fill axis to the fill amount.
#include "ui/ExtendImage.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/view/VertexHelper.h"
#include "engine/view/ui/RectTransform.h"

namespace ExtendUI {

// Builds the mesh of a nine-slice bar that is cut at its fill amount. OnPopulateMesh chooses
// between this path and the base image. GenerateSlicedSprite gets fitted borders from
// GetAdjustedBorders, lays out four edges per axis in the scratch arrays, moves the edge where the
// fill ends, and emits the remaining cells through AddQuad.
KM_REGISTER_COMPONENT_NAMED(ExtendImage, engine::Image, "ExtendImage");
KM_REGISTER_FIELDS(ExtendImage);

const engine::FieldTable<ExtendImage>& ExtendImage::Fields() {
    static const auto t =
        engine::FieldTable<ExtendImage>().Add("m_SlicedClipMode", &ExtendImage::m_SlicedClipMode);
    return t;
}

void ExtendImage::OnPopulateMesh(engine::VertexHelper& vh) {
    const bool lineFill = fillMethod() == FillMethod::Horizontal || fillMethod() == FillMethod::Vertical;
    if (type() == Type::Filled && m_SlicedClipMode && lineFill && hasBorder())
        GenerateSlicedSprite(vh);
    else
        Image::OnPopulateMesh(vh);
}

// The pointers pair x with z and y with w inside the by-value parameter, so the caller's border is
// untouched. Borders of 20 and 20 on a width of 30 add up to 40, are scaled by 0.75 to 15 each,
// and leave no centre.
engine::Vec4 ExtendImage::GetAdjustedBorders(engine::Vec4 border, engine::Rect adjustedRect) const {
    const engine::Rect own = rectTransform() ? rectTransform()->rect() : adjustedRect;
    float* lo[2] = {&border.x, &border.y};
    float* hi[2] = {&border.z, &border.w};
    const float ownSize[2] = {own.width, own.height};
    const float size[2] = {adjustedRect.width, adjustedRect.height};
    for (int axis = 0; axis < 2; ++axis) {
        // An own size of 0 cannot be divided by, so that axis keeps its unscaled border.
        if (ownSize[axis] != 0) {
            const float scale = size[axis] / ownSize[axis];
            *lo[axis] *= scale;
            *hi[axis] *= scale;
        }
        const float sum = *lo[axis] + *hi[axis];
        if (sum != 0 && sum > size[axis]) {
            const float scale = size[axis] / sum;
            *lo[axis] *= scale;
            *hi[axis] *= scale;
        }
    }
    return border;
}

void ExtendImage::GenerateSlicedSprite(engine::VertexHelper& vh) {
    // 1. The sprite's rectangles, padding and border.
    const engine::Sprite s = overrideSprite();
    const engine::Vec4 outer = s ? s.outerUV() : engine::Vec4{};
    const engine::Vec4 inner = s ? s.innerUV() : engine::Vec4{};
    const engine::Vec4 padding = s ? s.padding() : engine::Vec4{};
    const engine::Vec4 spriteBorder = s ? s.border() : engine::Vec4{};
    // 2. The rectangle and the border in its units.
    const engine::Rect r = GetPixelAdjustedRect();
    const float ppu = pixelsPerUnit();
    const engine::Vec4 border = GetAdjustedBorders(spriteBorder / ppu, r);
    const engine::Vec4 pad = padding / ppu;
    // 3. Edges and their texture coordinates.
    auto& V = s_VertScratch;
    auto& U = s_UVScratch;
    V[0] = {pad.x, pad.y};
    V[1] = {border.x, border.y};
    V[2] = {r.width - border.z, r.height - border.w};
    V[3] = {r.width - pad.z, r.height - pad.w};
    // Up to here the edges are measured from the rectangle's corner; this moves them to its real
    // origin.
    for (engine::Vec2& v : V)
        v += engine::Vec2{r.x, r.y};
    U[0] = {outer.x, outer.y};
    U[1] = {inner.x, inner.y};
    U[2] = {inner.z, inner.w};
    U[3] = {outer.z, outer.w};
    // 4. The cut along the fill axis.
    const bool horizontal = fillMethod() == FillMethod::Horizontal;
    auto along = [horizontal](engine::Vec2& v) -> float& { return horizontal ? v.x : v.y; };
    // Cleared before the early return, so a rectangle without length along the axis leaves an
    // empty mesh.
    vh.Clear();
    const float L = along(V[3]) - along(V[0]);
    if (L <= 0) return;
    // t and u are the shares of the first end and the centre. A length of 100 with borders of 20
    // and no padding gives t 0.2 and u 0.6.
    const float t = (along(V[1]) - along(V[0])) / L;
    const float u = (along(V[2]) - along(V[1])) / L;
    const float f = fillAmount();
    int bands = 3;
    if (f >= t + u) {
        // With those numbers, f 0.9 gives v 0.5 and the last edge moves from 100 to 90. The
        // texture is cut by the same share, so the end is cropped, not squashed.
        const float endShare = (along(V[3]) - along(V[2])) / L;
        const float v = endShare > 0 ? 1 - (f - t - u) / endShare : 0;
        along(V[3]) -= (along(V[3]) - along(V[2])) * v;
        along(U[3]) -= (along(U[3]) - along(U[2])) * v;
    } else if (f >= t) {
        // f 0.5 moves the edge from 80 to 50 and drops the far end. The texture edge stays, so the
        // whole centre strip is drawn over the shorter length. Here f lies between t and t + u, so
        // u is above 0.
        along(V[2]) -= (along(V[2]) - along(V[1])) * (1 - (f - t) / u);
        bands = 2;
    } else {
        // f 0.1 gives v 0.5: half of the first end remains, up to 10.
        const float v = 1 - f / t;
        along(V[1]) -= (along(V[1]) - along(V[0])) * v;
        along(U[1]) -= (along(U[1]) - along(U[0])) * v;
        bands = 1;
    }
    // 5. Columns outer, rows inner; the centre only with fillCenter.
    const int columns = horizontal ? bands : 3, rows = horizontal ? 3 : bands;
    const engine::Color32 color = engine::Color32::From(m_Color);
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            if (i == 1 && j == 1 && !fillCenter()) continue;
            AddQuad(vh, {V[i].x, V[j].y}, {V[i + 1].x, V[j + 1].y}, color, {U[i].x, U[j].y},
                    {U[i + 1].x, U[j + 1].y});
        }
}

void ExtendImage::AddQuad(engine::VertexHelper& vh, engine::Vec2 posMin, engine::Vec2 posMax,
                          engine::Color32 color, engine::Vec2 uvMin, engine::Vec2 uvMax) {
    vh.AddQuad(posMin, posMax, color, {uvMin.x, uvMin.y, uvMax.x, uvMax.y});
}

} // namespace ExtendUI

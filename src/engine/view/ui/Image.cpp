// Image meshes: simple, sliced, tiled and filled (bars and pies).
#include "engine/view/ui/Image.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathJson.h"
#include "engine/view/Screen.h"
#include "engine/view/ui/Canvas.h"
#include "engine/view/ui/LayoutDirty.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Builds the mesh of an image from its sprite, type and rect, and works out the minimum and
// preferred sizes for layout. OnPopulateMesh clears the helper and hands over to one generator by
// type; without a sprite it draws one plain quad, or the fill shape for a filled image. The plain
// quad and Raycast both use ReachedRect, so colour drawn beyond the rect can also be hit. Borders,
// tiles and sizes are sprite pixels divided by pixelsPerUnit. Radial fills take their outline from
// SectorPolygon and turn it into a triangle fan.
NLOHMANN_JSON_SERIALIZE_ENUM(Image::Type, {{Image::Type::Simple, "Simple"},
                                           {Image::Type::Sliced, "Sliced"},
                                           {Image::Type::Tiled, "Tiled"},
                                           {Image::Type::Filled, "Filled"}})
NLOHMANN_JSON_SERIALIZE_ENUM(Image::FillMethod, {{Image::FillMethod::Horizontal, "Horizontal"},
                                                 {Image::FillMethod::Vertical, "Vertical"},
                                                 {Image::FillMethod::Radial90, "Radial90"},
                                                 {Image::FillMethod::Radial180, "Radial180"},
                                                 {Image::FillMethod::Radial360, "Radial360"}})

const FieldTable<Image>& Image::Fields() {
    using I = Image;
    static const auto t = [] {
        FieldTable<I> f;
        f.Add("sprite", &I::m_Sprite)
            .Add("type", &I::m_Type)
            .Add("preserveAspect", &I::m_PreserveAspect)
            .Add("fillCenter", &I::m_FillCenter)
            .Add("fillMethod", &I::m_FillMethod)
            .Add("fillAmount", &I::m_FillAmount)
            .Add("fillClockwise", &I::m_FillClockwise)
            .Add("fillOrigin", &I::m_FillOrigin)
            .Add("pixelsPerUnitMultiplier", &I::m_PixelsPerUnitMultiplier);
        return f;
    }();
    return t;
}

void Image::SetSprite(Sprite s) {
    // Setting the same sprite again asks for no layout pass; the override sprite and the type ask
    // for one on every call.
    if (s == m_Sprite) return;
    m_Sprite = std::move(s);
    ui::MarkLayoutDirty();
}
void Image::SetOverrideSprite(Sprite s) {
    m_OverrideSprite = std::move(s);
    ui::MarkLayoutDirty();
}
void Image::SetType(Type t) {
    m_Type = t;
    ui::MarkLayoutDirty();
}

// Divides the sprite's density by the root canvas's reference and applies the multiplier. A sprite
// at 200 against a reference of 100 gives 2, so 64 sprite pixels measure 32 local units. A missing
// sprite or canvas, or a reference of zero or less, counts as 100.
float Image::pixelsPerUnit() const {
    float spritePpu = overrideSprite() ? overrideSprite().pixelsPerUnit() : 100.f;
    Canvas* c = canvas();
    float ref = c ? c->rootCanvas()->referencePixelsPerUnit : 100.f;
    return spritePpu / (ref > 0 ? ref : 100.f) * m_PixelsPerUnitMultiplier;
}

void Image::SetNativeSize() {
    Sprite s = overrideSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    float ppu = pixelsPerUnit();
    // The anchors are brought together first because the size delta is the whole size only when
    // they coincide; between stretched anchors it would be added to their span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({s.rect().width / ppu, s.rect().height / ppu});
}

float Image::minWidth() const {
    Sprite s = overrideSprite();
    if (!s || (m_Type != Type::Sliced && m_Type != Type::Tiled)) return 0;
    // For width the border's x and z count, for height y and w. Borders of 12 and 8 pixels at 2
    // pixels per unit need at least 10 units.
    return (s.border().x + s.border().z) / pixelsPerUnit();
}
float Image::preferredWidth() const {
    Sprite s = overrideSprite();
    return s ? s.rect().width / pixelsPerUnit() : 0;
}
float Image::minHeight() const {
    Sprite s = overrideSprite();
    if (!s || (m_Type != Type::Sliced && m_Type != Type::Tiled)) return 0;
    return (s.border().y + s.border().w) / pixelsPerUnit();
}
float Image::preferredHeight() const {
    Sprite s = overrideSprite();
    return s ? s.rect().height / pixelsPerUnit() : 0;
}

// Finds the local rect that a plain-colour image covers. Sides lying on the canvas's edge are
// moved out to the window's edge where the canvas stops short of it: in a window 1000 pixels wide
// with the canvas from 100 to 900, an image from 100 to 500 gets its left side moved to 0 and
// keeps its right at 500. The comparison is made in screen pixels and the result turned back into
// local space; wherever that cannot be done the plain rect is returned.
Rect Image::ReachedRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (overrideSprite() || m_Type == Type::Filled) return r;
    // A window of the screens' own shape: the canvas fills it, nothing has further to reach.
    const Rect area = Screen::UprightArea();
    if (area.width >= float(Screen::width()) - 0.5f && area.height >= float(Screen::height()) - 0.5f)
        return r;
    Canvas* c = canvas();
    Canvas* root = c ? c->rootCanvas() : nullptr;
    RectTransform* rootRect = root ? root->rectTransform() : nullptr;
    if (!rootRect || root->renderMode == RenderMode::WorldSpace) return r;
    const Camera* cam = root->isOverlay() ? nullptr : root->eventCamera();
    // Only an upright rect: a turned one has no side to lie along the canvas's.
    Vec3 corners[4];
    rt->GetWorldCorners(corners);
    const Vec2 bl = RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
    const Vec2 tl = RectTransformUtility::WorldToScreenPoint(cam, corners[1]);
    const Vec2 br = RectTransformUtility::WorldToScreenPoint(cam, corners[3]);
    constexpr float kNear = 0.5f; // screen pixels
    // A mirrored rect passes this test as well, which is why flipX and flipY are needed further
    // down.
    if (std::abs(bl.x - tl.x) > kNear || std::abs(bl.y - br.y) > kNear) return r;

    const Rect on = RectTransformUtility::ScreenRect(rt, cam);
    const Rect canvasOn = RectTransformUtility::ScreenRect(rootRect, cam);
    const float winW = float(Screen::width()), winH = float(Screen::height());
    // Each side on the canvas's edge, where the canvas stops short of the window's, goes to the window's.
    auto reaches = [&](float side, float canvasSide, float windowSide) {
        // The second condition leaves a side alone when the canvas already meets the window there.
        // With side and canvas both at 100 and the window at 0 the side reaches; with all three at
        // 0 it does not.
        return std::abs(side - canvasSide) <= kNear && std::abs(canvasSide - windowSide) > kNear;
    };
    const bool left = reaches(on.x, canvasOn.x, 0), right = reaches(on.xMax(), canvasOn.xMax(), winW);
    const bool bottom = reaches(on.y, canvasOn.y, 0), top = reaches(on.yMax(), canvasOn.yMax(), winH);
    if (!left && !right && !bottom && !top) return r;
    // A side that does not reach keeps its screen position here only to complete the two points;
    // its converted value is not used.
    const Vec2 lo{left ? 0.f : on.x, bottom ? 0.f : on.y},
        hi{right ? winW : on.xMax(), top ? winH : on.yMax()};
    Vec2 a, b;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, lo, cam, a) ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, hi, cam, b))
        return r;
    // Only the sides that reach move; a mirrored rect has its screen left at its local right.
    float x0 = r.x, x1 = r.xMax(), y0 = r.y, y1 = r.yMax();
    const bool flipX = a.x > b.x, flipY = a.y > b.y;
    // If a.x is 50 and b.x is -50 the rect is mirrored, so reaching the screen's left writes 50
    // into x1 and leaves x0 as it was.
    if (left) (flipX ? x1 : x0) = a.x;
    if (right) (flipX ? x0 : x1) = b.x;
    if (bottom) (flipY ? y1 : y0) = a.y;
    if (top) (flipY ? y0 : y1) = b.y;
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Image::Raycast(Vec2 screen, const Camera* eventCamera) const {
    // The plain rect first: most images are hit or missed there, and the reach (which only widens the
    // rect) is worked out only for a plain-colour image the point misses.
    if (Graphic::Raycast(screen, eventCamera)) return true;
    if (overrideSprite() || m_Type == Type::Filled) return false;
    RectTransform* rt = rectTransform();
    Vec2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, eventCamera, local))
        return false;
    const Rect r = ReachedRect();
    // Points exactly on a side count as hits.
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    // Without a sprite the rect is plain colour; a filled one still shows only its fill.
    if (!overrideSprite()) {
        if (m_Type == Type::Filled) {
            GenerateFilledSprite(vh);
        } else {
            const Rect r = ReachedRect();
            vh.AddQuad({r.x, r.y}, {r.xMax(), r.yMax()}, Color32::From(m_Color), {0, 0, 1, 1});
        }
        return;
    }
    switch (m_Type) {
    case Type::Simple:
        GenerateSimpleSprite(vh, m_PreserveAspect);
        break;
    case Type::Sliced:
        GenerateSlicedSprite(vh);
        break;
    case Type::Tiled:
        GenerateTiledSprite(vh);
        break;
    case Type::Filled:
        GenerateFilledSprite(vh);
        break;
    }
}

void Image::GenerateSimpleSprite(VertexHelper& vh, bool keepAspect) {
    Rect r = GetPixelAdjustedRect();
    Sprite s = overrideSprite();
    // The checks keep both ratios free of division by zero. A positive rect also means there is a
    // RectTransform to read the pivot from, since GetPixelAdjustedRect returns an empty rect
    // without one.
    if (keepAspect && s.rect().width > 0 && s.rect().height > 0 && r.width > 0 && r.height > 0) {
        float spriteRatio = s.rect().width / s.rect().height, rectRatio = r.width / r.height;
        Vec2 pivot = rectTransform()->pivot();
        // The sprite is fitted inside the rect and the pivot shares out the space left over. A 200
        // by 100 sprite in a 100 by 100 rect has ratio 2 against 1, so the height becomes 50, and
        // a pivot.y of 0.5 raises the bottom by 25.
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    vh.AddQuad({r.x, r.y}, {r.xMax(), r.yMax()}, Color32::From(m_Color), s.outerUV());
}

void Image::GenerateSlicedSprite(VertexHelper& vh) {
    if (!hasBorder()) {
        // Without a border there is nothing to slice, and the sprite is stretched over the rect
        // whatever m_PreserveAspect says.
        GenerateSimpleSprite(vh, false);
        return;
    }
    Sprite s = overrideSprite();
    // Only the border is converted to local units; the UVs are passed on as the sprite gives them.
    AddSlicedMesh(vh, GetPixelAdjustedRect(), s.border() / pixelsPerUnit(), s.outerUV(), s.innerUV(),
                  Color32::From(m_Color), m_FillCenter);
}

void Image::GenerateTiledSprite(VertexHelper& vh) {
    Sprite s = overrideSprite();
    Rect r = GetPixelAdjustedRect();
    float tw = s.rect().width / pixelsPerUnit(), th = s.rect().height / pixelsPerUnit();
    // A tile size of zero or less would keep the loops below from ever advancing. The tile limit
    // bounds the mesh: 5-unit tiles in a 1000 by 1000 rect would need 40000 quads, so one
    // stretched quad is drawn instead.
    if (tw <= 0 || th <= 0 || (r.width / tw) * (r.height / th) > 10000) {
        GenerateSimpleSprite(vh, false);
        return;
    }
    Vec4 uv = s.outerUV();
    Color32 c = Color32::From(m_Color);
    // The small margin stops rounding in the repeated additions from adding a sliver of a tile at
    // the far side.
    for (float y = r.y; y < r.yMax() - 1e-4f; y += th)
        for (float x = r.x; x < r.xMax() - 1e-4f; x += tw) {
            float x1 = std::min(x + tw, r.xMax()), y1 = std::min(y + th, r.yMax());
            // The last tile in a row or column is cut, and its UVs are cut in proportion. With
            // 100-unit tiles in a 250-unit rect the third is 50 wide and shows the left half of
            // the sprite.
            Vec4 part{uv.x, uv.y, uv.x + (uv.z - uv.x) * (x1 - x) / tw, uv.y + (uv.w - uv.y) * (y1 - y) / th};
            vh.AddQuad({x, y}, {x1, y1}, c, part);
        }
}

namespace {
constexpr float kPi = 3.14159265358979f;

/// The part of `r` inside the pie slice from `a0` degrees sweeping `sweep` degrees (negative:
/// clockwise) around `c`, as a fan: centre first, then the boundary in sweep order.
std::vector<Vec2> SectorPolygon(Rect r, Vec2 c, float a0, float sweep) {
    // Finds where the ray at this angle leaves the rect, taking the nearest of the sides it heads
    // for. From (50, 25) in a 100 by 50 rect at the origin, 0 degrees gives t = 50 and the point
    // (100, 25). Directions almost parallel to a side skip it, which avoids dividing by nearly
    // zero.
    auto hit = [&](float deg) {
        Vec2 d{std::cos(deg * kPi / 180), std::sin(deg * kPi / 180)};
        float t = std::numeric_limits<float>::infinity();
        if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
        return c + d * std::max(0.f, t);
    };
    float lo = std::min(a0, a0 + sweep), hi = std::max(a0, a0 + sweep);
    struct Corner {
        float angle;
        Vec2 p;
    };
    std::vector<Corner> corners;
    for (Vec2 p : {Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.xMax(), r.yMax()}, Vec2{r.x, r.yMax()}}) {
        // A quarter pie is centred on a corner. That corner has no angle of its own and is already
        // the fan's first point.
        if ((p - c).Length() < 1e-5f) continue;
        float a = std::atan2(p.y - c.y, p.x - c.x) * 180 / kPi;
        // Brings the angle into the first turn above lo, so one comparison with hi decides. For a
        // slice from -90 to 180, a corner at -135 becomes 225 and is left out. The margins also
        // drop a corner lying on either end ray, because hit() supplies that point.
        while (a <= lo + 1e-3f)
            a += 360;
        while (a - 360 > lo + 1e-3f)
            a -= 360;
        if (a < hi - 1e-3f) corners.push_back({a, p});
    }
    std::sort(corners.begin(), corners.end(), [&](const Corner& x, const Corner& y) {
        // A clockwise sweep meets the corners at falling angles. Out of this order the fan's
        // triangles would overlap.
        return sweep > 0 ? x.angle < y.angle : x.angle > y.angle;
    });
    std::vector<Vec2> poly{c, hit(a0)};
    for (const Corner& k : corners)
        poly.push_back(k.p);
    poly.push_back(hit(a0 + sweep));
    return poly;
}
} // namespace

void Image::GenerateFilledSprite(VertexHelper& vh) {
    Rect r = GetPixelAdjustedRect();
    // The sprite can be empty here, since OnPopulateMesh also sends filled images without one this
    // way.
    Vec4 uv = overrideSprite().outerUV();
    Color32 col = Color32::From(m_Color);
    float f = m_FillAmount;
    // Leaves the mesh empty, so Draw adds nothing. The size checks also protect the divisions in
    // uvAt.
    if (f <= 0 || r.width <= 0 || r.height <= 0) return;
    // UVs follow the position within the full rect, so a growing fill uncovers the picture instead
    // of squeezing it into the filled part.
    auto uvAt = [&](Vec2 p) {
        return Vec2{uv.x + (p.x - r.x) / r.width * (uv.z - uv.x),
                    uv.y + (p.y - r.y) / r.height * (uv.w - uv.y)};
    };
    auto quad = [&](Rect q) {
        Vec2 a = uvAt({q.x, q.y}), b = uvAt({q.xMax(), q.yMax()});
        vh.AddQuad({q.x, q.y}, {q.xMax(), q.yMax()}, col, {a.x, a.y, b.x, b.y});
    };
    if (m_FillMethod == FillMethod::Horizontal) {
        float w = r.width * f;
        // Origin 1 grows from the right: a 200-unit rect filled to 0.25 gets a 50-unit quad
        // starting 150 units in.
        quad({m_FillOrigin == 1 ? r.xMax() - w : r.x, r.y, w, r.height});
        return;
    }
    if (m_FillMethod == FillMethod::Vertical) {
        float h = r.height * f;
        quad({r.x, m_FillOrigin == 1 ? r.yMax() - h : r.y, r.width, h});
        return;
    }
    // A complete pie is simply the rect, so SectorPolygon is only asked for sweeps shorter than a
    // full turn, as its handling of angles needs.
    if (f >= 1) {
        quad(r);
        return;
    }
    Vec2 mid = r.center();
    // Keeps origins outside 0 to 3 from indexing past the tables below.
    int o = std::clamp(m_FillOrigin, 0, 3);
    Vec2 centre;
    float start, sweep;
    if (m_FillMethod == FillMethod::Radial360) {
        static const float starts[4] = {-90, 0, 90, 180}; // Bottom, Right, Top, Left
        centre = mid;
        start = starts[o];
        sweep = (m_FillClockwise ? -360.f : 360.f) * f;
    } else {
        bool is90 = m_FillMethod == FillMethod::Radial90;
        float span = is90 ? 90.f : 180.f;
        // Where a counter-clockwise fill starts, per origin.
        static const float ccw90[4] = {0, -90, -180, 90};  // BottomLeft, TopLeft, TopRight, BottomRight
        static const float ccw180[4] = {0, -90, -180, 90}; // Bottom, Left, Top, Right
        Vec2 c90[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
        Vec2 c180[4] = {{mid.x, r.y}, {r.x, mid.y}, {mid.x, r.yMax()}, {r.xMax(), mid.y}};
        centre = is90 ? c90[o] : c180[o];
        float ccwStart = is90 ? ccw90[o] : ccw180[o];
        // A clockwise fill starts at the other end of the span and runs back. For Radial90 at
        // origin 0 and amount 0.5, counter-clockwise covers 0 to 45 degrees and clockwise 90 down
        // to 45.
        start = m_FillClockwise ? ccwStart + span : ccwStart;
        sweep = (m_FillClockwise ? -span : span) * f;
    }
    std::vector<Vec2> poly = SectorPolygon(r, centre, start, sweep);
    int base = vh.currentVertCount();
    for (Vec2 p : poly)
        vh.AddVert(Vec3(p), col, uvAt(p));
    // Each triangle joins the centre to two neighbouring outline points. A Radial360 fill of a
    // square from the top, clockwise to 0.25, has centre, top middle, top right corner and right
    // middle: four points, two triangles.
    for (int i = 1; i + 1 < int(poly.size()); ++i)
        vh.AddTriangle(base, base + i, base + i + 1);
}

KM_REGISTER_COMPONENT_BASE(Image, Graphic);
KM_REGISTER_FIELDS(Image);

} // namespace engine

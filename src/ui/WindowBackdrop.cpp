// A backdrop over the whole window, beside the upright area as well.
#include "ui/WindowBackdrop.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/view/Screen.h"
#include "engine/view/ui/Canvas.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/RectTransform.h"

// Switches one rectangle between its template layout and a centred cover of the whole window.
// Start fits it once, and LateUpdate fits it again only when the screen's version number has
// changed. Both layouts are written to the same RectTransform, which is why the template values
// are kept in members.
KM_REGISTER_COMPONENT(WindowBackdrop);
KM_REGISTER_FIELDS(WindowBackdrop);

const engine::FieldTable<WindowBackdrop>& WindowBackdrop::Fields() {
    static const auto t = engine::FieldTable<WindowBackdrop>();
    return t;
}

void WindowBackdrop::Start() {
    Fit();
}

void WindowBackdrop::LateUpdate() {
    if (version_ != engine::Screen::version()) Fit();
}

void WindowBackdrop::Fit() {
    version_ = engine::Screen::version();
    auto* rt = dynamic_cast<engine::RectTransform*>(transform());
    engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    if (!rt || !canvas) return;
    // The template's values are noted once, before the first write; reading them on a later fit
    // could pick up the cover layout instead.
    if (!authored_) {
        authored_ = true;
        anchorMin_ = rt->anchorMin();
        anchorMax_ = rt->anchorMax();
        offsetMin_ = rt->offsetMin();
        offsetMax_ = rt->offsetMax();
    }
    const engine::Rect area = engine::Screen::UprightArea();
    const engine::Vec2 window{float(engine::Screen::width()), float(engine::Screen::height())};
    if (area.size() == window) {
        rt->SetAnchors(anchorMin_, anchorMax_);
        rt->SetOffsetMin(offsetMin_);
        rt->SetOffsetMax(offsetMax_);
        return;
    }
    // The window in canvas units, covered by the picture at its own shape (the area's when it has none).
    const engine::Vec2 cover = window / canvas->rootCanvas()->scaleFactor();
    float shape = area.width / area.height;
    if (auto* image = gameObject()->GetComponent<engine::Image>(); image && image->sprite())
        if (const engine::Rect r = image->sprite().rect(); r.width > 0 && r.height > 0)
            shape = r.width / r.height;
    // One side keeps the window's length and the other grows, so nothing stays uncovered. With
    // shape 0.5, a cover of 1600 x 900 becomes 1600 x 3200, and one of 400 x 1000 becomes 500 x
    // 1000.
    engine::Vec2 size = cover;
    if (cover.x / cover.y > shape)
        size.y = cover.x / shape;
    else
        size.x = cover.y * shape;
    rt->SetAnchors({.5f, .5f}, {.5f, .5f});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta(size);
}

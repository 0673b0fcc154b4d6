// The shown buttons' screen rectangles, checked against the window and against each other.
#include "app/LayoutCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/view/Screen.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Canvas.h"
#include "engine/view/ui/EventSystem.h"
#include "engine/view/ui/Mask.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/RectTransformUtility.h"

#include <algorithm>

namespace app {
namespace {
using engine::GameObject;
using engine::Rect;

/// Slack for rounding: a pixel's overlap or overhang is no fault.
constexpr float kSlack = 1.f;

// One button that passed the visibility and tap tests, with its clipped rectangle and whether that
// covers the whole upright area.
struct Shown {
    GameObject* g;
    Rect r;
    std::string path;
    bool backdrop;
};

// Walks up to the root, putting each name in front, which gives paths such as Canvas/Shop/Buy.
std::string PathOf(const GameObject* g) {
    std::string p = g->name();
    for (const GameObject* up = g->parentObject(); up; up = up->parentObject())
        p = up->name() + "/" + p;
    return p;
}

// An object counts as within itself, so a hit on the button's own graphic passes as well as one on
// its label.
bool Within(const GameObject* g, const GameObject* above) {
    for (; g; g = g->parentObject())
        if (g == above) return true;
    return false;
}

// Rectangles that do not meet give a zero size, never a negative one: spans 0 to 10 and 20 to 30
// yield x0 = 20, x1 = 10 and width 0.
Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Takes the smallest upright box around the four projected corners, so a rotated element gets a
// box larger than itself.
Rect ScreenRect(engine::RectTransform* rt, const engine::Camera* cam) {
    engine::Vec3 c[4];
    rt->GetWorldCorners(c);
    engine::Vec2 lo = engine::RectTransformUtility::WorldToScreenPoint(cam, c[0]), hi = lo;
    for (const auto& w : c) {
        const engine::Vec2 p = engine::RectTransformUtility::WorldToScreenPoint(cam, w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

/// The button's rectangle on screen, clipped by the masks above it; nullopt when it is not on a
/// screen-space canvas.
std::optional<Rect> VisibleRect(GameObject* g) {
    auto* rt = dynamic_cast<engine::RectTransform*>(g->transform());
    engine::Canvas* canvas = g->GetComponentInParent<engine::Canvas>();
    if (!rt || !canvas || canvas->rootCanvas()->renderMode == engine::RenderMode::WorldSpace)
        return std::nullopt;
    // An overlay canvas is projected without a camera; the masks below must use the same one, or
    // the rectangles would not be comparable.
    const engine::Camera* cam = canvas->isOverlay() ? nullptr : canvas->eventCamera();
    Rect r = ScreenRect(rt, cam);
    // The walk starts at the parent, so a mask on the button itself does not clip it. Each enabled
    // mask further up shrinks the result again.
    for (GameObject* up = g->parentObject(); up; up = up->parentObject()) {
        auto* m = up->GetComponent<engine::Mask>();
        auto* m2 = up->GetComponent<engine::RectMask2D>();
        auto* urt = dynamic_cast<engine::RectTransform*>(up->transform());
        if (urt && ((m && m->enabled()) || (m2 && m2->enabled()))) r = Intersect(r, ScreenRect(urt, cam));
    }
    return r;
}

/// True when a tap at one of five points of `r` reaches `g` (or a child of it) first.
bool TapReaches(GameObject* g, Rect r) {
    // The centre and four quarter points: a 100 x 40 button at the origin is probed at (50, 20),
    // (25, 10), (75, 10), (25, 30) and (75, 30). One success is enough, so a partly covered button
    // still counts.
    const engine::Vec2 points[] = {r.center(),
                                   {r.x + r.width * .25f, r.y + r.height * .25f},
                                   {r.x + r.width * .75f, r.y + r.height * .25f},
                                   {r.x + r.width * .25f, r.y + r.height * .75f},
                                   {r.x + r.width * .75f, r.y + r.height * .75f}};
    for (engine::Vec2 p : points) {
        const auto hits = engine::EventSystem::RaycastAll(p);
        if (!hits.empty() && Within(hits.front().gameObject.get(), g)) return true;
    }
    return false;
}
} // namespace

// Gathers the buttons a player could really tap, then reports those outside the window, then
// overlapping pairs. An empty result means nothing was found.
std::vector<std::string> LayoutFaults() {
    const Rect window{0, 0, float(engine::Screen::width()), float(engine::Screen::height())};
    const Rect area = engine::Screen::UprightArea();
    std::vector<Shown> shown;
    for (GameObject* g : engine::AllGameObjects(false)) {
        auto* b = g->GetComponent<engine::Button>();
        if (!b || !b->isActiveAndEnabled()) continue;
        const auto r = VisibleRect(g);
        // Buttons clipped to a sliver or covered at all five points are left out, so a window
        // hidden behind another causes no reports.
        if (!r || r->width <= kSlack || r->height <= kSlack || !TapReaches(g, *r)) continue;
        // A backdrop reaches all four edges of the upright area, within the slack. It is exempt
        // from the overlap test, since it lies under everything else, but not from the window
        // test.
        const bool backdrop = r->x <= area.x + kSlack && r->y <= area.y + kSlack &&
                              r->xMax() >= area.xMax() - kSlack && r->yMax() >= area.yMax() - kSlack;
        shown.push_back({g, *r, PathOf(g), backdrop});
    }
    std::vector<std::string> faults;
    auto box = [](Rect r) {
        return engine::Str("(", int(r.x), ", ", int(r.y), ", ", int(r.width), " x ", int(r.height), ")");
    };
    // One edge beyond the slack is enough: in a window 1080 wide, a right edge at 1080.8 passes
    // and 1081.5 is reported.
    for (const Shown& s : shown)
        if (s.r.x < window.x - kSlack || s.r.y < window.y - kSlack || s.r.xMax() > window.xMax() + kSlack ||
            s.r.yMax() > window.yMax() + kSlack)
            faults.push_back(s.path + " " + box(s.r) + " lies outside the window");
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Shown &a = shown[i], &b = shown[j];
            // A button nested in another overlaps it by design, so related pairs are skipped in
            // both directions.
            if (a.backdrop || b.backdrop || Within(a.g, b.g) || Within(b.g, a.g)) continue;
            const Rect o = Intersect(a.r, b.r);
            // Both sides must exceed the slack: neighbours sharing a strip 0.8 wide and 40 high
            // are not reported.
            if (o.width > kSlack && o.height > kSlack)
                faults.push_back(a.path + " " + box(a.r) + " overlaps " + b.path + " " + box(b.r));
        }
    return faults;
}

} // namespace app

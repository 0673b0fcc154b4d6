// Orthographic camera maths and the list of active cameras.
#include "engine/view/Camera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathJson.h"
#include "engine/core/Reset.h"
#include "engine/view/Screen.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> list;
    return list;
}
const bool g_reset = RegisterReset([] { Enabled().clear(); });
} // namespace

const FieldTable<Camera>& Camera::Fields() {
    static const auto t = FieldTable<Camera>()
                              .Add("orthographicSize", &Camera::orthographicSize)
                              .Add("orthographic", &Camera::orthographic)
                              .Add("backgroundColor", &Camera::backgroundColor)
                              .Add("depth", &Camera::depth);
    return t;
}

void Camera::OnEnable() {
    // Added at the end, so a camera switched off and on again loses its place, which can change
    // the camera main() falls back on.
    Enabled().push_back(Ref<Camera>(this));
}
void Camera::OnDisable() {
    auto& l = Enabled();
    // Refs whose camera is gone are swept out along with this one.
    l.erase(std::remove_if(l.begin(), l.end(), [&](const Ref<Camera>& r) { return !r || r.get() == this; }),
            l.end());
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (const Ref<Camera>& r : Enabled())
        if (Camera* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

// Neither choice looks at depth: among several tagged cameras, or when none is tagged, the one
// enabled earliest wins.
Camera* Camera::main() {
    auto all = allCameras();
    for (Camera* c : all)
        if (c->gameObject()->tag() == "MainCamera") return c;
    return all.empty() ? nullptr : all.front();
}

float Camera::aspect() const {
    return float(Screen::width()) / float(Screen::height());
}
int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::unitsPerPixel() const {
    return 2.f * orthographicSize / float(Screen::height());
}

Rect Camera::viewRect() const {
    // Only the position counts; rotation and scale do not change the view. With size 5 on a 1920 x
    // 1080 screen, h is 10 and w about 17.78, so the corner lies 8.89 left of the camera and 5
    // below it.
    Vec3 p = transform()->position();
    float h = 2 * orthographicSize, w = h * aspect();
    return {p.x - w / 2, p.y - h / 2, w, h};
}

// With size 5 on a 2000 x 1000 screen, k is 100 pixels per unit, so a camera at x 2 shows world x
// 3 at 1 * 100 + 1000 = 1100.
Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    Vec3 c = transform()->position();
    float k = 1.f / unitsPerPixel();
    return {(w.x - c.x) * k + Screen::width() / 2.f, (w.y - c.y) * k + Screen::height() / 2.f, w.z - c.z};
}

// Undoes WorldToScreenPoint(), z included, so the two must change together. A point with z 0 lands
// on the camera's own z.
Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    Vec3 c = transform()->position();
    float u = unitsPerPixel();
    return {(s.x - Screen::width() / 2.f) * u + c.x, (s.y - Screen::height() / 2.f) * u + c.y, c.z + s.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    return {s.x / float(Screen::width()), s.y / float(Screen::height()), s.z};
}
Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    return {v.x * float(Screen::width()), v.y * float(Screen::height()), v.z};
}
Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    return ScreenToViewportPoint(WorldToScreenPoint(w));
}
Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(v));
}

KM_REGISTER_COMPONENT(Camera);
KM_REGISTER_FIELDS(Camera);

} // namespace engine

// Virtual joystick deflection from drags and keys.
#include "engine/view/ui/Joystick.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/view/Input.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/RectTransformUtility.h"

namespace engine {

// Turns pointer positions and key axes into one stick vector; both routes end in Shape, so the
// axis limit, circle clamp and dead zone apply to either. A press sets dragging_ and runs the drag
// step at once. While that flag is set the readers return the stored input_, otherwise they poll
// the keys on each call, and LateUpdate moves the handle only between drags.
NLOHMANN_JSON_SERIALIZE_ENUM(Joystick::AxisOptions, {{Joystick::AxisOptions::Both, "Both"},
                                                     {Joystick::AxisOptions::Horizontal, "Horizontal"},
                                                     {Joystick::AxisOptions::Vertical, "Vertical"}})

const FieldTable<Joystick>& Joystick::Fields() {
    using J = Joystick;
    static const auto t = FieldTable<J>()
                              .Add("handleRange", &J::handleRange)
                              .Add("deadZone", &J::deadZone)
                              .Add("axisOptions", &J::axisOptions)
                              .Add("useKeyboard", &J::useKeyboard)
                              .Add("handle", &J::m_Handle);
    return t;
}

// The barred axis is zeroed before measuring, so in Horizontal mode (0.6, 0.9) gives (0.6, 0) and
// is not shrunk by its y. The dead zone cuts without rescaling: at 0.2 a length of 0.2 reads zero
// and 0.3 stays 0.3.
Vec2 Joystick::Shape(Vec2 v) const {
    if (axisOptions == AxisOptions::Horizontal) v.y = 0;
    if (axisOptions == AxisOptions::Vertical) v.x = 0;
    float m = v.Length();
    if (m > 1) v = v / m;
    if (m <= deadZone) return {};
    return v;
}

Vec2 Joystick::KeyInput() const {
    if (!useKeyboard) return {};
    return Shape({Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")});
}

float Joystick::Horizontal() const {
    return dragging_ ? input_.x : KeyInput().x;
}
float Joystick::Vertical() const {
    return dragging_ ? input_.y : KeyInput().y;
}

void Joystick::OnPointerDown(PointerEventData& e) {
    dragging_ = true;
    OnDrag(e);
}

void Joystick::OnDrag(PointerEventData& e) {
    // OnDisable also clears the flag, so later drag events of the same press do nothing.
    if (!dragging_) return;
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, e.position, e.pressEventCamera(),
                                                                  local))
        return;
    Rect r = rt->rect();
    Vec2 radius = r.size() / 2;
    // Guards the divisions below; input_ keeps its last value.
    if (radius.x <= 0 || radius.y <= 0) return;
    Vec2 off = local - r.center();
    input_ = Shape({off.x / radius.x, off.y / radius.y});
    // In a 200-wide rect a pointer 50 right of centre gives 50 / 100 = 0.5, and handleRange 1 puts
    // the handle at x 50.
    if (RectTransform* h = m_Handle.get())
        h->SetAnchoredPosition({input_.x * radius.x * handleRange, input_.y * radius.y * handleRange});
}

void Joystick::OnPointerUp(PointerEventData&) {
    dragging_ = false;
    input_ = {};
    if (RectTransform* h = m_Handle.get()) h->SetAnchoredPosition({});
}

void Joystick::OnDisable() {
    dragging_ = false;
    input_ = {};
}

void Joystick::LateUpdate() {
    // The handle follows the keys too, so the stick shows where it points.
    if (dragging_ || !m_Handle) return;
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    Vec2 k = KeyInput(), radius = rt->rect().size() / 2;
    m_Handle->SetAnchoredPosition({k.x * radius.x * handleRange, k.y * radius.y * handleRange});
}

KM_REGISTER_COMPONENT(Joystick);
KM_REGISTER_FIELDS(Joystick);

} // namespace engine

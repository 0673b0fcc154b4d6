// The on-screen stick the player steers with: a press inside its rect grabs the stick and a drag
// deflects it, as the pointer's offset from the rect's centre over its radius (half its size),
// clamped to the unit circle; values inside deadZone read 0. Without a drag the arrow keys and WASD
// steer it (diagonals normalised to the same circle). Horizontal() and Vertical() are -1 to 1.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/view/ui/EventInterfaces.h"

namespace engine {

class RectTransform;

class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    enum class AxisOptions { Both, Horizontal, Vertical };

    float handleRange = 1;
    float deadZone = 0;
    AxisOptions axisOptions = AxisOptions::Both;
    bool useKeyboard = true;

    static const FieldTable<Joystick>& Fields();

    float Horizontal() const;
    float Vertical() const;
    Vec2 Direction() const { return {Horizontal(), Vertical()}; }
    bool dragging() const { return dragging_; }

    RectTransform* handle() const { return m_Handle.get(); }
    void SetHandle(RectTransform* h) { m_Handle = Ref<RectTransform>(h); }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Vec2 Shape(Vec2 v) const;
    Vec2 KeyInput() const;

    Ref<RectTransform> m_Handle;
    Vec2 input_;
    bool dragging_ = false;
};

} // namespace engine

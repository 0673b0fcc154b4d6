// Slider value, visuals and pointer dragging.
#include "engine/view/ui/Slider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Keeps a number inside a range and turns it into anchors for the fill and handle, and turns
// pointer positions back into that number. The value setters and the drag path end in Set, which
// clamps, rounds, stores, redraws and then notifies. Drawing and dragging share a normalized 0 to
// 1 position, with reversed directions mirrored as 1 - n on the way out and 1 - t on the way in,
// so the two must stay in step.
NLOHMANN_JSON_SERIALIZE_ENUM(Slider::Direction, {{Slider::Direction::LeftToRight, "LeftToRight"},
                                                 {Slider::Direction::RightToLeft, "RightToLeft"},
                                                 {Slider::Direction::BottomToTop, "BottomToTop"},
                                                 {Slider::Direction::TopToBottom, "TopToBottom"}})

const FieldTable<Slider>& Slider::Fields() {
    static const auto t = [] {
        FieldTable<Slider> f;
        f.Add("minValue", &Slider::m_MinValue)
            .Add("maxValue", &Slider::m_MaxValue)
            .Add("wholeNumbers", &Slider::m_WholeNumbers)
            .Add("value", &Slider::m_Value)
            .Add("direction", &Slider::m_Direction)
            .Add("fillRect", &Slider::m_FillRect)
            .Add("handleRect", &Slider::m_HandleRect)
            .Add("onValueChanged", &Slider::m_OnValueChanged);
        return f;
    }();
    return t;
}

void Slider::SetMinValue(float v) {
    m_MinValue = v;
    Set(m_Value, true);
    // Set returns early when the value survives the new range, yet its relative position still
    // moves: 5 in 0..10 sits at 0.5, but at 0.25 once the maximum is 20. The visuals are therefore
    // refreshed here too.
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    m_MaxValue = v;
    Set(m_Value, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
    m_WholeNumbers = on;
    Set(m_Value, true);
}
void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}
void Slider::SetDirection(Direction d) {
    m_Direction = d;
    UpdateVisuals();
}
void Slider::SetFillRect(RectTransform* r) {
    m_FillRect = Ref<RectTransform>(r);
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
    m_HandleRect = Ref<RectTransform>(r);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Guards the division when both ends practically coincide; the position is then 0.
    if (std::fabs(m_MaxValue - m_MinValue) < 1e-6f) return 0;
    return Clamp01((m_Value - m_MinValue) / (m_MaxValue - m_MinValue));
}
void Slider::SetNormalizedValue(float v) {
    SetValue(m_MinValue + (m_MaxValue - m_MinValue) * Clamp01(v));
}

void Slider::Set(float v, bool notify) {
    // The ends may be given in either order, and std::clamp needs them sorted.
    float lo = std::min(m_MinValue, m_MaxValue), hi = std::max(m_MinValue, m_MaxValue);
    v = std::clamp(v, lo, hi);
    if (m_WholeNumbers) v = std::round(v);
    if (v == m_Value) return;
    m_Value = v;
    // The value and visuals are up to date before listeners run. A listener that sets the same
    // value again stops at the equality test above, so it does not recurse.
    UpdateVisuals();
    if (notify) m_OnValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = m_FillRect.get()) {
        auto* img = fill->gameObject()->GetComponent<Image>();
        Vec2 min{0, 0}, max{1, 1};
        // A filled image keeps its anchors across the whole parent and shows the value by its fill
        // amount; other fills are resized by their anchors. At n = 0.25, LeftToRight spans x 0 to
        // 0.25 and RightToLeft spans 0.75 to 1.
        if (img && img->type() == Image::Type::Filled) {
            img->SetFillAmount(n);
        } else if (reversed()) {
            (a == 0 ? min.x : min.y) = 1 - n;
        } else {
            (a == 0 ? max.x : max.y) = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_HandleRect.get()) {
        // Starts from the present anchors so that those across the sliding axis are kept.
        Vec2 min = handle->anchorMin(), max = handle->anchorMax();
        float at = reversed() ? 1 - n : n;
        (a == 0 ? min.x : min.y) = at;
        (a == 0 ? max.x : max.y) = at;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = nullptr;
    // Anchors are fractions of the parent rect, so the pointer is measured in the handle's parent,
    // or in the fill's parent when the handle gives none.
    if (RectTransform* h = m_HandleRect.get()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area)
        if (RectTransform* f = m_FillRect.get()) area = dynamic_cast<RectTransform*>(f->parent());
    if (!area) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera(),
                                                                  local))
        return;
    Rect r = area->rect();
    float size = axis() == 0 ? r.width : r.height;
    if (size <= 0) return;
    // Subtracting the rect's own corner makes the result independent of where its origin lies:
    // with x = -100, width 200 and a local x of 50, t is 150 / 200 = 0.75. Points beyond the ends
    // hold at 0 or 1.
    float t = Clamp01(((axis() == 0 ? local.x - r.x : local.y - r.y)) / size);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}
void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == InputButton::Left && IsActive() && IsInteractable()) UpdateDrag(e);
}
void Slider::OnDrag(PointerEventData& e) {
    // Checked on each drag event, so a slider disabled in mid-drag stops following the pointer.
    if (e.button == InputButton::Left && IsActive() && IsInteractable()) UpdateDrag(e);
}

KM_REGISTER_COMPONENT_BASE(Slider, Selectable);
KM_REGISTER_FIELDS(Slider);

} // namespace engine

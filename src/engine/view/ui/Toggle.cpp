// Toggles and toggle groups.
#include "engine/view/ui/Toggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/view/ui/Graphic.h"

#include <algorithm>

namespace engine {

// Runs two-state controls and keeps those that share a group exclusive. A click, a submit or a
// setter ends in Set, which changes the state, lets the group react, redraws the graphic and then
// tells listeners. The group reaches only toggles registered with it, which SetGroup and OnEnable
// take care of, and it switches them off by writing their state directly instead of calling Set.
const FieldTable<Toggle>& Toggle::Fields() {
    static const auto t = FieldTable<Toggle>()
                              .Add("isOn", &Toggle::m_IsOn)
                              .Add("graphic", &Toggle::m_Graphic)
                              .Add("group", &Toggle::m_Group)
                              .Add("onValueChanged", &Toggle::m_OnValueChanged);
    return t;
}

void Toggle::SetGraphic(Graphic* g) {
    m_Graphic = Ref<Graphic>(g);
    UpdateGraphic();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = m_Group.get()) old->UnregisterToggle(this);
    m_Group = Ref<ToggleGroup>(g);
    if (g) {
        g->RegisterToggle(this);
        if (m_IsOn) g->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (m_IsOn == on) return;
    m_IsOn = on;
    if (ToggleGroup* g = m_Group.get(); g && isActiveAndEnabled()) {
        if (on) g->NotifyToggleOn(this);
        // This toggle already counts as off here, so the group looks at the others. If none is on,
        // the state goes back to true, and the check below then compares true with the requested
        // false and sends no event.
        if (!on && !g->allowSwitchOff && !g->AnyTogglesOn()) m_IsOn = true;
    }
    UpdateGraphic();
    if (notify && m_IsOn == on) m_OnValueChanged.Invoke(m_IsOn);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = m_Graphic.get()) g->CrossFadeAlpha(m_IsOn ? 1.f : 0.f, 0, true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // A group filled in through the field table has not passed through SetGroup, so the toggle
    // joins here; joining twice has no effect.
    if (ToggleGroup* g = m_Group.get()) g->RegisterToggle(this);
    UpdateGraphic();
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}
void Toggle::OnSubmit(BaseEventData&) {
    if (IsActive() && IsInteractable()) SetIsOn(!m_IsOn);
}

const FieldTable<ToggleGroup>& ToggleGroup::Fields() {
    static const auto t = FieldTable<ToggleGroup>().Add("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    return t;
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.push_back(Ref<Toggle>(t));
}
// Also drops references that have become empty.
void ToggleGroup::UnregisterToggle(Toggle* t) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const Ref<Toggle>& r) { return !r || r.get() == t; }),
                   toggles_.end());
}
void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // Listeners run inside this loop and may add or remove toggles, so it walks a copy.
    auto list = toggles_;
    for (auto& r : list)
        if (Toggle* t = r.get(); t && t != on && t->isOn()) {
            t->m_IsOn = false;
            t->UpdateGraphic();
            t->m_OnValueChanged.Invoke(false);
        }
}
bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) return true;
    return false;
}

KM_REGISTER_COMPONENT_BASE(Toggle, Selectable);
KM_REGISTER_FIELDS(Toggle);
KM_REGISTER_COMPONENT(ToggleGroup);
KM_REGISTER_FIELDS(ToggleGroup);

} // namespace engine

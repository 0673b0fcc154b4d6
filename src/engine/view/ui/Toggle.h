// A two-state control (a check box, a tab), and the group that keeps its toggles exclusive.
#pragma once

#include "engine/view/ui/Selectable.h"
#include "engine/view/ui/UIEvent.h"

#include <vector>

namespace engine {

class Graphic;
class ToggleGroup;

/// A two-state control; `graphic` (the check mark) is shown while it is on. Toggles in one
/// ToggleGroup are exclusive.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    static const FieldTable<Toggle>& Fields();

    bool isOn() const { return m_IsOn; }
    /// Changes the state and runs onValueChanged when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    UIEvent<bool>& onValueChanged() { return m_OnValueChanged; }
    Graphic* graphic() const { return m_Graphic.get(); }
    void SetGraphic(Graphic* g);
    ToggleGroup* group() const { return m_Group.get(); }
    void SetGroup(ToggleGroup* g);

    void OnEnable() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic();
    bool m_IsOn = true;
    UIEvent<bool> m_OnValueChanged;
    Ref<Graphic> m_Graphic;
    Ref<ToggleGroup> m_Group;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    static const FieldTable<ToggleGroup>& Fields();
    /// Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* on);
    bool AnyTogglesOn() const;
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);

private:
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace engine

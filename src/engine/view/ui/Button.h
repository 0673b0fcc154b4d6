// A pressable control: a click (press and release on it without a drag) or a submit runs onClick
// while the button is active and interactable.
#pragma once

#include "engine/view/ui/Selectable.h"
#include "engine/view/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    static const FieldTable<Button>& Fields();

    UIEvent<>& onClick() { return m_OnClick; }
    void SetOnClick(UIEvent<> e) { m_OnClick = std::move(e); }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

private:
    void Press();
    UIEvent<> m_OnClick;
};

} // namespace engine

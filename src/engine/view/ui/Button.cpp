// Buttons.
#include "engine/view/ui/Button.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/view/ui/Graphic.h"

namespace engine {

// Runs onClick for a left click or a submit; both go through Press, which drops the call unless
// the button is active and interactable.
const FieldTable<Button>& Button::Fields() {
    static const auto t = FieldTable<Button>().Add("onClick", &Button::m_OnClick);
    return t;
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    m_OnClick.Invoke();
}
void Button::OnPointerClick(PointerEventData& e) {
    // Right and middle clicks stop here.
    if (e.button != InputButton::Left) return;
    Press();
}
void Button::OnSubmit(BaseEventData&) {
    Press();
}

KM_REGISTER_COMPONENT_BASE(Button, Selectable);
KM_REGISTER_FIELDS(Button);
} // namespace engine

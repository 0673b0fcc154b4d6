// The coin-list popup: open and close.
#include "shop/DiamondListPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/ScreenKit.h"

// Opens and closes a window by switching its object on and off, with the close control leading to
// Hide.
KM_REGISTER_COMPONENT_BASE(DiamondListPopup, BaseWindow);
KM_REGISTER_METHODS(DiamondListPopup, KM_METHOD(DiamondListPopup, Hide));

void DiamondListPopup::Awake() {
    BaseWindow::Awake();
    engine::Ref<DiamondListPopup> self(this);
    ScreenKit::Wire(ScreenKit::Need(gameObject(), "BG/CloseBtn"), [self] {
        if (self) self->Hide();
    });
}

void DiamondListPopup::Show() {
    gameObject()->SetActive(true);
}

void DiamondListPopup::Hide() {
    gameObject()->SetActive(false);
    // Comes last, so the opener's callback runs when the popup is already inactive.
    if (const auto& call = CloseCall()) call();
}

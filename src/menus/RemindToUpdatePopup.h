// RemindToUpdatePopup: the small window asking the player to update the game. Only the start-up popup
// queue opens it, from its window template "MainMenu/RemindToUpdate/RemindToUpdatePopup"; nothing in the
// game queues it. Both buttons close it; the continue button first asks the host for the store page,
// which does nothing on the desktop. Closing runs CloseCall, then hides the window.
#pragma once

#include "engine/core/Object.h"
#include "framework/BaseWindow.h"
#include "framework/NodePath.h"

class RemindToUpdatePopup : public BaseWindow {
public:
    engine::Ref<engine::GameObject> btnClose; // "Panel/btnClose"
    engine::Ref<engine::GameObject> btnNext;  // "Panel/btnNext"

    static const NodeTable<RemindToUpdatePopup>& NodePaths();

    /// Binds the buttons, then wires them: btnClose to Hide, btnNext to the store page and Hide.
    void Awake() override;
    /// The base Show, then the window becomes visible.
    void Show() override;
    /// Runs CloseCall when one is set, then hides the window. A window already hidden does nothing, so
    /// two taps in one frame hand over once.
    void Hide();
    /// The continue button: the host's store page, then Hide().
    void OnNextClick();
};

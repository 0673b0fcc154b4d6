// PausePopup: the in-match pause screen, placed inactive under "Canvas/GameUI/Popups" and opened by the
// display's back control. Enabling it pauses the match; continue unpauses; leaving goes back to the menu
// at normal speed and grants nothing.
#pragma once

#include "engine/core/Task.h"
#include "framework/BaseWindow.h"
#include "framework/NodePath.h"

class PausePopup : public BaseWindow {
public:
    engine::Ref<engine::GameObject> ContinueBtn; // "BG/ContinueBtn"
    engine::Ref<engine::GameObject> ExitBtn;     // "BG/ExitBtn"

    static const NodeTable<PausePopup>& NodePaths();

    /// Binds, wires the buttons and writes the labels in the current language.
    void Awake() override;
    /// Pauses the match.
    void OnEnable() override;
    void OnContinueClick() { Hide(); }
    /// Unpauses the match and deactivates the popup.
    void Hide();
    /// Speed 1, the talent unlock flag, "Round_Time" with the match clock, then the menu scene. The
    /// pause flag stays set until the scene is replaced.
    engine::Task<void> OnExitClick();
};

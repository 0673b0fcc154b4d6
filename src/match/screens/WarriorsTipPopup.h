// WarriorsTipPopup: a notice of how warriors mode plays; it pauses the match while shown and its button
// closes it. Placed inactive in the warriors map; nothing in the game opens it but the scene itself.
#pragma once

#include "framework/BaseWindow.h"

class WarriorsTipPopup : public BaseWindow {
public:
    /// Runs the close call instead of unpausing when one is set; then deactivates.
    void Hide();

    void Awake() override;
    void OnEnable() override;
};

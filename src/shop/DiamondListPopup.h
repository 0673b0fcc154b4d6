// DiamondListPopup: the small coin-list window that screens open when the player lacks coins (the door
// revival, the skin screen, the item store), from the template "Payment/DiamondListPopup" under the
// opener's parent. It holds a DiamondList at "BG/DiamondList" and a close control at "BG/CloseBtn".
#pragma once

#include "framework/BaseWindow.h"

class DiamondListPopup : public BaseWindow {
public:
    /// Wires the close control to Hide.
    void Awake() override;
    /// Activates the popup.
    void Show() override;
    /// Deactivates the popup, then runs CloseCall() when one is set.
    void Hide();
};

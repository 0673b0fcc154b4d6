// The heritage offer of a rival that died while the farmer lay in bed: the rival's gold and power,
// taken for a rewarded video (or at once without ads, or for a voucher). The window sits inactive at
// "Canvas/GameUI/Popups/HelpmePopup" and is reused for every death; each opening writes the amounts
// into the texts, so what is granted is always what is shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
} // namespace engine

class HelpmePopup : public engine::Component {
public:
    float Gold = 0;
    float Energy = 0;
    engine::Ref<engine::Button> yesBtn;
    engine::Ref<engine::Button> noBtn;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> energyText;

    static const engine::FieldTable<HelpmePopup>& Fields();

    /// Sets the amounts and shows them, activating the window if it is closed (a second death while
    /// it is open replaces the amounts on screen too).
    void Open(float gold, float energy);
    /// The take button: the rewarded-ad gate, then the grant.
    void OnYesBtnClick();
    /// The decline button: closed, the match running again.
    void OnNoBtnClick();

    void OnEnable() override;

private:
    /// Finds the buttons and texts; false (logged) when one is missing.
    bool Bind();
    void ShowAmounts();
    void Grant();
};

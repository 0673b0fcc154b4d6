// SuperBeginPopupMono: the start boost of the multi-level match, "Popups/SuperBgeinPopup" under
// "Canvas/GameUI", opened when the farmer first lies down in bed. It pauses the match and offers extra
// gold and power for a rewarded video; declining closes it and lets the match run. While the video is
// sought the match runs on; a video that fails pauses it again with the offer still open.
#pragma once

#include "engine/view/ui/Button.h"
#include "engine/view/ui/Text.h"
#include "framework/BaseWindow.h"

class SuperBeginPopupMono : public BaseWindow {
public:
    engine::Ref<engine::Button> watchAD;
    engine::Ref<engine::Button> giveUp;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> energyText;
    int addGold = 200;
    int addEnergy = 50;

    static const engine::FieldTable<SuperBeginPopupMono>& Fields();

    /// Writes the labels in the current language.
    void Awake() override;
    /// Binds the two buttons.
    void Start() override;
    /// Pauses the match and shows the amounts.
    void OnEnable() override;
    void OnGiveUpClicked();
    /// The boost through the rewarded-ad gate ("SuperStart_" and the stage text).
    void OnWatchADClicked();

private:
    void Grant();
};

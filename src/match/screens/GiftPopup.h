// GiftPopup: a free gift for the running match, placed inactive under "Canvas/GameUI/Popups" and opened
// by the popup hub. It pauses the match while it shows. Its claim draws the gift: gold seven times in
// ten, a turret placed on a random floor spot of the player's room two times in ten (replacing what
// stood there), power once in ten; the reward popup shows what came.
#pragma once

#include "engine/core/Task.h"
#include "engine/view/ui/Text.h"
#include "framework/BaseWindow.h"

#include <functional>

class GiftPopup : public BaseWindow {
public:
    engine::Ref<engine::Text> GoldText;
    engine::Ref<engine::Text> PowerText;
    engine::Ref<engine::GameObject> CancelBtn;
    engine::Ref<engine::GameObject> VideoIcon;
    /// Run after the popup hides.
    std::function<void()> CloseCall;

    /// The building the gift places.
    static constexpr int kGiftBuildingId = 3002;

    static const engine::FieldTable<GiftPopup>& Fields();

    /// Wires "BG/ClaimBtn" and "BG/CancelBtn", writes the labels.
    void Awake() override;
    /// Shows the close control, hides the video mark (the gift is free), writes the amounts, pauses.
    void OnEnable() override;
    /// Draws and grants the gift, then hides; resumable (it waits for the gold or power reward popup).
    engine::Task<void> VideoClick();
    void Hide();

private:
    engine::Task<void> GiftBuilding();
};

// FloatGiftPopup: the floating box's gift as a popup, placed inactive under "Canvas/GameUI/Popups" and
// opened only through the popup hub. It pauses the match, shows its cancel control after 1.5 s, and
// pays the gift's gold for a video with a tip.
#pragma once

#include "engine/core/Routine.h"
#include "framework/BaseWindow.h"

#include <functional>

class DataManager;

class FloatGiftPopup : public BaseWindow {
public:
    engine::Ref<engine::GameObject> CancelBtn;
    /// Run when the popup closes.
    std::function<void()> CloseCall;

    static const engine::FieldTable<FloatGiftPopup>& Fields();

    /// Wires "BG/VideoBtn" and "BG/CancelBtn", writes the labels.
    void Awake() override;
    void OnEnable() override;
    /// The gift through the rewarded-ad gate ("FloatGift").
    void VideoClick();
    void DoFloatGiftAD(DataManager& dm);
    void Claim();
    void Hide();

private:
    engine::Routine delay();
};

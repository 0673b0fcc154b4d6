// LuckyWheelPopup: the menu's daily lucky wheel. Eight slots from the LuckyWheel sheet, a pointer and a
// spin button; one free spin a day, then up to 100 more through the rewarded-ad gate. A spin picks a slot
// by weight, grants and saves it at once, turns the wheel 3 s so the slot stops under the pointer, then
// shows the reward popup (or a tip for an empty slot). One video request at a time; the day's counters
// are re-checked when the spin runs and never drop below 0.
#pragma once

#include "engine/core/Task.h"
#include "engine/view/Sprite.h"
#include "framework/BaseWindow.h"

class LuckyWheelPopup : public BaseWindow {
public:
    static constexpr const char* kScene = "LuckySpin";

    engine::Sprite DiamondIcon;
    engine::Ref<engine::GameObject> rewardView, nothingView;
    engine::Ref<engine::Transform> wheel, arrow, button;
    bool isRun = false;
    int max = 8;
    /// The slot picked last; kept between spins.
    int random = 0;

    static const engine::FieldTable<LuckyWheelPopup>& Fields();

    void Awake() override;
    void OnEnable() override;
    void Show() override;
    void Hide();
    void OnButtonClick();
    void HideRewardView();
    void HideNothingView();
    void HideEvent() {}

    engine::Task<void> InitWheel();
    void InitButton();
    /// Picks `random` from a draw r in [0, 100): the first row whose running sum of weights exceeds r;
    /// none keeps the previous index.
    void MatchRandom(bool isVideo);
    void MatchRandom(bool isVideo, int r);
    /// Spends the spin (the free one first), grants the slot's reward, saves; false when none was left.
    bool Claim();
    void DoRun();
    void DoLuckySpinAD();
    engine::Task<void> ShowGet();

    /// The wheel's target angle for slot `slot` with the in-slot offset `a` (1 to 44).
    static float TargetAngle(int slot, int a, int slots = 8);

private:
    bool started_ = false;
};

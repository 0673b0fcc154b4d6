// WarriorsSkillPopup: the offer of one warriors power-up, taken for a rewarded video. Taking it applies
// the power-up (0 double income; 1 every floor spot of the farmer's room one level up, then its bed;
// 2 every hunter struck by its own maximum health) and starts its recharge. It pauses the match while
// shown. Placed inactive in the warriors map; "BG/TakeBtn" takes, "BG/CloseBtn" closes.
#pragma once

#include "framework/BaseWindow.h"
#include "ui/PopupInterfaces.h"

#include <vector>

class Room;

class WarriorsSkillPopup : public BaseWindow, public IWarriorsSkillPopup {
public:
    std::vector<engine::Ref<engine::GameObject>> Views; // one per power-up, by index
    int select = 0;

    static const engine::FieldTable<WarriorsSkillPopup>& Fields();

    using BaseWindow::Show;
    /// Opens on power-up `no`: only its view is shown.
    void Show(int no) override;
    /// The take button: the video gate tagged "cModeSkill_<select>"; a video not earned grants nothing
    /// and leaves the offer open.
    void VideoClick();
    /// Applies power-up `select`, starts its recharge and closes; any other index only closes.
    void Claim();
    /// Runs the close call when set, unpauses and deactivates.
    void Hide();

    /// Every floor spot under the room's floor holder one level up, in order, then the bed.
    static void UpgradeRoom(Room& room);
    /// Every hunter of the match struck by its own maximum health.
    static void HurtAllHunters();

    void Awake() override;
    void OnEnable() override;
};

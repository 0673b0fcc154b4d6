// DoorRebornPopup: offered when the door of the player's room is destroyed. It pauses the match and
// brings the door back at full health, one level up when there is one: by video a limited number of
// times per match, or for coins without limit (the coin shop opens when coins are short). The price and
// the video limit come from the remote settings and count as 0 when negative. Placed inactive under
// "Canvas/GameUI/Popups"; its children are "BG/VideoBtn", "BG/VideoBtn/Count", "BG/CoinBtn",
// "BG/CoinBtn/Cost" and "BG/CancelBtn".
#pragma once

#include "engine/core/Routine.h"
#include "engine/view/ui/Text.h"
#include "framework/BaseWindow.h"
#include "match/MatchScreens.h"

#include <functional>
#include <utility>
#include <vector>

class DoorRebornPopup : public BaseWindow, public IMatchDoorReborn {
public:
    using SendEvent = std::function<void()>;

    engine::Ref<engine::GameObject> CancelBtn;
    engine::Ref<engine::Text> VideoCountText;
    engine::Ref<engine::Text> CoinCostText;
    /// Run after the popup closes.
    std::function<void()> CloseCall;

    static const engine::FieldTable<DoorRebornPopup>& Fields();

    /// doorRebornEvent: adds a handler (a handler added twice runs twice); the id removes it.
    int AddDoorRebornHandler(SendEvent handler);
    void RemoveDoorRebornHandler(int id);

    void Awake() override;
    /// Pauses, hides the cancel control for 1.5 s and writes the counts.
    void OnEnable() override;
    void VideoClick();
    void CoinClick();
    void Hide();

    /// The remote limits, never below 0 (a negative price would pay the player).
    static int MaxCount();
    static int CoinCost();

private:
    void WriteVideoCount();
    void RebornDoor();
    engine::Routine delay();
    engine::Routine delayHide();
    std::vector<std::pair<int, SendEvent>> handlers_;
    int nextHandler_ = 0;
};

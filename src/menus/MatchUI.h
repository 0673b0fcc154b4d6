// The matchmaking screen of the menu: no players are looked for. Each showing lays out the player's
// head, then the ready action draws seven bot names and random skins, fills the rival heads one by one
// after random delays as if players joined, writes the names and skins as the coming match's roster
// and loads the mode's map once enough heads are ready. Shown and hidden by activating its object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/view/Sprite.h"
#include "engine/view/ui/Text.h"

#include "data/tables/Skin.h"
#include "data/tables/TableRow.h"

#include <functional>
#include <optional>
#include <string>

class MatchUI : public engine::Component {
public:
    /// Seconds after the ready action at which the screen gives up and hides.
    static constexpr float kTimeLimit = 30;
    /// Rival heads join at most this many seconds after the ready action.
    static constexpr float kMaxJoinDelay = 4;

    engine::Ref<engine::Text> CountDownTime; // shows the term CountDownTerm with "amount" = whole seconds
    std::string CountDownTerm = "MatchCountDown";
    engine::Ref<engine::GameObject> MultiPlayer;  // layout of the modes with rivals
    engine::Ref<engine::GameObject> SinglePlayer; // layout of the modes without rivals
    engine::Ref<engine::GameObject> HunterHead;
    engine::Ref<engine::GameObject> Heads; // six rival heads, positions 0 to 5 in child order
    engine::Ref<engine::GameObject> SingleHunterHead;
    engine::Ref<engine::GameObject> SingleSelfHead;
    engine::Ref<engine::GameObject> MultReadyButton;
    engine::Sprite HeadSprite; // the picture of an empty head
    engine::Ref<engine::FeedbackGroup> ButtonClickFeedback;
    engine::Ref<engine::FeedbackGroup> AIInRoomFeedback; // played each time a rival head fills
    engine::Ref<engine::GameObject> HandAnimation;       // the tutorial's pointing hand
    std::function<void()> CloseCall;

    float time = 0;
    RowList<Skin> playerDatas, hunterDatas;
    int PageShowCount = 0;
    int HasReady = 0;
    bool IsMatching = false;

    /// The set-up of a showing: the layout of the game mode and the player's own head.
    void OnEnable() override;
    void OnDisable() override;
    /// The matching clock; the screen hides itself at kTimeLimit.
    void Update() override;

    /// The ready action: draws the bots, schedules their heads and writes the roster. Once per showing:
    /// a second use in the same showing does nothing.
    void MatchReadyClick();
    /// Runs CloseCall when set, then deactivates the screen.
    void Hide();

    /// The scene the mode loads once `hasReady` participants are ready, or nullopt below the mode's
    /// threshold (1 without rivals, 7 with). Single player and zombie mode draw their map at random.
    static std::optional<std::string> SceneToLoad(int gameMode, int hasReady);

    static const engine::FieldTable<MatchUI>& Fields();

protected:
    /// Loads the mode's map when enough participants are ready.
    void MatchStart();

private:
    std::shared_ptr<const Skin> RandomSkin(int type) const;
    engine::Task<void> InitItem(engine::Ref<engine::GameObject> head, std::string path, std::string nameStr);
    void ResetItem(engine::GameObject* head);
    engine::Routine DelayShowItem(float delay, int count, engine::Ref<engine::GameObject> head,
                                  std::string path, std::string nameStr);
    engine::GameObject* HeadAt(int position) const;

    bool readyUsed_ = false;
};

// The multi-level list of the main menu: five difficulty tabs; for the chosen difficulty a row of level
// cards (number, lock, the mark of the next stage) and a row of bonus cards (each stage's one-time bonus
// of coins or a skin, claimable once the stage is passed). Picking an enterable stage selects it and
// raises CloseCall, which carries the mode entry on; the close button ("BG/Close") only hides the page.
// Shown and hidden by activating its object.
#pragma once

#include "data/tables/Levels.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/view/Sprite.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/UIEvent.h"

#include <map>

class ScrollViewNevigation;

/// The page's close event: listeners added, all removed, all invoked.
using UICloseEvent = engine::UIEvent<>;

class MultiLevelPopupMono : public engine::Component {
public:
    /// The first stage's id; the stage after p passed stages has the id p + kFirstStage.
    static constexpr int kFirstStage = 9001;
    /// Bonus kinds of a stage's reward text.
    static constexpr int kBonusCoins = 1, kBonusSkin = 3;
    /// The phone height (px) at which the page's top edge sits on its anchors.
    static constexpr float kTopEdge = 2010;

    engine::Ref<engine::GameObject> BonusContent;
    engine::Ref<engine::GameObject> LastBonusUnit; // the fixed bonus card of a difficulty's last stage
    engine::Ref<engine::GameObject> LevelsContent;
    engine::Ref<engine::GameObject> NormalButton, DifficultButton, PainfulButton, ExtremeButton,
        DesperateButton;
    engine::Ref<engine::GameObject> BonusUnit; // template of a bonus card
    engine::Ref<engine::GameObject> LevelUnit; // template of a level card
    engine::Sprite CoinSprite, GreenBG, BlackBG, WhitePoints, BlackPoints;
    engine::Ref<ScrollViewNevigation> scrollViewNevigation;
    engine::Ref<engine::RectTransform> navigateUnit;

    UICloseEvent& CloseCall() { return closeCall_; }

    // ---- The stage rules, with p = stages passed ----
    /// A stage can be entered when its level is at most p + 1.
    static bool CanEnter(const Levels& stage, int p) { return stage.level() <= p + 1; }
    /// The next stage to play.
    static bool IsFrontier(const Levels& stage, int p) { return stage.id() == p + kFirstStage; }
    /// Its bonus can be claimed when it has been passed and its bonus not yet taken.
    static bool CanClaim(const Levels& stage, int p, const std::map<int, bool>& claimed) {
        return stage.level() <= p && !claimed.contains(stage.id());
    }
    /// The reward text "kind,value" as two integers; throws std::invalid_argument otherwise.
    static std::pair<int, int> ParseReward(const std::string& reward);

    /// Activates the page, then Refresh().
    void Show();
    /// Rebuilds both rows for the selected difficulty. A refresh started later supersedes one that is
    /// still waiting for an image: only the latest finishes.
    void Refresh();
    /// Grants the bonus of a passed stage (coins or a skin), records it claimed, then Refresh(). A bonus
    /// that cannot be claimed now (already taken, stage not passed) grants nothing; another kind throws
    /// std::logic_error and grants nothing.
    void ClaimBonus(const Levels& stage);
    /// Selects the stage for the multi-level entry and hides the page, raising CloseCall.
    void OnEnterLevel(int levelID);
    /// A tab: a new difficulty is stored and the rows rebuilt; the selected tab does nothing.
    void OnClickdifficultiesButton(int difficulties);

    void OnEnable() override;
    void Start() override;
    /// Applies the top offset again when the window's shape has changed.
    void Update() override;

    /// The page's top edge from its anchors: 2010 minus the height of a 1080-px phone of the window's
    /// upright shape, as the phones had it: 90 above the screen at 9:16, 330 below its top at 9:19.5.
    static float TopOffset();

    static const engine::FieldTable<MultiLevelPopupMono>& Fields();

private:
    void Hide();
    engine::Task<void> RefreshTask(int generation);
    engine::GameObject* TabOf(int difficulty) const;

    void ApplyTopOffset();

    UICloseEvent closeCall_;
    int refreshGeneration_ = 0;
    bool wired_ = false;
    unsigned topOffsetVersion_ = 0; // the window shape's version the offset was last applied for
};

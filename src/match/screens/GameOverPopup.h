// GameOverPopup: the end-of-match screen of every mode, placed inactive under "Canvas/GameUI/Popups".
// Show pauses the match (at speed 1 while it shows), works out the match's coins by mode and result,
// records stage progress, chapter and task progress and saves. In zombie and warriors mode the first
// loss offers one revival by video (10 s, the decline button after 1.5 s); in the multi-level match the
// coins can be tripled by video. The coins are paid once per screen, whichever claim comes first; after
// the claim the mystery box shows and its closing takes the player back to the menu. From the claim on,
// the match stays paused until the menu has replaced it, and a second Show is ignored.
#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/motion/SkeletonGraphic.h"
#include "engine/view/ui/Text.h"
#include "framework/BaseWindow.h"
#include "ui/PopupInterfaces.h"

#include <memory>

class Skin;

class GameOverPopup : public BaseWindow, public IGameOverPopup {
public:
    engine::Ref<engine::GameObject> Win;
    engine::Ref<engine::GameObject> Lose;
    engine::Ref<engine::GameObject> ScorePanel;
    engine::Ref<engine::SkeletonGraphic> roleSkeleton;
    engine::Ref<engine::GameObject> RebornUI;
    engine::Ref<engine::GameObject> OverUI;
    engine::Ref<engine::GameObject> CancelButton;
    engine::Ref<engine::FeedbackGroup> LoseFeedback;
    engine::Ref<engine::FeedbackGroup> WinFeedback;
    engine::Ref<engine::Transform> NormalReward; // holds "Num"
    engine::Ref<engine::Transform> FirstReward;
    engine::Ref<engine::Transform> VideoBtn;
    engine::Ref<engine::Text> CountDown;
    float timeMax = 10;
    float time = 0;
    bool gameIsOver = false;
    int getGold = 10;
    bool hasReborn = false;
    float timeScale = 1;

    static const engine::FieldTable<GameOverPopup>& Fields();

    /// Wires the buttons found under the screen ("OverUI/ClaimBtn", "OverUI/VideoBtn",
    /// "RebornUI/RebornBtn", "RebornUI/CancelButton", "OverUI/OksBtn") and writes the labels.
    void Awake() override;
    void Update() override;

    using BaseWindow::Show;
    void Show(bool isWin) override;
    void ClaimClick();
    void VideoClick();
    void RebornClick();
    void RebornCancelClick();
    void OksBtnClick();
    /// Closes the screen and loads the menu; the match stays paused through the load.
    engine::Task<void> Hide();
    /// "zModeReborn" in zombie mode, "cModeReborn" in warriors mode.
    static std::string RebornByMode();
    engine::Task<void> RoleShowSkeleton(std::shared_ptr<const Skin> data);

    /// The coins of a match by mode and result, taking the mode's first-win flag when `isWin`.
    static int CoinsFor(int mode, bool isWin, float zombiePlaySeconds, int zombieHunterLevel);
    /// The single-player waves held, from the pass level (one more than the waves come in so far).
    static int WavesHeld(int passLevel, bool isWin);

private:
    /// The one pay-out of the screen: `times` × getGold, the tip and the closing sequence.
    void Pay(int times);
    void RecordFrontier();
    engine::Routine CancelDelay();
    engine::Routine CloseSequence();
    engine::Routine RebornResume();
};

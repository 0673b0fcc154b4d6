// The chapter level map: a scrolling map of the multi-level stages (number, chapter background, reward,
// a player count, passed / next / locked) with the zombie-mode and warriors-mode buttons set among
// them. Choosing an open stage selects it for the multi-level match and raises CloseCall; an unlocked
// mode button opens its entry page (a hidden child of the map), whose Start leaves the map for the
// mode's menu entry. The menu's map button opens it (MainMenuUI::OnChapterMapClick).
#pragma once

#include "data/tables/Levels.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/view/Sprite.h"
#include "engine/view/ui/UIEvent.h"
#include "menus/ChapterViewMono.h"
#include "menus/ModeEnterPages.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class ScrollViewNevigation;

class MultiPlayerPopup : public engine::Component {
public:
    /// Child positions of the two mode buttons in the content, and the stages passed that open them.
    static constexpr int kZombieAt = 2, kWarriorsAt = 5;
    static constexpr int kZombieProgress = 2, kWarriorsProgress = 4;
    /// Videos a mode's video entry takes at most.
    static constexpr int kVideoLimit = 10;
    static constexpr int kRewardCoins = 1, kRewardBuilding = 2, kRewardSkin = 3;

    engine::Ref<ScrollViewNevigation> scrollNevigation;
    engine::Ref<engine::GameObject> Content, Item, SpecialItem, RedDotTemplate;
    engine::Sprite CoinSprite;
    std::vector<engine::Sprite> Chapters; // by chapter number - 1
    /// The stage item of each list position, rebuilt on each refresh.
    std::map<int, engine::Ref<engine::GameObject>> ContentItems;
    int progress = 0;
    engine::Ref<ZombieModeEnterMono> ZombineModeEnterPage;
    engine::Ref<WarriosModeEnterMono> WarriorModeEnterPage;
    /// Shown only while the chapter view is on.
    engine::Ref<engine::GameObject> ChapterStrip;
    engine::Ref<ChapterUnlockPopup> ChapterUnlock;

    engine::UIEvent<>& CloseCall() { return closeCall_; }

    /// With the chapter view on: shows the chapter strip, and the unlock popup of a newly reached chapter
    /// that has a picture (which makes it the chapter listed). Then starts a refresh; does not make the
    /// map visible.
    void Show();
    /// Hides the map and raises CloseCall.
    void Hide();
    /// The close button: hides the map only, so closing it leads to no stage.
    void Close() { gameObject()->SetActive(false); }
    /// Rebuilds the whole map. A refresh started while another still waits for a picture supersedes
    /// it: the earlier one stops at its next wait, so the content ends as one complete set.
    void RefeshUI();
    /// Scrolls to the content child at `findIndex` (the mode buttons counted).
    void JumpToProgress(int findIndex);
    /// A stage item was pressed.
    void ItemClickEvent(int no, const Levels& levelData);
    /// The video entry of a mode: at most kVideoLimit videos, then the mode is entered as by Start.
    void DoOnZombieModeClickAD();
    void DoWarriorsModeClickAD();

    // ---- Rules ----
    /// The order of the content after a refresh of `stages` stages: a list position, or -1 for the
    /// zombie button and -2 for the warriors button.
    static std::vector<int> ContentOrder(int stages);
    /// Whether a press on `chosen` is taken, against the frontier row of the whole sheet.
    static bool CanChoose(const Levels& chosen, int progress, const RowList<Levels>& sheet);
    static bool ModeUnlocked(ModeUnLock::Mode mode, int progress) {
        return progress >= (mode == ModeUnLock::Mode::zombine ? kZombieProgress : kWarriorsProgress);
    }
    /// Whether the video entry may run with the mode's saved count.
    static bool VideoAllowed(int adTimes) { return adTimes < kVideoLimit; }
    /// "min#max" as two numbers; throws std::invalid_argument otherwise.
    static std::pair<int, int> ParsePlayerNum(const std::string& text);
    /// The reward text as whole numbers (kind first); empty for an empty text; throws
    /// std::invalid_argument for a part that is not a number.
    static std::vector<int> ParseReward(const std::string& text);

    static const engine::FieldTable<MultiPlayerPopup>& Fields();

private:
    engine::Task<void> RefreshTask(int generation);
    engine::Task<void> RefershSpeialModeStatus(engine::Ref<engine::GameObject> button, ModeUnLock::Mode mode,
                                               int generation);
    void OpenEntryPage(ModeUnLock::Mode mode);
    void EnterMode(ModeUnLock::Mode mode);
    void VideoEntry(ModeUnLock::Mode mode);
    ModeEnterPage* PageOf(ModeUnLock::Mode mode) const;

    engine::UIEvent<> closeCall_;
    int generation_ = 0;
};

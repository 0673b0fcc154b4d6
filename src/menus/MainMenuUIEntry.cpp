// The menu screen's mode entry chain: level list, divine pack, trial offer, matchmaking.
#include "menus/MainMenuUI.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "menus/MatchUI.h"
#include "menus/MenuBottomUI.h"
#include "menus/MultiLevelPopupMono.h"
#include "menus/MultiPlayerPopup.h"
#include "menus/SettingPopup.h"
#include "menus/SkinTryPopup.h"
#include "shop/DivineGiftPackMono.h"

#include <algorithm>
#include <memory>

// Carries a mode choice to the matchmaking screen as a chain of callbacks, each step holding what
// should follow when it closes. The level list and the chapter map meet in AfterStagePicked, while
// the other modes start at OfferTrialThen. An offer that does not open is passed over at once, so
// the chain still reaches ShowMatch.
KM_REGISTER_METHODS(MainMenuUI, KM_METHOD(MainMenuUI, OnChapterMapClick));

namespace {
constexpr int kModeSingle = 1, kModeMulti = 2, kModeZombie = 3, kModeWarriors = 4;
constexpr int kFarmerSkins = 1, kHunterSkins = 2;

void ShowMatch(engine::Ref<MatchUI> match) {
    // A fresh showing each time, so the set-up runs even over a screen left open.
    if (MatchUI* m = match.get()) {
        m->gameObject()->SetActive(false);
        m->gameObject()->SetActive(true);
    }
}
} // namespace

// `finalAction` must not be empty, as calling an empty std::function throws. It is stored in
// CloseCall only if the offer opened; otherwise it runs before this method returns.
void MainMenuUI::OfferTrialThen(int skinType, std::function<void()> finalAction) {
    SkinTryPopup* trial = skinTryPopup.get();
    if (trial && trial->Show(skinType)) {
        trial->CloseCall = std::move(finalAction);
        return;
    }
    finalAction();
}

// The stage must be listed and also be the next one to clear. Were kFirstStage 1, a progress of 4
// would let only stage 5 pass, so replaying a listed earlier stage brings no pack.
bool MainMenuUI::DivineBefore(int stage) const {
    const DataManager& dm = DataManager::Instance();
    const std::vector<int>& listed = dm.RemoteConfig.DivinePopLevels;
    return std::find(listed.begin(), listed.end(), stage) != listed.end() &&
           stage == dm.MultiLevelProgress() + MultiLevelPopupMono::kFirstStage;
}

// The mode becomes 2 even when there is no list to show. Old close listeners are removed on each
// opening; otherwise a second visit would run AfterStagePicked twice.
void MainMenuUI::OnMultiLevelPopupClick() {
    engine::Ref<MainMenuUI> self(this);
    DataManager::Instance().SetGameMode(kModeMulti);
    MultiLevelPopupMono* list = multiLevelPopup.get();
    if (!list) return;
    list->Show();
    list->CloseCall().RemoveAllListeners();
    list->CloseCall().AddListener([self] {
        if (MainMenuUI* menu = self.get()) menu->AfterStagePicked();
    });
}

// Reads the chosen stage from MultiLevel(), which therefore has to be set before the list's close
// call fires. If the pack opens, the trial offer waits for it to close; if not, it follows
// immediately.
void MainMenuUI::AfterStagePicked() {
    engine::Ref<MainMenuUI> self(this);
    auto finalAction = [match = matchUI] { ShowMatch(match); };
    const int stage = DataManager::Instance().MultiLevel();
    DivineGiftPackMono* divine = DivineGiftPackPopup.get();
    if (divine && DivineBefore(stage) && divine->Show(stage)) {
        divine->CloseCall = [self, finalAction] {
            if (MainMenuUI* m = self.get()) m->OfferTrialThen(kFarmerSkins, finalAction);
        };
        return;
    }
    OfferTrialThen(kFarmerSkins, finalAction);
}

// Unlike the level list, a missing map leaves the game mode untouched, because the check comes
// first.
void MainMenuUI::OnChapterMapClick() {
    engine::Transform* found = transform()->Find("MultiPlayerPopup");
    MultiPlayerPopup* map = found ? found->gameObject()->GetComponent<MultiPlayerPopup>() : nullptr;
    if (!map) {
        engine::LogError("MainMenuUI", "the chapter map is not in this menu");
        return;
    }
    engine::Ref<MainMenuUI> self(this);
    DataManager::Instance().SetGameMode(kModeMulti);
    map->gameObject()->SetActive(true);
    map->Show();
    map->CloseCall().RemoveAllListeners();
    map->CloseCall().AddListener([self] {
        if (MainMenuUI* menu = self.get()) menu->AfterStagePicked();
    });
}

// The game mode is set inside the final action, so it keeps its old value while the trial offer is
// open. It has to precede ShowMatch, which starts the matchmaking set-up.
void MainMenuUI::OnSurvivalModeClick() {
    DataManager::Instance().nowClickMode = 4;
    OfferTrialThen(kFarmerSkins, [match = matchUI] {
        DataManager::Instance().SetGameMode(kModeSingle);
        ShowMatch(match);
    });
}

void MainMenuUI::OnWarriorsModeClick() {
    DataManager::Instance().nowClickMode = 3;
    OfferTrialThen(kFarmerSkins, [match = matchUI] {
        DataManager::Instance().SetGameMode(kModeWarriors);
        ShowMatch(match);
    });
}

// Differs from the two modes above in offering hunter skins, type 2, instead of farmer skins.
void MainMenuUI::OnZombieModeClick() {
    DataManager::Instance().nowClickMode = 2;
    OfferTrialThen(kHunterSkins, [match = matchUI] {
        DataManager::Instance().SetGameMode(kModeZombie);
        ShowMatch(match);
    });
}

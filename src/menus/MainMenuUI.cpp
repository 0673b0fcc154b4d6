// The menu screen: its instance and the mode entry chain.
#include "menus/MainMenuUI.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "menus/MatchUI.h"
#include "menus/MultiLevelPopupMono.h"
#include "menus/SkinTryPopup.h"
#include "shop/DivineGiftPackMono.h"

#include <algorithm>
#include <memory>

KM_REGISTER_COMPONENT(MainMenuUI);
KM_REGISTER_FIELDS(MainMenuUI);
KM_REGISTER_METHODS(MainMenuUI, KM_METHOD(MainMenuUI, OnMultiLevelPopupClick),
                    KM_METHOD(MainMenuUI, OnSurvivalModeClick), KM_METHOD(MainMenuUI, OnWarriorsModeClick),
                    KM_METHOD(MainMenuUI, OnZombieModeClick));

namespace {
constexpr int kModeSingle = 1, kModeMulti = 2, kModeZombie = 3, kModeWarriors = 4;
constexpr int kFarmerSkins = 1, kHunterSkins = 2;
engine::Ref<MainMenuUI> g_instance;

void ShowMatch(engine::Ref<MatchUI> match) {
    // A fresh showing each time, so the set-up runs even over a screen left open.
    if (MatchUI* m = match.get()) {
        m->gameObject()->SetActive(false);
        m->gameObject()->SetActive(true);
    }
}
} // namespace

MainMenuUI* MainMenuUI::Instance() {
    return g_instance.get();
}

void MainMenuUI::Awake() {
    g_instance = engine::Ref<MainMenuUI>(this);
}

void MainMenuUI::OnDestroy() {
    if (g_instance.get() == this) g_instance = {};
}

void MainMenuUI::OfferTrialThen(int skinType, std::function<void()> finalAction) {
    SkinTryPopup* trial = skinTryPopup.get();
    if (trial && trial->Show(skinType)) {
        trial->CloseCall = std::move(finalAction);
        return;
    }
    finalAction();
}

bool MainMenuUI::DivineBefore(int stage) const {
    const DataManager& dm = DataManager::Instance();
    const std::vector<int>& listed = dm.RemoteConfig.DivinePopLevels;
    return std::find(listed.begin(), listed.end(), stage) != listed.end() &&
           stage == dm.MultiLevelProgress() + MultiLevelPopupMono::kFirstStage;
}

void MainMenuUI::OnMultiLevelPopupClick() {
    engine::Ref<MainMenuUI> self(this);
    auto finalAction = [match = matchUI] { ShowMatch(match); };
    DataManager::Instance().SetGameMode(kModeMulti);
    MultiLevelPopupMono* list = multiLevelPopup.get();
    if (!list) return;
    list->Show();
    list->CloseCall().RemoveAllListeners();
    list->CloseCall().AddListener([self, finalAction] {
        MainMenuUI* menu = self.get();
        if (!menu) return;
        const int stage = DataManager::Instance().MultiLevel();
        DivineGiftPackMono* divine = menu->DivineGiftPackPopup.get();
        if (divine && menu->DivineBefore(stage) && divine->Show(stage)) {
            divine->CloseCall = [self, finalAction] {
                if (MainMenuUI* m = self.get()) m->OfferTrialThen(kFarmerSkins, finalAction);
            };
            return;
        }
        menu->OfferTrialThen(kFarmerSkins, finalAction);
    });
}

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

void MainMenuUI::OnZombieModeClick() {
    DataManager::Instance().nowClickMode = 2;
    OfferTrialThen(kHunterSkins, [match = matchUI] {
        DataManager::Instance().SetGameMode(kModeZombie);
        ShowMatch(match);
    });
}

const engine::FieldTable<MainMenuUI>& MainMenuUI::Fields() {
    using M = MainMenuUI;
    static const auto table = engine::FieldTable<M>()
                                  .Add("matchUI", &M::matchUI)
                                  .Add("skinTryPopup", &M::skinTryPopup)
                                  .Add("multiLevelPopup", &M::multiLevelPopup)
                                  .Add("DivineGiftPackPopup", &M::DivineGiftPackPopup);
    return table;
}

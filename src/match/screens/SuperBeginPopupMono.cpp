// The start boost of the multi-level match.
#include "match/screens/SuperBeginPopupMono.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/world/i18n/Localization.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"
#include "match/screens/ScreenAds.h"
#include "services/RewardAdGate.h"

#include <string>

// Ties one offer to the match pause: enabling the popup stops the match, and declining or a
// granted reward lets it run and deactivates the popup. The two amount fields feed both the
// figures shown and the sums granted. Labels are written on waking and buttons bound at start,
// while the pause and the figures are renewed at each enabling. The reward or its failure comes
// back through two callbacks, which may find the popup gone and then do nothing.
KM_REGISTER_COMPONENT_BASE(SuperBeginPopupMono, BaseWindow);
KM_REGISTER_FIELDS(SuperBeginPopupMono);

const engine::FieldTable<SuperBeginPopupMono>& SuperBeginPopupMono::Fields() {
    using S = SuperBeginPopupMono;
    static const auto t = engine::FieldTable<S>()
                              .Add("watchAD", &S::watchAD)
                              .Add("giveUp", &S::giveUp)
                              .Add("goldText", &S::goldText)
                              .Add("energyText", &S::energyText)
                              .Add("addGold", &S::addGold)
                              .Add("addEnergy", &S::addEnergy);
    return t;
}

void SuperBeginPopupMono::Awake() {
    BaseWindow::Awake();
    using engine::Localization;
    engine::GameObject* root = gameObject();
    ScreenKit::SetText(root, "BG/Header/Title", Localization::GetTranslation("SuperBeginTitle"));
    ScreenKit::SetText(root, "BG/Des", Localization::GetTranslation("SuperBeginDes"));
    ScreenKit::SetText(root, "BG/GiveUpBtn/Label", Localization::GetTranslation("NoThanks"));
    ScreenKit::SetText(root, "BG/WatchADBtn/Label", Localization::GetTranslation("SuperBeginTake"));
}

void SuperBeginPopupMono::Start() {
    // The listeners hold a Ref that is tested at the click, not a bare this, so a click after the
    // component is gone does nothing.
    engine::Ref<SuperBeginPopupMono> self(this);
    if (engine::Button* b = watchAD.get())
        b->onClick().AddListener([self] {
            if (self) self->OnWatchADClicked();
        });
    if (engine::Button* b = giveUp.get())
        b->onClick().AddListener([self] {
            if (self) self->OnGiveUpClicked();
        });
}

void SuperBeginPopupMono::OnEnable() {
    GUIManager::Instance()->SetIsPause(true);
    if (engine::Text* t = goldText.get()) t->SetText(std::to_string(addGold));
    if (engine::Text* t = energyText.get()) t->SetText(std::to_string(addEnergy));
}

void SuperBeginPopupMono::OnGiveUpClicked() {
    GUIManager::Instance()->SetIsPause(false);
    gameObject()->SetActive(false);
}

// Adds to the balances: 300 gold with addGold 200 becomes 500. Closing and unpausing are left to
// the caller.
void SuperBeginPopupMono::Grant() {
    DataManager& dm = DataManager::Instance();
    dm.SetGold(dm.Gold() + addGold);
    dm.SetPower(dm.Power() + addEnergy);
}

void SuperBeginPopupMono::OnWatchADClicked() {
    // A click the gate ignores (a request already pending) leaves the offer and its pause as they are.
    if (RewardAdGate::Busy()) return;
    DataManager& dm = DataManager::Instance();
    // Without ads or with a voucher the gate grants at once; a video is sought with the match running,
    // and the ad request puts back the pause value it found when it ends.
    const bool atOnce = dm.NoAds() == 1 || dm.VideoCash() > 0;
    if (!atOnce) GUIManager::Instance()->SetIsPause(false);
    engine::Ref<SuperBeginPopupMono> self(this);
    ScreenAds::RewardGate(
        "SuperStart_" + dm.GetModeLevel().value_or(""),
        [self, atOnce] {
            if (!self) return;
            self->Grant();
            // On the video route the pause was already lifted before the request, so only the
            // immediate route lifts it here.
            if (atOnce) GUIManager::Instance()->SetIsPause(false);
            self->gameObject()->SetActive(false);
        },
        [self] {
            if (self) GUIManager::Instance()->SetIsPause(true);
        });
}

// The heritage offer's buttons, texts and grant.
#include "match/HelpmePopup.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Text.h"
#include "match/MatchEvents.h"
#include "services/RewardAdGate.h"
#include "ui/GUIManager.h"

#include <cmath>
#include <stdexcept>

// Offers gold and power in a window that pauses the match while it waits for an answer. Open
// stores the amounts and activates the window; OnEnable then finds the widgets, wires the buttons
// and writes the texts. Declining closes the window and lifts the pause, while accepting goes
// through the rewarded-ad gate, which either leads to Grant or puts the pause back. Gold and
// Energy are the shared state, so they must be set before the window is activated.
KM_REGISTER_COMPONENT(HelpmePopup);

namespace {
constexpr const char* kScene = "Heritage";

template <class T> engine::Ref<T> At(engine::GameObject* root, const char* path) {
    engine::Transform* t = root->transform()->Find(path);
    return t ? engine::Ref<T>(t->gameObject()->GetComponent<T>()) : engine::Ref<T>();
}
} // namespace

const engine::FieldTable<HelpmePopup>& HelpmePopup::Fields() {
    static const auto t =
        engine::FieldTable<HelpmePopup>().Add("Gold", &HelpmePopup::Gold).Add("Energy", &HelpmePopup::Energy);
    return t;
}

bool HelpmePopup::Bind() {
    yesBtn = At<engine::Button>(gameObject(), "BG/YesBtn");
    noBtn = At<engine::Button>(gameObject(), "BG/NoBtn");
    goldText = At<engine::Text>(gameObject(), "BG/DesText/Content/CoinNum/Text");
    energyText = At<engine::Text>(gameObject(), "BG/DesText/Content/EnergyNum/Text");
    return yesBtn && noBtn && goldText && energyText;
}

void HelpmePopup::OnEnable() {
    if (!Bind()) throw std::runtime_error("HelpmePopup: a button or text is missing under BG");
    // The window is reused and OnEnable runs at each activation, so old listeners go first;
    // otherwise a second opening would run each handler twice per click.
    yesBtn->onClick().RemoveAllListeners();
    noBtn->onClick().RemoveAllListeners();
    engine::Ref<HelpmePopup> self(this);
    noBtn->onClick().AddListener([self] {
        if (self) self->OnNoBtnClick();
    });
    yesBtn->onClick().AddListener([self] {
        if (self) self->OnYesBtnClick();
    });
    GUIManager::Instance()->SetIsPause(true);
    ShowAmounts();
}

void HelpmePopup::Open(float gold, float energy) {
    Gold = gold;
    Energy = energy;
    MatchEvents::Add(engine::Str("Heritage offered gold ", int(gold), " power ", int(energy)));
    // An open window gets no fresh activation to rewrite its texts, so they are updated here.
    if (gameObject()->activeSelf()) {
        ShowAmounts();
        return;
    }
    gameObject()->SetActive(true);
}

void HelpmePopup::ShowAmounts() {
    if (goldText) goldText->SetText(std::to_string(std::lround(Gold)));
    if (energyText) energyText->SetText(std::to_string(std::lround(Energy)));
}

void HelpmePopup::Grant() {
    DataManager& dm = DataManager::Instance();
    dm.SetGold(dm.Gold() + int(Gold));
    dm.SetPower(dm.Power() + int(Energy));
    MatchEvents::Add(engine::Str("Heritage taken gold ", int(Gold), " power ", int(Energy)));
}

void HelpmePopup::OnNoBtnClick() {
    gameObject()->SetActive(false);
    GUIManager::Instance()->SetIsPause(false);
}

void HelpmePopup::OnYesBtnClick() {
    // A click the gate ignores (a request already pending) leaves the offer and its pause as they are.
    if (RewardAdGate::Busy()) return;
    // The match runs while the video plays; a video not watched brings the pause back.
    GUIManager::Instance()->SetIsPause(false);
    // The answer may come after the window is gone, so both callbacks hold a checked reference
    // instead of a bare this.
    engine::Ref<HelpmePopup> self(this);
    RewardAdGate::Click(
        kScene,
        [self] {
            if (!self) return;
            self->Grant();
            self->gameObject()->SetActive(false);
        },
        [self] {
            // If the offer was closed in the meantime, no pause is set, since no window would be
            // left to lift it.
            if (self && self->gameObject()->activeSelf()) GUIManager::Instance()->SetIsPause(true);
        });
}

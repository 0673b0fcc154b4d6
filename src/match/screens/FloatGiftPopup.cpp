// The floating gift as a popup.
#include "match/screens/FloatGiftPopup.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/world/i18n/Localization.h"
#include "services/RewardAdGate.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"
#include "match/screens/FloatingBox.h"
#include "match/screens/ScreenAds.h"

#include <string>

// Shows the gold that FloatingBox::GiftGold works out and pays it through Claim once the video
// gate calls back. OnEnable sets the pause flag and Hide clears it, and both the cancel button and
// Claim end in Hide.
KM_REGISTER_COMPONENT_BASE(FloatGiftPopup, BaseWindow);
KM_REGISTER_FIELDS(FloatGiftPopup);

namespace {
constexpr float kCancelDelay = 1.5f;
constexpr const char* kScene = "FloatGift";
} // namespace

const engine::FieldTable<FloatGiftPopup>& FloatGiftPopup::Fields() {
    static const auto t = engine::FieldTable<FloatGiftPopup>().Add("CancelBtn", &FloatGiftPopup::CancelBtn);
    return t;
}

void FloatGiftPopup::Awake() {
    BaseWindow::Awake();
    using engine::Localization;
    ScreenKit::SetText(gameObject(), "BG/Header/Title", Localization::GetTranslation("GiftTitle"));
    ScreenKit::SetText(gameObject(), "BG/VideoBtn/Label", Localization::GetTranslation("Claim"));
    ScreenKit::WireTo(this, "BG/VideoBtn", &FloatGiftPopup::VideoClick);
    ScreenKit::WireTo(this, "BG/CancelBtn", &FloatGiftPopup::Hide);
}

void FloatGiftPopup::OnEnable() {
    StartCoroutine(delay());
    GUIManager::Instance()->SetIsPause(true);
    ScreenKit::SetText(gameObject(), "BG/Gold/Num", std::to_string(FloatingBox::GiftGold()));
}

engine::Routine FloatGiftPopup::delay() {
    if (engine::GameObject* c = CancelBtn.get()) c->SetActive(false);
    co_await engine::WaitForSeconds(kCancelDelay);
    if (engine::GameObject* c = CancelBtn.get()) c->SetActive(true);
}

// The log line is skipped when NoAds is 1 or video cash is left. The callback holds a weak
// reference, so a popup destroyed in the meantime pays nothing.
void FloatGiftPopup::VideoClick() {
    DataManager& dm = DataManager::Instance();
    if (dm.NoAds() != 1 && dm.VideoCash() <= 0) engine::LogInfo("FloatGiftPopup", "RewardClick:FloatGift");
    engine::Ref<FloatGiftPopup> self(this);
    ScreenAds::RewardGate(kScene, [self] {
        if (self) self->Claim();
    });
}

// Goes straight to the ad, past ScreenAds::RewardGate and its checks; the payment is the same
// Claim.
void FloatGiftPopup::DoFloatGiftAD(DataManager&) {
    engine::Ref<FloatGiftPopup> self(this);
    RewardAdGate::ShowAd(kScene, [self] {
        if (self) self->Claim();
    });
}

void FloatGiftPopup::Claim() {
    DataManager& dm = DataManager::Instance();
    const int g = FloatingBox::GiftGold();
    dm.SetGold(dm.Gold() + g);
    GUIManager* hub = GUIManager::Instance();
    // The amount is set before the tip's text is fetched, so that the translation can carry it.
    // Without a parameter manager the gold is still paid and the tip still shown.
    if (hub->LocParamsManager) hub->LocParamsManager->SetParameterValue("TipGetGoldNum", std::to_string(g));
    hub->ShowTip(engine::Localization::GetTranslation("TipGetGold"));
    Hide();
}

// The callback runs after the pause is cleared and the window is inactive.
void FloatGiftPopup::Hide() {
    GUIManager::Instance()->SetIsPause(false);
    gameObject()->SetActive(false);
    if (CloseCall) CloseCall();
}

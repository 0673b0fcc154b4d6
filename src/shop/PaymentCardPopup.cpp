// The offer-card popup: which cards show and when it closes.
#include "shop/PaymentCardPopup.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "shop/PaymentCard.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"

// Shows the offer cards whose saved flags are still 0 and closes once there is nothing left to
// offer. Show opens every untaken card through Init, while ShowType opens a single one and hooks
// each card's PayOverCall so that a take closes the window. Both raise isShow before they can
// reach Hide, which relies on it to run the close callback once a showing. The cards do the
// granting; this window only reads the flags.
KM_REGISTER_COMPONENT_BASE(PaymentCardPopup, BaseWindow);
KM_REGISTER_FIELDS(PaymentCardPopup);
KM_REGISTER_METHODS(PaymentCardPopup, KM_METHOD(PaymentCardPopup, Hide), KM_METHOD(PaymentCardPopup, Init));

namespace {
constexpr std::string_view kTag = "PaymentCardPopup";

// The numbers 0, 1 and 2 must match the order of the card arrays in Init and ShowType, because
// both use the same index for the flag and the card.
int FlagOf(int type) {
    const GameDataStruct& g = DataManager::Instance().GameData;
    return type == PaymentCardPopup::GiftPackCard    ? g.GiftPack
           : type == PaymentCardPopup::RemoveAdsCard ? g.NoAds
                                                     : g.DailySpecials;
}
} // namespace

const engine::FieldTable<PaymentCardPopup>& PaymentCardPopup::Fields() {
    using M = PaymentCardPopup;
    static const auto t = engine::FieldTable<M>()
                              .Add("giftPackCard", &M::giftPackCard)
                              .Add("removeAdsCard", &M::removeAdsCard)
                              .Add("dailySpecialsCard", &M::dailySpecialsCard)
                              .Add("isShow", &M::isShow);
    return t;
}

void PaymentCardPopup::Awake() {
    BaseWindow::Awake();
    ScreenKit::WireTo(this, "BG/CloseBtn", &PaymentCardPopup::Hide);
    (void)kTag;
}

void PaymentCardPopup::Show() {
    BaseWindow::Show();
    // Raised before Init, which may call Hide straight away when all offers are taken; with the
    // flag still down, that Hide would skip the close callback.
    isShow = true;
    Init();
}

void PaymentCardPopup::Init() {
    gameObject()->SetActive(true);
    const engine::Ref<engine::Transform> cards[] = {giftPackCard, removeAdsCard, dailySpecialsCard};
    bool any = false;
    for (int type = 0; type < 3; ++type) {
        // With flags 1, 0, 1 only the remove-ads card is activated, and the window stays open
        // because one offer remains.
        const bool open = FlagOf(type) == 0;
        any = any || open;
        if (engine::Transform* card = cards[type].get()) card->gameObject()->SetActive(open);
    }
    if (!any) Hide();
}

void PaymentCardPopup::ShowType(int type) {
    BaseWindow::Show();
    isShow = true;
    gameObject()->SetActive(true);
    const engine::Ref<engine::Transform> cards[] = {giftPackCard, removeAdsCard, dailySpecialsCard};
    for (const auto& card : cards)
        if (card) card->gameObject()->SetActive(false);
    // The range test comes first, so a type such as 3 or -1 is rejected before it can index the
    // array; no card is shown for it.
    if (type >= 0 && type < 3 && FlagOf(type) == 0 && cards[type]) cards[type]->gameObject()->SetActive(true);
    engine::Ref<PaymentCardPopup> self(this);
    for (const auto& card : cards)
        if (card)
            if (auto* c = card->gameObject()->GetComponent<PaymentCard>())
                c->PayOverCall = [self] {
                    if (self) self->Hide();
                };
    if (FlagOf(0) == 1 && FlagOf(1) == 1 && FlagOf(2) == 1) Hide();
}

void PaymentCardPopup::Hide() {
    engine::LogInfo(kTag, engine::Str("Hide, isShow ", isShow));
    if (isShow) {
        // Lowered before the callback runs, so a callback that calls Hide again does not run
        // itself a second time.
        isShow = false;
        engine::LogInfo(kTag, "closed");
        if (const auto& call = CloseCall()) call();
    }
    gameObject()->SetActive(false);
    GUIManager::Instance()->HideItemTip();
}

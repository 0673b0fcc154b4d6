// The speed-up and upgrade-max offers of a running match.
#include "ui/PaymentOfferPopup.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/world/i18n/Localization.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"

// Both offers share the flow of PaymentOfferPopup: Awake fills the texts and wires the buttons,
// Show pauses the match through GUIManager, and Hide unpauses it. A subclass supplies only the
// term key and the DataManager flag that Grant sets. Either button ends in Hide, so the pause is
// lifted whether the offer is taken or closed.
KM_REGISTER_COMPONENT_BASE(PaymentTimeSpeedPopup, BaseWindow);
KM_REGISTER_NODEPATHS(PaymentTimeSpeedPopup);
KM_REGISTER_COMPONENT_BASE(PaymentUpgradeMaxPopup, BaseWindow);
KM_REGISTER_NODEPATHS(PaymentUpgradeMaxPopup);

namespace {
template <class T> NodeTable<T> OfferButtons() {
    using Member = engine::Ref<engine::GameObject> T::*;
    // The buttons are declared in PaymentOfferPopup, so &T::TakeBtn has the type of a pointer to a
    // base member; the cast turns it into the member pointer of T that this alias names.
    return NodeTable<T>()
        .Add("TakeBtn", static_cast<Member>(&T::TakeBtn), NodePath::Path("BG/TakeBtn"))
        .Add("CloseBtn", static_cast<Member>(&T::CloseBtn), NodePath::Path("BG/CloseBtn"));
}
} // namespace

const NodeTable<PaymentTimeSpeedPopup>& PaymentTimeSpeedPopup::NodePaths() {
    static const auto t = OfferButtons<PaymentTimeSpeedPopup>();
    return t;
}

const NodeTable<PaymentUpgradeMaxPopup>& PaymentUpgradeMaxPopup::NodePaths() {
    static const auto t = OfferButtons<PaymentUpgradeMaxPopup>();
    return t;
}

void PaymentOfferPopup::Awake() {
    BaseWindow::Awake();
    using engine::Localization;
    ScreenKit::SetText(gameObject(), "BG/Header/Title", Localization::GetTranslation(TitleKey()));
    // The description key is built from the title key: "PaymentTimeSpeed" gives
    // "PaymentTimeSpeedDes".
    ScreenKit::SetText(gameObject(), "BG/Des", Localization::GetTranslation(std::string(TitleKey()) + "Des"));
    ScreenKit::SetText(gameObject(), "BG/TakeBtn/Label", Localization::GetTranslation("Unlock"));
    // The handlers hold a Ref and test it, so a click that arrives after the window is destroyed
    // does nothing.
    engine::Ref<PaymentOfferPopup> self(this);
    ScreenKit::Wire(TakeBtn.get(), [self] {
        if (self) self->OnTakeClick();
    });
    ScreenKit::Wire(CloseBtn.get(), [self] {
        if (self) self->Hide();
    });
}

void PaymentOfferPopup::Show() {
    BaseWindow::Show();
    gameObject()->SetActive(true);
    GUIManager::Instance()->SetIsPause(true);
}

void PaymentOfferPopup::Hide() {
    gameObject()->SetActive(false);
    GUIManager::Instance()->SetIsPause(false);
}

void PaymentOfferPopup::OnTakeClick() {
    DataManager& dm = DataManager::Instance();
    // The grant comes before SaveData so that the new flag is part of what is saved.
    Grant(dm);
    dm.SaveData();
    GUIManager::Instance()->ShowTip(engine::Localization::GetTranslation("TipBuySuccess"));
    Hide();
}

void PaymentTimeSpeedPopup::Grant(DataManager& dm) {
    dm.SetTimeSpeed(1);
}

void PaymentUpgradeMaxPopup::Grant(DataManager& dm) {
    dm.SetUpgradeMax(1);
}

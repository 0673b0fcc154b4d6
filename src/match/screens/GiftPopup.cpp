// The in-match gift popup.
#include "match/screens/GiftPopup.h"

#include "match/characters/PlayerController.h"
#include "data/Data.h"
#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/world/i18n/Localization.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/Room.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"

#include <string>

KM_REGISTER_COMPONENT_BASE(GiftPopup, BaseWindow);
KM_REGISTER_FIELDS(GiftPopup);

namespace {
constexpr std::string_view kTag = "GiftPopup";
/// Draws 0 to 9: below 7 gold, 7 and 8 the building, 9 power.
constexpr int kDrawEnd = 10, kGoldBelow = 7, kBuildingBelow = 9;
} // namespace

const engine::FieldTable<GiftPopup>& GiftPopup::Fields() {
    using S = GiftPopup;
    // Built on the first call and kept for the rest of the program, because callers receive a
    // reference to it.
    static const auto t = engine::FieldTable<S>()
                              .Add("GoldText", &S::GoldText)
                              .Add("PowerText", &S::PowerText)
                              .Add("CancelBtn", &S::CancelBtn)
                              .Add("VideoIcon", &S::VideoIcon);
    return t;
}

void GiftPopup::Awake() {
    BaseWindow::Awake();
    using engine::Localization;
    engine::GameObject* root = gameObject();
    ScreenKit::SetText(root, "BG/Header/Title", Localization::GetTranslation("GiftTitle"));
    ScreenKit::SetText(root, "BG/Des", Localization::GetTranslation("GiftDes"));
    ScreenKit::SetText(root, "BG/ClaimBtn/Label", Localization::GetTranslation("Claim"));
    // The click handler outlives this call, so it keeps a Ref and tests it before starting the
    // claim. The claim runs as a detached task, and nothing here waits for it.
    engine::Ref<GiftPopup> self(this);
    engine::Transform* claim = root->transform()->Find("BG/ClaimBtn");
    ScreenKit::Wire(claim ? claim->gameObject() : nullptr, [self] {
        if (self) self->VideoClick().Named("GiftPopup.VideoClick").Forget();
    });
    ScreenKit::WireTo(this, "BG/CancelBtn", &GiftPopup::Hide);
}

void GiftPopup::OnEnable() {
    if (engine::GameObject* c = CancelBtn.get()) c->SetActive(true);
    if (engine::GameObject* v = VideoIcon.get()) v->SetActive(false);
    if (engine::Text* t = GoldText.get()) t->SetText(std::to_string(Data::GiftGold));
    if (engine::Text* t = PowerText.get()) t->SetText(std::to_string(Data::GiftPower));
    // Must be paired with the unpause in Hide. Both the cancel button and a finished claim end
    // there, so closing the window by another way would leave the match paused.
    GUIManager::Instance()->SetIsPause(true);
}

engine::Task<void> GiftPopup::VideoClick() {
    engine::Ref<GiftPopup> self(this);
    DataManager& dm = DataManager::Instance();
    // The upper end is exclusive, and the tests below go in rising order: an 8 fails the gold
    // test, passes the building test and never reaches power.
    const int r = engine::Random::Range(0, kDrawEnd);
    if (r < kGoldBelow) {
        // The gold is credited before the wait, so it is kept even if this window is gone when the
        // reward popup closes. Power works the same way.
        dm.SetGold(dm.Gold() + Data::GiftGold);
        co_await GUIManager::Instance()->ShowGetItemPopup(false, "gold", 0, Data::GiftGold,
                                                          GetItemPopupOpenFrom::Other, {});
    } else if (r < kBuildingBelow) {
        // Started without waiting, so the window hides and the match resumes while the building's
        // reward popup may still be open. This is sound because GiftBuilding uses none of this
        // object's fields.
        GiftBuilding().Named("GiftPopup.GiftBuilding").Forget();
    } else {
        dm.SetPower(dm.Power() + Data::GiftPower);
        co_await GUIManager::Instance()->ShowGetItemPopup(false, "power", 0, Data::GiftPower,
                                                          GetItemPopupOpenFrom::Other, {});
    }
    // The window may have been destroyed during the wait, so it is looked up again through the
    // Ref.
    if (GiftPopup* live = self.get()) live->Hide();
}

engine::Task<void> GiftPopup::GiftBuilding() {
    GameManager* gm = GameManager::Instance();
    ::PlayerController* farmer = gm ? gm->PlayerController.get() : nullptr;
    Room* room = farmer ? farmer->CurrentRoom.get() : nullptr;
    // Without a farmer, a room or a floor spot nothing is given. The empty test also protects the
    // random index below, which needs at least one spot.
    if (!room || room->FloorGrounds.empty()) {
        engine::LogInfo(kTag, "no room of the player's to place the gift building in");
        co_return;
    }
    BuildingGround* spot = room->FloorGrounds[engine::Random::Range(0, int(room->FloorGrounds.size()))].get();
    auto data = DataManager::Instance().GetBuildingDataById(kGiftBuildingId);
    if (!spot || !data) {
        engine::LogError(kTag, engine::Str("no building ", kGiftBuildingId, " to give"));
        co_return;
    }
    // The new data has to be in place before InitData sets the spot up.
    spot->BuildingData = std::move(data);
    spot->InitData();
    co_await GUIManager::Instance()->ShowGetItemPopup(false, "item", kGiftBuildingId, 1,
                                                      GetItemPopupOpenFrom::Other, {});
}

// CloseCall comes last, so it finds the match unpaused and the window already inactive.
void GiftPopup::Hide() {
    GUIManager::Instance()->SetIsPause(false);
    gameObject()->SetActive(false);
    if (CloseCall) CloseCall();
}

// The door revival popup.
#include "match/screens/DoorRebornPopup.h"

#include "match/characters/Health.h"
#include "match/characters/PlayerController.h"
#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/world/i18n/Localization.h"
#include "framework/Tools.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "services/SocialManager.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"
#include "match/screens/ScreenAds.h"

#include <algorithm>

// Two ways of paying, a watched video and coins, end in RebornDoor, which restores the door, tells
// the listeners and books the closing. The number of videos used lives in GameManager, not in the
// popup, so it outlasts each opening. OnEnable sets the hub's pause flag and Hide clears it, so
// every way out has to go through Hide, or the match stays paused. Work that waits for a video
// holds a weak reference to the popup and looks the match up again when it resumes.
KM_REGISTER_COMPONENT_BASE(DoorRebornPopup, BaseWindow);
KM_REGISTER_FIELDS(DoorRebornPopup);

namespace {
constexpr std::string_view kTag = "DoorRebornPopup";
constexpr float kCancelDelay = 1.5f;
constexpr float kHideDelay = 0.01f;
} // namespace

const engine::FieldTable<DoorRebornPopup>& DoorRebornPopup::Fields() {
    using S = DoorRebornPopup;
    static const auto t = engine::FieldTable<S>()
                              .Add("CancelBtn", &S::CancelBtn)
                              .Add("VideoCountText", &S::VideoCountText)
                              .Add("CoinCostText", &S::CoinCostText);
    return t;
}

int DoorRebornPopup::MaxCount() {
    return std::max(0, DataManager::Instance().RemoteConfig.DoorRebornMaxCount);
}
int DoorRebornPopup::CoinCost() {
    return std::max(0, DataManager::Instance().RemoteConfig.DoorRebornCoinCost);
}

// The id is raised before it is stored, so the first handler gets 1 and a caller can keep 0 for
// "none". Ids are not reused after a removal, and an unknown id given to RemoveDoorRebornHandler
// removes nothing.
int DoorRebornPopup::AddDoorRebornHandler(SendEvent handler) {
    handlers_.emplace_back(++nextHandler_, std::move(handler));
    return nextHandler_;
}

void DoorRebornPopup::RemoveDoorRebornHandler(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void DoorRebornPopup::Awake() {
    BaseWindow::Awake();
    using engine::Localization;
    engine::GameObject* root = gameObject();
    ScreenKit::SetText(root, "BG/Header/Title", Localization::GetTranslation("DoorRebornTitle"));
    ScreenKit::SetText(root, "BG/Des", Localization::GetTranslation("DoorRebornDes"));
    ScreenKit::SetText(root, "BG/CancelBtn/Label", Localization::GetTranslation("NoThanks"));
    ScreenKit::SetText(root, "BG/VideoBtn/Label", Localization::GetTranslation("Free"));
    ScreenKit::WireTo(this, "BG/VideoBtn", &DoorRebornPopup::VideoClick);
    ScreenKit::WireTo(this, "BG/CoinBtn", &DoorRebornPopup::CoinClick);
    ScreenKit::WireTo(this, "BG/CancelBtn", &DoorRebornPopup::Hide);
}

// The texts are written at each opening, not in Awake, because the used count changes during the
// match.
void DoorRebornPopup::OnEnable() {
    StartCoroutine(delay());
    GUIManager::Instance()->SetIsPause(true);
    WriteVideoCount();
    if (engine::Text* t = CoinCostText.get()) t->SetText(engine::Str("x", CoinCost()));
}

// Shows the videos left, not those used: with a limit of 3 and one used it reads "(2/3)". Without
// a match controller nothing counts as used.
void DoorRebornPopup::WriteVideoCount() {
    const GameManager* gm = GameManager::Instance();
    const int used = gm ? gm->DoorRebornCount : 0;
    if (engine::Text* t = VideoCountText.get())
        t->SetText(engine::Str("(", MaxCount() - used, "/", MaxCount(), ")"));
}

engine::Routine DoorRebornPopup::delay() {
    if (engine::GameObject* c = CancelBtn.get()) c->SetActive(false);
    co_await engine::WaitForSeconds(kCancelDelay);
    if (engine::GameObject* c = CancelBtn.get()) c->SetActive(true);
}

void DoorRebornPopup::VideoClick() {
    GameManager* gm = GameManager::Instance();
    // The limit is checked before the gate, so a player with no tries left gets a tip and is not
    // shown a video for nothing.
    if (!gm || gm->DoorRebornCount >= MaxCount()) {
        GUIManager::Instance()->ShowTip(engine::Localization::GetTranslation("TipTimesExhausted"));
        return;
    }
    engine::Ref<DoorRebornPopup> self(this);
    ScreenAds::RewardGate("RefreshDoor_" + DataManager::Instance().GetModeLevel().value_or(""), [self] {
        // The callback can come much later, so the popup and the match controller are both checked
        // again. The count rises here and not at the press, so a press that never reaches this
        // callback costs no try.
        GameManager* g = GameManager::Instance();
        if (!self || !g) return;
        ++g->DoorRebornCount;
        self->WriteVideoCount();
        self->RebornDoor();
    });
}

void DoorRebornPopup::CoinClick() {
    DataManager& dm = DataManager::Instance();
    const int price = CoinCost();
    // Exactly the price is enough: 30 coins at a price of 30 leave 0. The spending is saved before
    // the door is restored.
    if (dm.Coin() >= price) {
        dm.SetCoin(dm.Coin() - price);
        SocialManager::Instance().LogDICEvent("resource_spend", {{"mode", dm.GetModeString()},
                                                                 {"level", dm.GetModeLevelNew()},
                                                                 {"resource_type", "0"},
                                                                 {"spend_source", "4"},
                                                                 {"gemsuse_id", "doorReborn"},
                                                                 {"gemsuse_amount", price},
                                                                 {"amount", 1}});
        dm.SaveData();
        RebornDoor();
        return;
    }
    // Short of coins, the popup stays open and the shop is opened beside it, under the same
    // parent.
    engine::GameObject* parent =
        gameObject()->transform()->parent() ? gameObject()->transform()->parent()->gameObject() : nullptr;
    // The parent is a parameter and not a capture: the lambda object is gone once the statement
    // ends, while a coroutine keeps its own copy of its parameters across the await.
    [](engine::GameObject* p) -> engine::Task<void> {
        engine::GameObject* shop = co_await Tools::GetUIObject("Payment/DiamondListPopup", p);
        if (shop) shop->SetActive(true);
    }(parent)
                                     .Named("DoorRebornPopup.DiamondList")
                                     .Forget();
}

void DoorRebornPopup::RebornDoor() {
    GameManager* gm = GameManager::Instance();
    PlayerController* player = gm ? gm->PlayerController.get() : nullptr;
    if (BuildingGround* door = player ? player->Door.get() : nullptr) {
        Health* health = door->Health.get();
        // Reborn is called just for a door marked dead; a living one still gets the next level and
        // full health below.
        if (health && health->IsDead) door->Reborn();
        // At the top level there is no next data, so the door keeps its level. InitData has to
        // follow the assignment to work from the new level.
        if (door->BuildingDataNext) {
            door->BuildingData = door->BuildingDataNext;
            door->InitData();
        }
        // Health is filled after InitData, so MaxHealth is read as the new level left it.
        if (health) {
            health->IsDead = false;
            health->SetHealth(health->MaxHealth);
        }
        if (RebornCall) RebornCall();
        const auto handlers = handlers_; // a handler may remove itself
        for (const auto& [id, handler] : handlers)
            if (handler) handler();
    } else {
        engine::LogInfo(kTag, "the player has no door to bring back");
    }
    // Also reached when no door was found, so the popup closes and the pause ends in that case
    // too.
    StartCoroutine(delayHide());
}

engine::Routine DoorRebornPopup::delayHide() {
    co_await engine::WaitForSeconds(kHideDelay);
    Hide();
}

// CloseCall comes last, when the pause flag is cleared and the window is inactive, so it may open
// another window. It is not reset, so it runs at each closing until replaced.
void DoorRebornPopup::Hide() {
    GUIManager::Instance()->SetIsPause(false);
    if (GameManager* gm = GameManager::Instance()) gm->SetHuntersRunAndAwaitState();
    gameObject()->SetActive(false);
    if (CloseCall) CloseCall();
}

// The popup hub: pause flag, placed popups, loaded popups and the wait-for-ad overlay. Tips and floating
// texts are in GUIManagerTips.cpp.
#include "ui/GUIManager.h"

#include "data/DataManager.h"
#include "data/ItemData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/view/ui/LayoutRebuilder.h"
#include "engine/view/ui/RectTransform.h"
#include "framework/BaseWindow.h"
#include "framework/GameAssetKeys.h"
#include "framework/GameLoader.h"
#include "framework/MsgHandler.h"
#include "framework/ResManager.h"
#include "framework/Tools.h"
#include "services/SocialManager.h"
#include "ui/WaitForADMono.h"

// Opens the game's popups on behalf of other code. Popups wired into the scene are switched on
// through Activate or their own Show, and a missing one throws. The ad overlay, the item tip and
// an unwired reward popup are loaded by coroutines, which can outlive the hub or their target, so
// they hold engine::Ref handles across the wait. Awake prepares the hub and has to run before the
// popup calls.
KM_REGISTER_COMPONENT(GUIManager);
KM_REGISTER_FIELDS(GUIManager);

namespace {
constexpr std::string_view kTag = "GUIManager";
constexpr int kMultiLevelMode = 2;

// Every window caches the data singleton, the services front and the scene's hub when it wakes.
const bool g_windowCaches = [] {
    BaseWindow::AddWakeCache([](BaseWindow& w) {
        w.dm = &DataManager::Instance();
        w.sm = &SocialManager::Instance();
        w.gm = GUIManager::Instance();
    });
    return true;
}();

// Matches the type's name as text, so the type itself need not be declared here; renaming it has
// to be matched by the callers' strings.
bool HasComponentNamed(const engine::GameObject* g, std::string_view typeName) {
    for (const auto& c : g->components())
        if (c && c->TypeName() == typeName) return true;
    return false;
}

/// A window template the hub loads by path but that a later part of the game provides.
bool TemplateExists(const std::string& path, std::string_view what) {
    if (engine::Assets::Exists(GameAssetKeys::UI(path))) return true;
    engine::LogOnce(engine::LogLevel::Warn, kTag,
                    engine::Str("no window template \"", path, "\" yet: the ", what, " is not shown"));
    return false;
}
} // namespace

// SuperBeginPopup, itemTip and waitForAD are left out because they are filled at run time, by
// Awake and by the loading methods.
const engine::FieldTable<GUIManager>& GUIManager::Fields() {
    static const auto t = engine::FieldTable<GUIManager>()
                              .Add("Canvas", &GUIManager::Canvas)
                              .Add("LocParamsManager", &GUIManager::LocParamsManager)
                              .Add("CameraMove", &GUIManager::CameraMove)
                              .Add("BuildingList", &GUIManager::BuildingList)
                              .Add("GameOverPopup", &GUIManager::GameOverPopup)
                              .Add("PausePopup", &GUIManager::PausePopup)
                              .Add("GiftPopup", &GUIManager::GiftPopup)
                              .Add("DoorRebornPopup", &GUIManager::DoorRebornPopup)
                              .Add("FloatGiftPopup", &GUIManager::FloatGiftPopup)
                              .Add("MysteryPopup", &GUIManager::MysteryPopup)
                              .Add("SkillLevelUpPopup", &GUIManager::SkillLevelUpPopup)
                              .Add("WarriorsSkillPopup", &GUIManager::WarriorsSkillPopup)
                              .Add("GetItemPopup", &GUIManager::GetItemPopup);
    return t;
}

void GUIManager::Awake() {
    // The base has to run first: the check below relies on it having settled which hub is the
    // instance.
    VSingleton<GUIManager>::Awake();
    if (Instance() != this) return; // a duplicate: its object goes at the end of the frame
    ResManager::Instance();         // the window templates are found through the loader's key routes
    if (engine::GameObject* list = BuildingList.get()) list->SetActive(false);
    if (!LocParamsManager) {
        LocParamsManager = gameObject()->GetComponent<engine::LocalizationParams>();
        if (!LocParamsManager) LocParamsManager = gameObject()->AddComponent<engine::LocalizationParams>();
    }
    // The super begin popup is looked up just for a hub that shares its object with GameManager in
    // multi-level mode. There it is required, so a missing one stops Awake with an error.
    if (HasComponentNamed(gameObject(), "GameManager") &&
        DataManager::Instance().GameMode() == kMultiLevelMode) {
        engine::GameObject* gameUI = engine::GameObject::Find("Canvas/GameUI");
        engine::Transform* popup = gameUI ? gameUI->transform()->Find("Popups/SuperBgeinPopup") : nullptr;
        if (!popup)
            throw engine::MissingReference("GUIManager: the multi-level match has no "
                                           "\"Canvas/GameUI/Popups/SuperBgeinPopup\"");
        SuperBeginPopup = popup->gameObject();
    }
}

void GUIManager::SetIsPause(bool value) {
    // Set before the broadcast, so listeners that read isPause see the new value. The message goes
    // out even when the value has not changed.
    isPause = value;
    engine::Messenger::Broadcast(value ? "IsPause" : "!IsPause");
}

// Callers get a usable object or an exception, not null; field serves to name the missing
// reference in the message.
engine::GameObject* GUIManager::Activate(const engine::Ref<engine::GameObject>& popup, const char* field) {
    engine::GameObject* g = popup.get();
    if (!g) throw engine::MissingReference(engine::Str("GUIManager: this scene's hub has no ", field));
    g->SetActive(true);
    return g;
}

// The camera object is switched opposite to the list. The hide callback turns it back on when the
// popup closes itself, and it captures the camera's Ref rather than the hub, checking it when it
// runs.
engine::GameObject* GUIManager::ShowBuildingListPopup(bool isShow) {
    engine::GameObject* list = BuildingList.get();
    if (!list) throw engine::MissingReference("GUIManager: this scene's hub has no BuildingList");
    if (engine::GameObject* camera = CameraMove.get()) camera->SetActive(!isShow);
    list->SetActive(isShow);
    if (auto* popup = list->GetComponent<IBuildingListPopup>()) {
        engine::Ref<engine::GameObject> camera = CameraMove;
        popup->_onHideCall = [camera] {
            if (engine::GameObject* c = camera.get()) c->SetActive(true);
        };
    }
    return list;
}

IGameOverPopup* GUIManager::ShowGameOverPopup(bool isWin) {
    engine::GameObject* g = GameOverPopup.get();
    // An object without the popup component counts as missing too, since opening goes through the
    // component's Show.
    auto* popup = g ? g->GetComponent<IGameOverPopup>() : nullptr;
    if (!popup) throw engine::MissingReference("GUIManager: this scene's hub has no GameOverPopup");
    popup->Show(isWin);
    return popup;
}

engine::GameObject* GUIManager::ShowPauseUI() {
    return Activate(PausePopup, "PausePopup");
}
engine::GameObject* GUIManager::ShowGiftPopup() {
    return Activate(GiftPopup, "GiftPopup");
}
engine::GameObject* GUIManager::ShowDoorRebornPopup() {
    return Activate(DoorRebornPopup, "DoorRebornPopup");
}
engine::GameObject* GUIManager::ShowFloatGiftPopup() {
    return Activate(FloatGiftPopup, "FloatGiftPopup");
}
engine::GameObject* GUIManager::ShowMysteryPopup() {
    return Activate(MysteryPopup, "MysteryPopup");
}
engine::GameObject* GUIManager::ShowSkillLevelUpPopup() {
    return Activate(SkillLevelUpPopup, "SkillLevelUpPopup");
}

engine::GameObject* GUIManager::ShowWarriorsSkillPopup(int no) {
    engine::GameObject* g = WarriorsSkillPopup.get();
    auto* popup = g ? g->GetComponent<IWarriorsSkillPopup>() : nullptr;
    if (!popup) throw engine::MissingReference("GUIManager: this scene's hub has no WarriorsSkillPopup");
    popup->Show(no);
    return g;
}

// Depends on Awake having found the popup, which it looks for in the multi-level match; without it
// Activate throws.
void GUIManager::ShowSuperBeginPopUp() {
    isPause = true; // directly: the popup's own enabling announces the pause
    Activate(SuperBeginPopup, "SuperBeginPopup");
}

// The wired canvas wins. One found by name is not stored, so the search is repeated on the next
// call.
engine::Transform* GUIManager::CanvasTransform() {
    if (engine::Transform* canvas = Canvas.get()) return canvas;
    engine::GameObject* found = engine::GameObject::Find("Canvas");
    if (!found) throw engine::MissingReference("GUIManager: the scene has no \"Canvas\"");
    return found->transform();
}

// Returns the open overlay if there is one, and null while another call is still loading it; in
// both cases this call's timeOverAction is dropped. Otherwise it loads the overlay, stretches it
// over the canvas and remembers it.
engine::Task<engine::GameObject*> GUIManager::ShowWaitForAD(std::function<void()> timeOverAction) {
    // One overlay at a time: two overlays could both fire and start two rewarded requests at once.
    if (engine::GameObject* open = waitForAD.get()) co_return open;
    if (waitForADLoading_) co_return nullptr;
    engine::Ref<GUIManager> self(this);
    // Has to be set before the wait below, because a second call can arrive while this one is
    // suspended.
    waitForADLoading_ = true;
    engine::Prefab prefab;
    try {
        prefab = co_await GameLoader::LoadUI("WaitForAD");
    } catch (...) {
        // Without this reset, one failed load would make every later call return null as if still
        // loading.
        if (self) self->waitForADLoading_ = false;
        throw;
    }
    // The hub may have been destroyed during the wait, so its members are reached through self
    // from here on.
    if (!self) co_return nullptr;
    self->waitForADLoading_ = false;
    engine::Transform* canvas = self->CanvasTransform();
    std::string error;
    engine::GameObject* overlay = prefab.Instantiate(canvas, error);
    if (!overlay)
        throw engine::MissingReference("GUIManager: the wait-for-ad overlay cannot be built: " + error);
    overlay->transform()->SetLocalScale({1, 1, 1});
    if (auto* rect = dynamic_cast<engine::RectTransform*>(overlay->transform())) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    // The action is handed over before the overlay is switched on below.
    if (auto* wait = overlay->GetComponent<WaitForADMono>()) wait->timeOverAction = std::move(timeOverAction);
    overlay->SetActive(true);
    self->waitForAD = overlay;
    co_return overlay;
}

// Uses the wired popup when the scene has one, otherwise asks Tools for a loaded one under the
// popups node. The arguments are taken by value because the coroutine may need them after the
// caller has returned.
engine::Task<engine::GameObject*> GUIManager::ShowGetItemPopup(bool isDouble, std::string type, int id,
                                                               int num, GetItemPopupOpenFrom from,
                                                               std::function<void()> closeGameRunCall) {
    engine::Ref<GUIManager> self(this);
    engine::GameObject* popup = GetItemPopup.get();
    if (popup) {
        // The last sibling is drawn last, which puts the reward above the other popups of its
        // parent.
        popup->transform()->SetAsLastSibling();
        popup->SetActive(true);
    } else {
        if (!TemplateExists("GetItemPopup", "reward popup")) co_return nullptr;
        engine::GameObject* popups = engine::GameObject::Find("Canvas/GameUI/Popups");
        if (!popups) throw engine::MissingReference("GUIManager: the scene has no \"Canvas/GameUI/Popups\"");
        popup = co_await Tools::GetUIObject("GetItemPopup", popups);
        if (!popup) {
            engine::LogInfo(kTag, "the reward popup is still loading: this reward is not shown");
            co_return nullptr;
        }
        popup->SetActive(true);
        popup->transform()->SetAsLastSibling();
    }
    if (auto* shown = popup->GetComponent<IGetItemPopup>()) {
        shown->Show(isDouble, std::move(type), id, num, from);
        // Assigned after Show, so this action is not yet in place while Show runs.
        shown->CloseGameRunCall = std::move(closeGameRunCall);
    } else {
        engine::LogError(kTag, "\"GetItemPopup\" has no reward popup component");
    }
    co_return popup;
}

// Gives the remembered tip at once or loads it. Null means there is no template, the load gave
// nothing, or the hub went away meanwhile; callers then skip showing the tip.
engine::Task<engine::GameObject*> GUIManager::LoadItemTip() {
    if (engine::GameObject* tip = itemTip.get()) co_return tip;
    if (!TemplateExists("ItemTipUI", "item tip")) co_return nullptr;
    engine::Ref<GUIManager> self(this);
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (!canvas) throw engine::MissingReference("GUIManager: the scene has no \"Canvas\"");
    engine::GameObject* tip = co_await Tools::GetUIObject("ItemTipUI", canvas);
    if (!self) co_return nullptr;
    if (tip) self->itemTip = tip;
    co_return tip;
}

engine::Task<void> GUIManager::ShowItemTip(std::string name, std::string detail, engine::Transform* target) {
    // The target may be destroyed while the tip loads; the Ref is resolved again after the wait
    // instead of using the raw pointer.
    engine::Ref<engine::Transform> at(target);
    engine::GameObject* tip = co_await LoadItemTip();
    if (!tip) co_return;
    if (auto* shown = tip->GetComponent<IItemTipUI>())
        shown->Show(std::move(name), std::move(detail), at.get());
    // Switched on after Show has filled it, so a reused tip does not appear with its former text.
    tip->SetActive(true);
}

engine::Task<void> GUIManager::ShowItemTip(const ItemData& itemData, engine::Transform* target) {
    engine::Ref<engine::Transform> at(target);
    const ItemData data = itemData; // the caller's record may be gone by the time the tip has loaded
    engine::GameObject* tip = co_await LoadItemTip();
    if (!tip) co_return;
    if (auto* shown = tip->GetComponent<IItemTipUI>()) shown->Show(data, at.get());
    tip->SetActive(true);
}

void GUIManager::HideItemTip() {
    // The tip is hidden, not destroyed, so LoadItemTip can hand it out again.
    if (engine::GameObject* tip = itemTip.get()) tip->SetActive(false);
}

void GUIManager::ShowFeedback() {
    // Addressed by type and method name, so renaming either has to be matched here.
    MsgHandler::SendByTypeName("SocialManager", "FeedbackFunc");
}

// The parameter hides the component's own gameObject(), so the walk starts at the object passed
// in. Objects whose transform is not a RectTransform are passed over.
void GUIManager::RefershAllRectTransform(engine::GameObject* gameObject) {
    if (!gameObject) return;
    gameObject->Walk(false, [](const engine::GameObject* g) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(g->transform()))
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        return true;
    });
}

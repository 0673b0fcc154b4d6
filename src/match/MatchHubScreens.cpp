// The match's screens through the scene's popup hub.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "framework/Tools.h"
#include "match/MatchScreens.h"
#include "ui/GUIManager.h"

namespace {
template <class F> void Guarded(const char* what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        engine::LogOnce(engine::LogLevel::Warn, "match", engine::Str(what, ": ", e.what()));
    }
}

/// The choice is made once and hidden when a card is taken: a later offer finds it and shows it again.
engine::Task<void> OpenSkillBuildChoice(engine::GameObject* popups) {
    engine::GameObject* window = co_await Tools::GetUIObject("SkillBuildChoosePopup", popups);
    if (window && !window->activeSelf()) window->SetActive(true);
}
} // namespace

bool MatchHubScreens::IsPause() {
    return GUIManager::Instance()->IsPause();
}

void MatchHubScreens::SetPause(bool pause) {
    GUIManager::Instance()->SetIsPause(pause);
}

void MatchHubScreens::ShowTip(const std::string& msg) {
    GUIManager::Instance()->ShowTip(msg);
}

void MatchHubScreens::ShowFloatingText(engine::Transform* at, const std::string& msg, bool isGold) {
    GUIManager::Instance()->ShowFloatingText(at, msg, isGold);
}

void MatchHubScreens::ShowBuildingList(BuildingGround* ground,
                                       std::function<void(const BuildingData&)> onBuyOver,
                                       std::function<void()> onReset) {
    Guarded("build list", [&] {
        engine::GameObject* list = GUIManager::Instance()->ShowBuildingListPopup(true);
        if (auto* popup = list ? list->GetComponent<IMatchBuildList>() : nullptr)
            popup->Show(ground, std::move(onBuyOver), std::move(onReset));
        else
            engine::LogOnce(engine::LogLevel::Warn, "match", "the build list has no list component yet");
    });
}

void MatchHubScreens::ShowSuperBeginPopUp() {
    // The hub pauses the match before it opens the offer, which unpauses when it closes: without the
    // offer in the scene the match would stay paused.
    GUIManager* hub = GUIManager::Instance();
    if (!hub->SuperBeginPopup) {
        engine::LogOnce(engine::LogLevel::Warn, "match", "no start offer in this scene");
        return;
    }
    Guarded("start offer", [hub] { hub->ShowSuperBeginPopUp(); });
}

void MatchHubScreens::ShowDoorRebornPopup(std::function<void()> rebornCall) {
    Guarded("door revival", [&] {
        engine::GameObject* popup = GUIManager::Instance()->ShowDoorRebornPopup();
        if (auto* reborn = popup ? popup->GetComponent<IMatchDoorReborn>() : nullptr)
            reborn->RebornCall = std::move(rebornCall);
    });
}

void MatchHubScreens::ShowSkillBar() {
    // The heads-up display shows its skill bar when it hears "PlayerInBed"; nothing to ask here.
}

void MatchHubScreens::ShowSkillBuildChoosePopup() {
    engine::GameObject* popups = engine::GameObject::Find("Canvas/GameUI/Popups");
    if (!popups) {
        engine::LogOnce(engine::LogLevel::Warn, "match",
                        "no Canvas/GameUI/Popups for the skill-building choice");
        return;
    }
    OpenSkillBuildChoice(popups).Named("SkillBuildChoosePopup").Forget();
}

float MatchHubScreens::PlayTime() {
    engine::GameObject* display = engine::GameObject::Find("Canvas/GameUI");
    auto* clock = display ? display->GetComponent<IMatchPlayTime>() : nullptr;
    return clock ? clock->PlayTime() : 0;
}

void MatchHubScreens::ShowGameOverPopup(bool isWin) {
    Guarded("game over", [&] { GUIManager::Instance()->ShowGameOverPopup(isWin); });
}

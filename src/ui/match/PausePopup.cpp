// The pause popup of a running match.
#include "ui/match/PausePopup.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/world/i18n/Localization.h"
#include "framework/LevelManager.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"
#include "ui/match/GameUI.h"

// Pauses the match whenever the popup is enabled and offers two ways out, continuing or leaving
// for the menu. Awake sets the translated texts and wires both buttons. Hide lifts the pause that
// OnEnable set, while the exit path resets the time scale itself and then loads the "Menu" level.
KM_REGISTER_COMPONENT_BASE(PausePopup, BaseWindow);
KM_REGISTER_NODEPATHS(PausePopup);

const NodeTable<PausePopup>& PausePopup::NodePaths() {
    static const auto t = NodeTable<PausePopup>()
                              .Add("ContinueBtn", &PausePopup::ContinueBtn, NodePath::Path("BG/ContinueBtn"))
                              .Add("ExitBtn", &PausePopup::ExitBtn, NodePath::Path("BG/ExitBtn"));
    return t;
}

void PausePopup::Awake() {
    BaseWindow::Awake();
    using engine::Localization;
    ScreenKit::SetText(gameObject(), "BG/Header/Title", Localization::GetTranslation("Pause"));
    ScreenKit::SetText(gameObject(), "BG/Hint", Localization::GetTranslation("ExitMatchHint"));
    ScreenKit::SetText(ContinueBtn.get(), "Label", Localization::GetTranslation("Continue"));
    ScreenKit::SetText(ExitBtn.get(), "Label", Localization::GetTranslation("ExitMatch"));
    // Both listeners capture a Ref and test it, so a click after the popup is gone does nothing.
    engine::Ref<PausePopup> self(this);
    ScreenKit::Wire(ContinueBtn.get(), [self] {
        if (self) self->OnContinueClick();
    });
    ScreenKit::Wire(ExitBtn.get(), [self] {
        if (self) self->OnExitClick().Named("PausePopup.OnExitClick").Forget();
    });
}

void PausePopup::OnEnable() {
    GUIManager::Instance()->SetIsPause(true);
}

// Deactivating the object lets the next activation run OnEnable and pause again.
void PausePopup::Hide() {
    GUIManager::Instance()->SetIsPause(false);
    gameObject()->SetActive(false);
}

engine::Task<void> PausePopup::OnExitClick() {
    engine::Time::SetTimeScale(1);
    DataManager& dm = DataManager::Instance();
    // Only a value of 0 is raised to 1; any other value is left alone.
    if (dm.ShowUnlockTalent() == 0) dm.SetShowUnlockTalent(1);
    // The round time is read and logged before the level change starts; without a GameUI it is
    // logged as 0.
    const GameUI* ui = GameUI::Instance();
    dm.LogEventEnWithLevel("Round_Time", std::to_string(ui ? ui->curTime() : 0));
    co_await LevelManager::Instance()->GotoLevelCo("Menu");
}

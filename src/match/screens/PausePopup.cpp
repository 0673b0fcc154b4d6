// The pause popup of a running match.
#include "match/screens/PausePopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/world/i18n/Localization.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"
#include "match/screens/MatchExit.h"

// Ties the match's pause flag to the popup: enabling the window sets it, and Hide clears it before
// deactivating the object. The exit route skips Hide and hands over to MatchExit, so the flag
// stays set while the menu loads.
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
    engine::Ref<PausePopup> self(this);
    // The handlers keep a Ref and test it at click time instead of capturing the raw this pointer.
    ScreenKit::Wire(ContinueBtn.get(), [self] {
        if (self) self->OnContinueClick();
    });
    ScreenKit::Wire(ExitBtn.get(), [self] {
        // The handler is a plain lambda and cannot await the task, so it names it and detaches it
        // with Forget.
        if (self) self->OnExitClick().Named("PausePopup.OnExitClick").Forget();
    });
}

void PausePopup::OnEnable() {
    GUIManager::Instance()->SetIsPause(true);
}

void PausePopup::Hide() {
    GUIManager::Instance()->SetIsPause(false);
    gameObject()->SetActive(false);
}

engine::Task<void> PausePopup::OnExitClick() {
    co_await MatchExit::ToMenu();
}

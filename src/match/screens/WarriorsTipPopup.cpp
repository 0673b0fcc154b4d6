// The warriors-mode notice.
#include "match/screens/WarriorsTipPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/world/i18n/Localization.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"

// Shows a translated notice that holds the match paused from its enabling until its one button
// runs Hide.
KM_REGISTER_COMPONENT_BASE(WarriorsTipPopup, BaseWindow);

void WarriorsTipPopup::Awake() {
    BaseWindow::Awake();
    using engine::Localization;
    engine::GameObject* root = gameObject();
    ScreenKit::SetText(root, "BG/Header/Title", Localization::GetTranslation("WarriorsTipTitle"));
    ScreenKit::SetText(root, "BG/Des", Localization::GetTranslation("WarriorsTipDes"));
    ScreenKit::SetText(root, "BG/OkBtn/Label", Localization::GetTranslation("WarriorsTipOk"));
    ScreenKit::WireTo(this, "BG/OkBtn", &WarriorsTipPopup::Hide);
}

void WarriorsTipPopup::OnEnable() {
    GUIManager::Instance()->SetIsPause(true);
}

void WarriorsTipPopup::Hide() {
    // A close call takes over the decision about the pause: when one is set the match stays paused
    // unless that call lifts it. Without one the notice lifts it itself.
    if (CloseCall())
        CloseCall()();
    else
        GUIManager::Instance()->SetIsPause(false);
    gameObject()->SetActive(false);
}

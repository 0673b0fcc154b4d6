// The feedback prompt and the live-chat view.
#include "menus/GoFeedbackPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/world/i18n/Localization.h"
#include "menus/MainMenuUI.h"
#include "menus/OpenLink.h"
#include "services/SocialManager.h"
#include "ui/GUIManager.h"
#include "ui/ScreenKit.h"

#include <functional>

// Runs the feedback prompt and the small live-chat view. In the prompt both buttons end in Hide,
// Next after first asking the social service for the feedback page, so the work of closing sits in
// one place. FeedbackPopup keeps no state: it tries the link and deactivates itself whether or not
// that worked.
KM_REGISTER_COMPONENT_BASE(GoFeedbackPopup, BaseWindow);
KM_REGISTER_NODEPATHS(GoFeedbackPopup);
KM_REGISTER_METHODS(GoFeedbackPopup, KM_METHOD(GoFeedbackPopup, Hide));
KM_REGISTER_COMPONENT(FeedbackPopup);
KM_REGISTER_METHODS(FeedbackPopup, KM_METHOD(FeedbackPopup, Show));

const NodeTable<GoFeedbackPopup>& GoFeedbackPopup::NodePaths() {
    using G = GoFeedbackPopup;
    static const auto t = NodeTable<G>()
                              .Add("btnClose", &G::btnClose, NodePath::Path("Panel/btnClose"))
                              .Add("btnNext", &G::btnNext, NodePath::Path("Panel/btnNext"));
    return t;
}

void GoFeedbackPopup::Awake() {
    // The button references must be filled by the time this call returns, since AddBtnOnClick
    // wires them straight after.
    BaseWindow::Awake();
    AddBtnOnClick();
}

void GoFeedbackPopup::AddBtnOnClick() {
    engine::Ref<GoFeedbackPopup> self(this);
    ScreenKit::Wire(btnClose.get(), [self] {
        if (self) self->BtnCloceOnClick();
    });
    ScreenKit::Wire(btnNext.get(), [self] {
        if (self) self->BtnNextOnClick();
    });
}

void GoFeedbackPopup::Show() {
    BaseWindow::Show();
    gameObject()->SetActive(true);
}

void GoFeedbackPopup::BtnNextOnClick() {
    (sm ? *sm : SocialManager::Instance()).FeedbackFunc();
    Hide();
}

void GoFeedbackPopup::BtnCloceOnClick() {
    Hide();
}

void GoFeedbackPopup::Hide() {
    // A repeated Hide stops here, so the close call is not run again for a closed window. Below,
    // the reveal is queued before that call lets the start-up queue move on; in the reverse order
    // the queue could go on without it.
    if (!gameObject()->activeSelf()) return;
    // 1. The menu's one guard queues the reveal at most once a visit.
    if (MainMenuUI* menu = MainMenuUI::Instance()) menu->QueueUnlockReveal();
    // 2-3.
    if (std::function<void()> call = CloseCall()) call();
    gameObject()->SetActive(false);
}

void FeedbackPopup::Show() {
    if (!OpenLink::OpenSetting("LiveChatUrl"))
        GUIManager::Instance()->ShowTip(engine::Localization::GetTranslation("Feedback_NoChat"));
    gameObject()->SetActive(false);
}

// The update reminder window: its two buttons and its close.
#include "menus/RemindToUpdatePopup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "services/SocialManager.h"
#include "ui/ScreenKit.h"

#include <functional>

KM_REGISTER_COMPONENT_BASE(RemindToUpdatePopup, BaseWindow);
KM_REGISTER_NODEPATHS(RemindToUpdatePopup);

const NodeTable<RemindToUpdatePopup>& RemindToUpdatePopup::NodePaths() {
    using R = RemindToUpdatePopup;
    static const auto t = NodeTable<R>()
                              .Add("btnClose", &R::btnClose, NodePath::Path("Panel/btnClose"))
                              .Add("btnNext", &R::btnNext, NodePath::Path("Panel/btnNext"));
    return t;
}

void RemindToUpdatePopup::Awake() {
    BaseWindow::Awake();
    engine::Ref<RemindToUpdatePopup> self(this);
    ScreenKit::Wire(btnClose.get(), [self] {
        if (self) self->Hide();
    });
    ScreenKit::Wire(btnNext.get(), [self] {
        if (self) self->OnNextClick();
    });
}

void RemindToUpdatePopup::Show() {
    BaseWindow::Show();
    gameObject()->SetActive(true);
}

void RemindToUpdatePopup::Hide() {
    if (!gameObject()->activeSelf()) return;
    // A copy: the hand-over may give this window a new close call while the old one runs.
    if (std::function<void()> call = CloseCall()) call();
    gameObject()->SetActive(false);
}

void RemindToUpdatePopup::OnNextClick() {
    (sm ? *sm : SocialManager::Instance()).GoGooglePlayStoreFunc();
    Hide();
}

// The rating prompt: its stars and the two routes of a rating.
#include "menus/CommentPopup.h"

#include "data/DataManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/view/ui/Button.h"
#include "menus/MainMenuUI.h"
#include "services/SocialManager.h"
#include "ui/ScreenKit.h"

#include <functional>

// Turns a tap on a star into a rating and sends it one of two ways. The tap sets the count through
// PointerEnter, then Submit compares it with the remote threshold, queues the follow-up in the
// main menu and closes the window. Closing runs the close call last.
KM_REGISTER_COMPONENT_BASE(CommentPopup, BaseWindow);
KM_REGISTER_NODEPATHS(CommentPopup);
KM_REGISTER_METHODS(CommentPopup, KM_METHOD(CommentPopup, Hide), KM_METHOD(CommentPopup, Submit));

namespace {
constexpr int kQueueOperation = 1;
}

const NodeTable<CommentPopup>& CommentPopup::NodePaths() {
    using C = CommentPopup;
    static const auto t = NodeTable<C>().Add("layout", &C::layout, NodePath::Path("BGImage/Layout"));
    return t;
}

void CommentPopup::Awake() {
    BaseWindow::Awake();
    if (!layout) return;
    engine::Ref<CommentPopup> self(this);
    // The child's position is its rating, so the order of children under the layout matters.
    for (int i = 0; i < layout->childCount(); ++i) {
        engine::GameObject* star = layout->GetChild(i)->gameObject();
        // A tap points at its star first (the desktop has no hover), then submits.
        ScreenKit::Wire(star, [self, i] {
            if (!self) return;
            self->PointerEnter(i);
            self->Submit();
        });
    }
    ScreenKit::WireTo(this, "BGImage/CloseBtn", &CommentPopup::Hide);
}

void CommentPopup::Show() {
    BaseWindow::Show();
    DataManager::Instance().showComment = 2;
    gameObject()->SetActive(true);
}

void CommentPopup::Hide() {
    gameObject()->SetActive(false);
    // The call is held in a local, so it stays alive while it runs even if it replaces the
    // window's close call.
    if (std::function<void()> call = CloseCall()) call();
}

void CommentPopup::PointerEnter(int pos) {
    // Position 3 gives 4 stars and lights children 0 to 3. The count is set even without a layout.
    starCount = pos + 1;
    if (!layout) return;
    for (int i = 0; i < layout->childCount(); ++i)
        ScreenKit::Show(layout->GetChild(i)->gameObject(), "Star", i <= pos);
}

void CommentPopup::Submit() {
    DataManager& dm = DataManager::Instance();
    MainMenuUI* menu = MainMenuUI::Instance();
    engine::LogInfo("CommentPopup", engine::Str("rated ", starCount));
    // 1.
    if (starCount < dm.RemoteConfig.CommentStar) {
        // Without a main menu nothing is queued and the window still closes.
        if (menu) menu->AddPopupQueue(kQueueOperation, "OpenGoFeedbackPopup");
    } else {
        // 2.
        (sm ? *sm : SocialManager::Instance()).Reviews([](bool) {});
        // Queued without waiting for the review, whose result is ignored.
        if (menu) menu->QueueUnlockReveal();
    }
    // 3.
    Hide();
}

// GoFeedbackPopup: the feedback prompt a low rating leads to (through the start-up queue's
// "OpenGoFeedbackPopup", when the remote setting ShowFeedback is 1). Next opens the host's feedback page
// and closes; Close only closes. Closing queues the talent reveal when it is due, then lets the queue go
// on. FeedbackPopup is the live-chat view: on the desktop it opens the live-chat page of the setting
// "LiveChatUrl" in the browser, or tips that none is set; nothing in the game opens it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/BaseWindow.h"
#include "framework/NodePath.h"

class GoFeedbackPopup : public BaseWindow {
public:
    engine::Ref<engine::GameObject> btnClose; // "Panel/btnClose"
    engine::Ref<engine::GameObject> btnNext;  // "Panel/btnNext"

    static const NodeTable<GoFeedbackPopup>& NodePaths();

    void Awake() override;
    void AddBtnOnClick();
    void Show() override;
    void BtnNextOnClick();
    void BtnCloceOnClick();
    /// Queues the reveal when due, runs CloseCall, then hides; a hidden window does nothing.
    void Hide();
};

class FeedbackPopup : public engine::Component {
public:
    /// Opens the live-chat page in the browser, or tips that none is set; the view closes at once.
    void Show();
};

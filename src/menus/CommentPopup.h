// CommentPopup: the rating prompt, a row of star buttons. A rating below the remote CommentStar queues
// the feedback prompt in the menu's start-up queue; a rating at or above it asks the host for the store's
// in-app review and queues the talent reveal when it is due. Nothing in the game opens it; the demo scene
// CommentDemo shows it.
#pragma once

#include "engine/core/Object.h"
#include "framework/BaseWindow.h"
#include "framework/NodePath.h"

class CommentPopup : public BaseWindow {
public:
    engine::Ref<engine::Transform> layout; // "BGImage/Layout": one star button per child, each with "Star"
    int starCount = 0;

    static const NodeTable<CommentPopup>& NodePaths();

    /// Binds the fields, then gives every star button the submit action and its pointing.
    void Awake() override;
    /// showComment becomes 2 and the window shows.
    void Show() override;
    void Hide();
    /// starCount = pos + 1; the stars 0 to pos light up, the others go out.
    void PointerEnter(int pos);
    /// Submits the rating: the feedback prompt below CommentStar, else the review (and the reveal when due).
    void Submit();
};

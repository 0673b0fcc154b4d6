// FloatingBox: the gift box that drifts over the heads-up display during a match (not in zombie
// mode). It first shows 60 s into the match, stays 20 s unless pressed, then comes back after 180 s
// hidden; only unpaused frames count. It travels 100 units a second and turns off the edges of its
// area with a new random direction. Pressing it offers gold for a video: the next bed level's price
// times the mode's factor. FloatGiftPopup is a popup form of the same gift.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Messenger.h"
#include "engine/view/ui/RectTransform.h"

class DataManager;

class FloatingBox : public engine::Component {
public:
    /// The box control; its children "Button/Video" and "Button/HandAnimation".
    engine::Ref<engine::GameObject> BoxBtn;
    /// The area the box drifts in, and the box's own rectangle.
    engine::Ref<engine::RectTransform> Rect;
    engine::Ref<engine::RectTransform> BoxRect;
    float time = 0;
    bool isShow = false;
    engine::Vec3 dir;
    float width = 0, height = 0;

    static const engine::FieldTable<FloatingBox>& Fields();

    /// The free travel range, the "PlayerInBed" listener and the box's button.
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void BoxOnClick();
    /// The gift through the rewarded-ad gate ("FloatGift" with the mode and level).
    void VideoClick();
    /// The show-the-ad step alone.
    void DOFloatGiftAD(DataManager& dm);
    /// Adds the gift's gold and shows it in the reward popup.
    void Claim();
    void ShowBox();
    /// A direction (a·x, b·y) with a and b drawn from 0 to 1, of length 1; zero when it is too short.
    void RandomDir(int x, int y);
    void PlayerInBed() {}

    /// The gift's gold: the next level's price of the farmer's bed (the current one at the top level)
    /// times the mode's factor; without a farmer in a room, the level sheet's gift for PassLevel (the
    /// last row when PassLevel is past the sheet).
    static int GiftGold();

private:
    void Move(float dt);
    bool HandShown() const;
    engine::Messenger::ListenerId inBedListener_ = 0;
};

// The door's toggle on the door spot's child "TopBtn": it opens and shuts the door by switching the
// collider that blocks the doorway, starts the slide, and shuts the farmer's door when it lies down.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class FeedbackGroup;
}
class DoorAnimation;

class DoorBtn : public engine::Component {
public:
    engine::Ref<engine::GameObject> DoorImg;
    engine::Ref<engine::GameObject> Collider2D; // active while the door is shut
    engine::Ref<engine::GameObject> ArrowEffect;
    engine::Vec3 OpenDoorPosition;
    engine::Ref<::DoorAnimation> DoorAnim;
    engine::Ref<engine::FeedbackGroup> CloseDoorFeedbacks;

    static const engine::FieldTable<DoorBtn>& Fields();

    void OpenDoor();
    void CloseDoor();
    /// Toggles the door unless the door spot's health is dead.
    void OnClick();
    void HideBtn();
    void ActiveOpenBtn();
    void PlayerInBed();

    void Awake() override;
    void OnDestroy() override;
};

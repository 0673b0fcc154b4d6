// The door picture's slide: 0.3 s between the open position and the shut one, also while paused.
// When a door has just shut it pushes the match's first hunter out of the doorway and lets the
// hunters outside the farmer's room plan their paths again.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class DoorAnimation : public engine::Component {
public:
    static constexpr float kSlideTime = 0.3f;

    engine::Vec3 OpenDoorPosition;
    bool IsOpen = false;
    float OpenTime = 1;
    bool isReset = true;
    engine::Ref<engine::Transform> arrow;

    /// The push for a door whose arrow is turned `degrees` about the view axis (none for other angles).
    static std::optional<engine::Vec3> PushOffset(float degrees);
    /// Whether a hunter at `hunter` stands in the doorway of a door picture at `door`.
    static bool InDoorway(engine::Vec3 door, engine::Vec3 hunter);

    void Awake() override;
    void Update() override;
    void OnDoorClose();
};

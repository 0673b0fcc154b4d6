// A zombie hunter, as the rooms, doors and health see it: the room it stands in, its health and the
// call that makes it choose its target and path again. Target choice, movement, attacks and level-ups
// build on it.
#pragma once

#include "characters/RoleController.h"

class HunterController : public RoleController {
public:
    /// The room the hunter stands in, or none.
    engine::Ref<::Room> HasInRoom;
    engine::Ref<::Room> TargetRoom;
    int Level = 1;

    /// Chooses the target again and plans a new path.
    virtual void RePath() {}
};

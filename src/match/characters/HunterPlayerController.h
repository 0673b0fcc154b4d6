// The hunter the player steers in zombie mode, as the match controller uses it: its state follows the
// player state, and it takes the hunter skin at the start.
#pragma once

#include "match/characters/HunterController.h"

#include <array>

class HunterPlayerController : public HunterController {
public:
    /// One entry per skill slot of the display: 1 once unlocked in this match (the level-up shop).
    std::array<int, 4> SkillLockList{};

    /// Called on every player-state change.
    virtual void ChangeCondition(GameManager::PlayerConditions condition) { RoleCondition = condition; }
};

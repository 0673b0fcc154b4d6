// The hunter the player steers in zombie mode, as the match controller uses it: its state follows the
// player state, and it takes the hunter skin at the start.
#pragma once

#include "characters/HunterController.h"

class HunterPlayerController : public HunterController {
public:
    /// Called on every player-state change.
    virtual void ChangeCondition(GameManager::PlayerConditions condition) { RoleCondition = condition; }
};

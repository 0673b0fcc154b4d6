// The warriors-mode hunter: a zombie hunter whose stats come from its mode's sheet (the warriors rows in
// warriors mode), that never runs away to heal and always plans to the bed of the player's farmer, its
// goal drawn anywhere inside the bed's cell. Walking, hitting, break-off and death are the zombie hunter's.
#pragma once

#include "match/characters/HunterController.h"

class WarriorsHunterController : public HunterController {
public:
    /// Stats for the mode and Level: the warriors row at Level - 1 (with its skin and run speed), the
    /// Hunter row in a multi-level match, the SingleLevel row (with its skin) in single player; a level
    /// with no row keeps the stats and logs. Health keeps its ratio; the hunter never runs away.
    void InitData() override;
    /// The hunted role is always the player's farmer.
    void RandomTarget() override;
    /// The farmer, then the bed of the farmer's room (the farmer itself while it has no room), planned.
    void RePath() override;
    /// The zombie hunter's plan, with the goal moved to a random point inside its cell.
    void NextPath() override;
    /// The draw order of the body's skeleton (the frame step then orders it by height again).
    void SetZIndex(int index);
};

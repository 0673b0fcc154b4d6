// The skill buildings that act only by being counted in Room.SkillBuilds: the room's towers read the
// count and the building's row. 6004 makes each tower shot pay the occupant in bed gold equal to the
// tower's level; 6009 adds its range to the towers'; 6010 scales their interval; 6011 scales it by the
// distance of their target (nearer, shorter).
#pragma once

#include "match/abilities/SkillBuilding.h"

class CountedSkillBuilding : public SkillBuilding {
public:
    void ProcessAbility() override {}

protected:
    /// Logs the count the towers will read.
    void OnFirstFrame() override;
};

class Ability6004 : public CountedSkillBuilding {};
class Ability6009 : public CountedSkillBuilding {};
class Ability6010 : public CountedSkillBuilding {};
class Ability6011 : public CountedSkillBuilding {};

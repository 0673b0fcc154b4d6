// The counted skill buildings.
#include "match/abilities/SkillBuildCounted.h"

#include "engine/core/Log.h"
#include "match/BuildingGround.h"
#include "match/Room.h"

// Registers the counted buildings under their shared base, whose own code only logs the room's
// count for its ID on the first frame.
KM_REGISTER_COMPONENT_BASE(CountedSkillBuilding, SkillBuilding);
KM_REGISTER_COMPONENT_BASE(Ability6004, CountedSkillBuilding);
KM_REGISTER_COMPONENT_BASE(Ability6009, CountedSkillBuilding);
KM_REGISTER_COMPONENT_BASE(Ability6010, CountedSkillBuilding);
KM_REGISTER_COMPONENT_BASE(Ability6011, CountedSkillBuilding);

void CountedSkillBuilding::OnFirstFrame() {
    const Room* room = CurrentRoom.get();
    if (!room) return;
    // Looked up with find, so a missing ID logs 0 and adds no entry.
    auto it = room->SkillBuilds.find(ID);
    Log(engine::Str("counted ", room->name(), " ", it == room->SkillBuilds.end() ? 0 : it->second));
}

// What the build list shows of a building: its name and description in the current language, and the
// count against the limit of its kind in a spot's room.
#pragma once

#include "data/BuildingData.h"

#include <string>

class BuildingGround;

namespace BuildListText {

/// The source row's "name" / "detail" text in the current language ("" for a store item).
std::string Name(const BuildingData& bd);
std::string Detail(const BuildingData& bd);
/// Skill buildings: the room's live count of that id; others: the floor spots holding that type.
int BuildingCount(const BuildingData& bd, const BuildingGround* ground);
/// The building's limit in the match (0: none), the farmer's tower talents included.
int BuildingMax(const BuildingData& bd);

} // namespace BuildListText

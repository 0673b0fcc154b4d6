// Configuration row `WarriorsHunter` and its sheet `Data_WarriorsHunter_Sheet`: columns in sheet order, key
// `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_WARRIORSHUNTER_COLUMNS(COL)                                                                       \
    COL(int, id)                                                                                             \
    COL(int, group)                                                                                          \
    COL(int, count)                                                                                          \
    COL(int, level)                                                                                          \
    COL(double, health)                                                                                      \
    COL(float, runSpeed)                                                                                     \
    COL(int, skin)                                                                                           \
    COL(std::string, skill_id)

/// Hunter waves of warriors mode: wave w is the row at position w, and a hunter of level n takes its
/// stats from the row at position n - 1. `runSpeed` is the hunter's run-speed factor; `skin` a `Skin` id.
/// `group` and `skill_id` are not read.
class WarriorsHunter : public TableRow {
    KM_TABLE_ROW(WarriorsHunter, "id", KM_WARRIORSHUNTER_COLUMNS)
};

using Data_WarriorsHunter_Sheet = DataSheet<WarriorsHunter>;

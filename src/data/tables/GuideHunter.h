// Configuration row `GuideHunter` and its sheet `Data_GuideHunter_Sheet`: columns in sheet order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_GUIDEHUNTER_COLUMNS(COL)                                                                          \
    COL(int, id)                                                                                             \
    COL(int, group)                                                                                          \
    COL(int, count)                                                                                          \
    COL(int, level)                                                                                          \
    COL(double, health)                                                                                      \
    COL(int, attackEnemy)                                                                                    \
    COL(float, attackSpeedTime)                                                                              \
    COL(int, skin)                                                                                           \
    COL(std::string, skill_id)

/// Hunters of the scripted tutorial match. A hunter of level n uses the row at position n - 1 (n first
/// limited to one less than the number of `SingleLevel` rows); `skin` is a `Skin` id. `group`, `count` and
/// `skill_id` are not read.
class GuideHunter : public TableRow {
    KM_TABLE_ROW(GuideHunter, "id", KM_GUIDEHUNTER_COLUMNS)
};

using Data_GuideHunter_Sheet = DataSheet<GuideHunter>;

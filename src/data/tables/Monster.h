// Configuration row `Monster` and its sheet `Data_Monster_Sheet`: columns in sheet order, key `level`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_MONSTER_COLUMNS(COL)                                                                              \
    COL(int, level)                                                                                          \
    COL(float, healthPercent)                                                                                \
    COL(float, actackPercent)                                                                                \
    COL(int, Gold)

/// Gold for a tower kill in the multi-level match: a tower shot that kills a hunter of level n pays
/// n x (`Gold` of the row at position n - 1 + the stage's `smallGold`). `healthPercent` and `actackPercent`
/// are not read.
class Monster : public TableRow {
    KM_TABLE_ROW(Monster, "level", KM_MONSTER_COLUMNS)
};

using Data_Monster_Sheet = DataSheet<Monster>;

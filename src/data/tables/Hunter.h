// Configuration row `Hunter` and its sheet `Data_Hunter_Sheet`: columns in sheet order, key `level`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_HUNTER_COLUMNS(COL)                                                                               \
    COL(int, level)                                                                                          \
    COL(int, levelCountEnemy)                                                                                \
    COL(int, attackEnemy)                                                                                    \
    COL(int, autoAtkAddTime)                                                                                 \
    COL(int, health)                                                                                         \
    COL(float, runHp)                                                                                        \
    COL(float, runPer)                                                                                       \
    COL(int, attackUpEnemy)                                                                                  \
    COL(int, attackUpPlayer)                                                                                 \
    COL(std::string, skill_id)

/// Zombie-hunter strength by hunter level: level n is the row at position n - 1, and the `level` of the last
/// row is the highest hunter level. `runHp` is the health ratio at or below which the hunter runs to heal;
/// `autoAtkAddTime` and `runPer` are copied into the stats and unused; the rest after them is not read.
class Hunter : public TableRow {
    KM_TABLE_ROW(Hunter, "level", KM_HUNTER_COLUMNS)
};

using Data_Hunter_Sheet = DataSheet<Hunter>;

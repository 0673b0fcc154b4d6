// Configuration row `SingleLevel` and its sheet `Data_SingleLevel_Sheet`: columns in sheet order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_SINGLELEVEL_COLUMNS(COL)                                                                          \
    COL(int, id)                                                                                             \
    COL(int, group)                                                                                          \
    COL(int, count)                                                                                          \
    COL(int, level)                                                                                          \
    COL(double, health)                                                                                      \
    COL(int, attackEnemy)                                                                                    \
    COL(float, attackSpeedTime)                                                                              \
    COL(int, skin)                                                                                           \
    COL(float, runHp)                                                                                        \
    COL(float, runHpPer)                                                                                     \
    COL(std::string, skill_id)                                                                               \
    COL(int, floatGiftPower)                                                                                 \
    COL(int, floatGiftGold)

/// Hunter waves of single-player mode: wave w (from 0) is the row at position w. Its hunters get `count`
/// and `level`, and take their stats from the row at position level - 1, the level first limited to one less
/// than the number of rows. `runHpPer` is the chance that a weakened hunter never runs away; `floatGiftGold`
/// is the floating gift's gold, from the row at the position of the waves started so far; `skin` is a `Skin`
/// id. `group`, `skill_id` and `floatGiftPower` are not read.
class SingleLevel : public TableRow {
    KM_TABLE_ROW(SingleLevel, "id", KM_SINGLELEVEL_COLUMNS)
};

using Data_SingleLevel_Sheet = DataSheet<SingleLevel>;

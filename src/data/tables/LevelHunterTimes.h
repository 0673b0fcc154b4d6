// Configuration row `LevelHunterTimes` and its sheet `Data_LevelHunterTimes_Sheet`: columns in sheet order,
// key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#include <optional>

#define KM_LEVELHUNTERTIMES_COLUMNS(COL)                                                                     \
    COL(int, id)                                                                                             \
    COL(int, level)                                                                                          \
    COL(int, hard)                                                                                           \
    COL(int, min)                                                                                            \
    COL(int, max)                                                                                            \
    COL(int, level1)                                                                                         \
    COL(int, level2)                                                                                         \
    COL(int, level3)                                                                                         \
    COL(int, level4)                                                                                         \
    COL(int, level5)                                                                                         \
    COL(int, level6)                                                                                         \
    COL(int, level7)                                                                                         \
    COL(int, level8)                                                                                         \
    COL(int, level9)                                                                                         \
    COL(int, level10)                                                                                        \
    COL(int, level11)                                                                                        \
    COL(int, level12)                                                                                        \
    COL(int, level13)                                                                                        \
    COL(int, level14)                                                                                        \
    COL(int, level15)                                                                                        \
    COL(int, level16)

/// Hunter level-up pace of the multi-level match. Every row whose `level` is the stage id and whose `hard`
/// is the match difficulty (0 to 2) applies in list order, so the last such row counts. `min`/`max` bound the
/// repeated hits before a hunter breaks off (max included); column "level<n>" (`level1` to `level16`) is the
/// hits a hunter of level n must land to level up.
class LevelHunterTimes : public TableRow {
    KM_TABLE_ROW(LevelHunterTimes, "id", KM_LEVELHUNTERTIMES_COLUMNS)
    /// Column "level<hunterLevel>": nullopt outside 1 to 16.
    std::optional<int> LevelCountAt(int hunterLevel) const;
};

using Data_LevelHunterTimes_Sheet = DataSheet<LevelHunterTimes>;

// Configuration row `LevelHunterBornTime` and its sheet `Data_LevelHunterBornTime_Sheet`: columns in sheet
// order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#include <optional>

#define KM_LEVELHUNTERBORNTIME_COLUMNS(COL)                                                                  \
    COL(int, id)                                                                                             \
    COL(int, level)                                                                                          \
    COL(int, max)                                                                                            \
    COL(int, num0)                                                                                           \
    COL(int, num30)                                                                                          \
    COL(int, num90)                                                                                          \
    COL(int, num120)                                                                                         \
    COL(int, num150)                                                                                         \
    COL(int, num210)                                                                                         \
    COL(int, num220)                                                                                         \
    COL(int, num270)                                                                                         \
    COL(int, num320)                                                                                         \
    COL(int, num330)                                                                                         \
    COL(int, num390)                                                                                         \
    COL(int, num420)                                                                                         \
    COL(int, num450)                                                                                         \
    COL(int, num470)                                                                                         \
    COL(int, num510)                                                                                         \
    COL(int, num570)                                                                                         \
    COL(int, num620)                                                                                         \
    COL(int, num630)

/// When the main hunters of a multi-level stage come out: the stage of tier t uses the row at position
/// t - 1. `max` is the number of main hunters to kill to win; column "num<s>" is the hunters added at second
/// s of the hunt, s being one of the wave times of `Data.AddHunterTime`; 0 adds none. `level` is not read.
class LevelHunterBornTime : public TableRow {
    KM_TABLE_ROW(LevelHunterBornTime, "id", KM_LEVELHUNTERBORNTIME_COLUMNS)
    /// Column "num<second>": nullopt when the row has no column for that second.
    std::optional<int> NumAt(int second) const;
};

using Data_LevelHunterBornTime_Sheet = DataSheet<LevelHunterBornTime>;

// Configuration row `SmallHunterData` and its sheet `Data_SmallHunterData_Sheet`: columns in sheet order, key
// `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_SMALLHUNTERDATA_COLUMNS(COL)                                                                      \
    COL(int, id)                                                                                             \
    COL(int, LevelID)                                                                                        \
    COL(int, Attack)                                                                                         \
    COL(int, MaxHealth)                                                                                      \
    COL(int, WaveCount)                                                                                      \
    COL(int, FirstComeTime)                                                                                  \
    COL(int, GapTime)                                                                                        \
    COL(float, PutPercent)                                                                                   \
    COL(int, FromPlayerArea)

/// The small-zombie swarm of a multi-level stage: the first row whose `LevelID` is the running stage's id
/// configures it; a stage without a row has none. `PutPercent` is the chance a ground tile receives a small
/// zombie; `FromPlayerArea` the radius in cells around the farmer that may receive them.
class SmallHunterData : public TableRow {
    KM_TABLE_ROW(SmallHunterData, "id", KM_SMALLHUNTERDATA_COLUMNS)
};

using Data_SmallHunterData_Sheet = DataSheet<SmallHunterData>;

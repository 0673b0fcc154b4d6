// Configuration row `Levels` and its sheet `Data_Levels_Sheet`: columns in sheet order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_LEVELS_COLUMNS(COL)                                                                               \
    COL(int, id)                                                                                             \
    COL(int, functionId)                                                                                     \
    COL(int, level)                                                                                          \
    COL(int, difficulty)                                                                                     \
    COL(int, chapter)                                                                                        \
    COL(int, levelIndex)                                                                                     \
    COL(std::string, name)                                                                                   \
    COL(float, time)                                                                                         \
    COL(int, max)                                                                                            \
    COL(int, levelMax)                                                                                       \
    COL(std::string, skin)                                                                                   \
    COL(int, smallNum)                                                                                       \
    COL(float, refreshTime)                                                                                  \
    COL(std::string, map)                                                                                    \
    COL(std::string, littleMap)                                                                              \
    COL(int, need)                                                                                           \
    COL(std::string, reward)                                                                                 \
    COL(std::string, playerNum)                                                                              \
    COL(float, hunterHealthProp)                                                                             \
    COL(float, hunterAtkProp)                                                                                \
    COL(float, smallHealthProp)                                                                              \
    COL(float, smallAtkProp)                                                                                 \
    COL(int, smallGold)

/// Stages of the multi-level match in play order, starting with the guided stage 9001; progress p points at
/// the row at position p. `level` is the stage tier (from 1) that selects the rows of the per-tier hunter
/// sheets, the start-tower entry of `AIHard` and talent unlocks; `chapter` selects the `Chapter` row at
/// position chapter - 1; `functionId` is the badge of the stage's card; `time` is the length in minutes;
/// `skin` is a "," list of `Skin` `num_id`s worn in turn; `map` names the map scene; `need` is the stage to
/// pass first; `reward` is "kind,value" (1 coins, 3 a skin id); `playerNum` is "#"-separated integers;
/// `smallGold` adds to the `Monster` kill gold. `max`, `smallNum`, `refreshTime`, `littleMap`,
/// `smallHealthProp` and `smallAtkProp` are not read.
class Levels : public TableRow {
    KM_TABLE_ROW(Levels, "id", KM_LEVELS_COLUMNS)
};

using Data_Levels_Sheet = DataSheet<Levels>;

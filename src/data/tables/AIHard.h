// Configuration row `AIHard` and its sheet `Data_AIHard_Sheet`: columns in sheet order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_AIHARD_COLUMNS(COL)                                                                               \
    COL(int, id)                                                                                             \
    COL(int, startTowerMin)                                                                                  \
    COL(int, startTowerMax)                                                                                  \
    COL(std::string, startTowerLevel)                                                                        \
    COL(int, exBuildNum)                                                                                     \
    COL(std::string, exBuildInterval)                                                                        \
    COL(float, doorUpPro)                                                                                    \
    COL(float, bedUpPro)                                                                                     \
    COL(float, towerNewPro)                                                                                  \
    COL(float, towerUpPro)                                                                                   \
    COL(int, towerNeedGold)                                                                                  \
    COL(int, repairNeedPower)                                                                                \
    COL(int, repairMax)                                                                                      \
    COL(int, powerNeedGold)                                                                                  \
    COL(int, powerMax)                                                                                       \
    COL(int, powerLevelMax)                                                                                  \
    COL(int, powerUpNeedGold)                                                                                \
    COL(int, mineNeedPower)                                                                                  \
    COL(int, mineMax)                                                                                        \
    COL(float, door5UpPro)                                                                                   \
    COL(float, bed5UpPro)                                                                                    \
    COL(float, tower5UpPro)

/// Difficulty profiles of the AI rivals; a rival takes the row at a position drawn from `Data.AddAIHard`.
/// `startTowerMin`/`startTowerMax` bound the start-tower draw (max excluded; max is also the most towers a
/// rival builds); `startTowerLevel` is a "," list with one entry per stage tier, subtracted from both bounds;
/// `exBuildInterval` is a "," list kept and not read; the `*Pro` columns are weights of the next-step draw
/// (`door5UpPro` and the like once that building is at level 5 or more); `powerLevelMax` and
/// `powerUpNeedGold` are not read.
class AIHard : public TableRow {
    KM_TABLE_ROW(AIHard, "id", KM_AIHARD_COLUMNS)
};

using Data_AIHard_Sheet = DataSheet<AIHard>;

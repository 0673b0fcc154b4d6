// Configuration row `SkillBuild` and its sheet `Data_SkillBuild_Sheet`: columns in sheet order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_SKILLBUILD_COLUMNS(COL)                                                                           \
    COL(int, id)                                                                                             \
    KM_LOCALISED(COL, name)                                                                                  \
    COL(std::string, path)                                                                                   \
    KM_LOCALISED(COL, detail)                                                                                \
    COL(int, tagType)                                                                                        \
    COL(int, type)                                                                                           \
    COL(std::string, mode)                                                                                   \
    COL(int, costPower)                                                                                      \
    COL(int, costGold)                                                                                       \
    COL(int, max)                                                                                            \
    COL(int, target)                                                                                         \
    COL(float, prob)                                                                                         \
    COL(float, cd)                                                                                           \
    COL(float, duration)                                                                                     \
    COL(int, times)                                                                                          \
    COL(float, dizziness)                                                                                    \
    COL(float, targetHealth)                                                                                 \
    COL(float, heal)                                                                                         \
    COL(float, shield)                                                                                       \
    COL(int, atkGold)                                                                                        \
    COL(float, healthDamage)                                                                                 \
    COL(float, range)                                                                                        \
    COL(float, attackSpeedTime)                                                                              \
    COL(float, runSpeed)                                                                                     \
    COL(float, LifeTime)                                                                                     \
    COL(float, Parameter)                                                                                    \
    COL(int, IsPercentage)

/// Skill buildings and traps (6001 onwards), one level each; the behaviour is the ability "Ability<id>".
/// `tagType` 2, 3 or 4 puts the row on that tab of the build list (others leave it out); `type` 6 marks a
/// skill building. `mode` is a "," list of game modes: the player's build list offers the row in each listed
/// `GameMode`, the AI rivals in the `GameMode` one below each listed value. The effect columns are read by
/// the buildings' abilities; `target`, `times`, `shield`, `atkGold`, `LifeTime`, `Parameter` and
/// `IsPercentage` are not read.
class SkillBuild : public TableRow {
    KM_TABLE_ROW(SkillBuild, "id", KM_SKILLBUILD_COLUMNS)
    /// Whether the player's build list offers the row in `gameMode` (a part of `mode` equals it).
    bool OfferedToPlayerIn(int gameMode) const;
    /// Whether the AI rivals take the row in `gameMode` (a part of `mode` equals gameMode + 1).
    bool OfferedToRivalsIn(int gameMode) const;
};

using Data_SkillBuild_Sheet = DataSheet<SkillBuild>;

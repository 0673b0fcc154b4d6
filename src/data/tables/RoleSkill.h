// Configuration row `RoleSkill` and its sheet `Data_RoleSkill_Sheet`: columns in sheet order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_ROLESKILL_COLUMNS(COL)                                                                            \
    COL(int, id)                                                                                             \
    COL(std::string, name)                                                                                   \
    COL(std::string, path_z)                                                                                 \
    COL(std::string, path)                                                                                   \
    KM_LOCALISED_REST(COL, name)                                                                             \
    KM_LOCALISED(COL, detail)                                                                                \
    COL(int, lockType)                                                                                       \
    COL(std::string, lockTimes)                                                                              \
    COL(int, target)                                                                                         \
    COL(int, startGold)                                                                                      \
    COL(int, startPower)                                                                                     \
    COL(int, addGold)                                                                                        \
    COL(float, multipleGold)                                                                                 \
    COL(int, addPower)                                                                                       \
    COL(float, discount)                                                                                     \
    COL(float, healthProp)                                                                                   \
    COL(int, levelUp)                                                                                        \
    COL(float, attackProp)                                                                                   \
    COL(int, cd)                                                                                             \
    COL(int, duration)                                                                                       \
    COL(int, times)                                                                                          \
    COL(float, dizziness)                                                                                    \
    COL(float, heal)                                                                                         \
    COL(int, shield)                                                                                         \
    COL(float, attackSpeedTime)                                                                              \
    COL(float, runSpeed)                                                                                     \
    COL(int, doBuild)                                                                                        \
    COL(int, doTalent)                                                                                       \
    COL(int, skillInfo)                                                                                      \
    COL(std::string, layerIgnore)                                                                            \
    COL(int, isActive)                                                                                       \
    COL(int, canVideo)                                                                                       \
    COL(int, range)                                                                                          \
    COL(std::string, mode)

/// Skills of farmers and hunters (farmer skills from 7001, hunter skills 7501 to 7510); a skill's behaviour
/// is the ability "Skill<id>". The name family is split: `name`, then `path_z` (not read) and `path` (icon
/// under "Skill/"), then `name_e` to `name_ru`. `lockType` 1: works without unlocking. `startGold` ...
/// `attackProp`, `attackSpeedTime`, `runSpeed` and `layerIgnore` feed the role buff made from the row;
/// `duration` 0 or less never ends by time; `doBuild` is the building the skill builds; `skillInfo` the
/// bed-level step of the choice popup; `isActive` 1 puts the skill on a button; `mode` is a "," list of
/// `GameMode` values in which the heads-up display lists it. `lockTimes`, `target`, `levelUp`, `shield` and
/// `doTalent` are not read.
class RoleSkill : public TableRow {
    KM_TABLE_ROW(RoleSkill, "id", KM_ROLESKILL_COLUMNS)
    /// Whether the heads-up display lists the skill in `gameMode` (one part of `mode` equals it).
    bool ListedIn(int gameMode) const;
};

using Data_RoleSkill_Sheet = DataSheet<RoleSkill>;

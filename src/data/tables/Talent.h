// Configuration row `Talent` and its sheet `Data_Talent_Sheet`: columns in sheet order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#include <optional>

#define KM_TALENT_COLUMNS(COL)                                                                               \
    COL(int, id)                                                                                             \
    COL(int, functionId)                                                                                     \
    KM_LOCALISED(COL, name)                                                                                  \
    COL(std::string, path_z)                                                                                 \
    COL(std::string, path)                                                                                   \
    KM_LOCALISED(COL, detail)                                                                                \
    COL(int, need)                                                                                           \
    COL(int, level)                                                                                          \
    COL(int, posType)                                                                                        \
    COL(int, lockType)                                                                                       \
    COL(std::string, lockTimes)                                                                              \
    COL(int, target)                                                                                         \
    COL(int, targetId)                                                                                       \
    COL(int, startGold)                                                                                      \
    COL(int, startPower)                                                                                     \
    COL(int, max)                                                                                            \
    COL(float, prob)                                                                                         \
    COL(float, targetHealth)                                                                                 \
    COL(int, addGold)                                                                                        \
    COL(int, addPower)                                                                                       \
    COL(float, discount)                                                                                     \
    COL(float, healthProp)                                                                                   \
    COL(int, levelUp)                                                                                        \
    COL(float, attackProp)                                                                                   \
    COL(int, cd)                                                                                             \
    COL(float, duration)                                                                                     \
    COL(int, times)                                                                                          \
    COL(float, dizziness)                                                                                    \
    COL(float, heal)                                                                                         \
    COL(int, shield)                                                                                         \
    COL(float, attackSpeedTime)                                                                              \
    COL(float, addMax)                                                                                       \
    COL(float, runSpeed)                                                                                     \
    COL(float, healthDamage)                                                                                 \
    COL(int, isActive)                                                                                       \
    COL(int, canVideo)                                                                                       \
    COL(int, range)                                                                                          \
    COL(int, doorLevel)                                                                                      \
    COL(std::string, mode)

/// The talent tree (8001 onwards), bought with coins and applied at the start of a match. `need` is the
/// talent owned first (-1 none); `level` is the `Levels` id whose stage must be reached; `posType` 1 the main
/// line, 9 hidden, other beside the last main-line item; `lockTimes` is the coin price as a decimal integer;
/// `target` 1 role buff, 3 door, 4 towers, 5 behaviour "Talent<id>", 6 the skill building `targetId`;
/// `mode` is a "," list of `GameMode` + 1 values. `functionId` is the talent's badge. `path_z`, `lockType`, `levelUp`,
/// `cd`, `times`, `heal`, `shield`, `isActive`, `canVideo`, `range` and `doorLevel` are not read.
class Talent : public TableRow {
    KM_TABLE_ROW(Talent, "id", KM_TALENT_COLUMNS)
    /// Whether the talent applies in a match of `gameMode` (a part of `mode` equals gameMode + 1).
    bool AppliesIn(int gameMode) const;
    /// The coin price: `lockTimes` read as a decimal integer; nullopt when it is not one.
    std::optional<int> Price() const;
};

using Data_Talent_Sheet = DataSheet<Talent>;

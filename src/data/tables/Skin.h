// Configuration row `Skin` and its sheet `Data_Skin_Sheet`: columns in sheet order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#include <optional>

#define KM_SKIN_COLUMNS(COL)                                                                                 \
    COL(int, id)                                                                                             \
    COL(int, functionId)                                                                                     \
    KM_LOCALISED(COL, name)                                                                                  \
    COL(int, type)                                                                                           \
    COL(std::string, path)                                                                                   \
    COL(std::string, avatarPath)                                                                             \
    COL(std::string, liePath)                                                                                \
    COL(int, need)                                                                                           \
    COL(int, lockType)                                                                                       \
    COL(std::string, cost)                                                                                   \
    COL(std::string, skills)                                                                                 \
    COL(std::string, skillsB)                                                                                \
    COL(std::string, skills_monster)                                                                         \
    COL(std::string, SkeletonSkinName)                                                                       \
    COL(int, num_id)                                                                                         \
    COL(int, cherType)                                                                                       \
    COL(int, cherIndex)                                                                                      \
    COL(int, cherPos)                                                                                        \
    COL(std::string, rank)                                                                                   \
    COL(int, rankColor)                                                                                      \
    COL(int, priorityIndex)

/// Skins of the player's farmer (from 10001, `type` 1) and of the zombie hunters (from 20001, `type` 2).
/// `path` keys the skeletal data and the picture under "Skin/", `avatarPath` the head picture. `lockType`: 1
/// bought for `cost` coins (a decimal integer in text), 2 by a rewarded video; 5 unlocks by passing the stage
/// `cost`. `skills` (the farmer's, in slot order), `skillsB` (shown by the skin screen) and `skills_monster`
/// (a hunter wearing it, outside zombie mode) are "," lists of `RoleSkill` ids. `num_id` is the number
/// `Levels.skin` uses; `cherType`/`cherIndex` place the row in the skin index (0 leaves it out); `rank` is
/// one of "A", "B", "S", "SR", "SSR". `functionId`, `liePath`, `need`, `cherPos`, `rankColor` and
/// `priorityIndex` are not read.
class Skin : public TableRow {
    KM_TABLE_ROW(Skin, "id", KM_SKIN_COLUMNS)
    /// The sort order of `rank`: "A" 1, "B" 2, "S" 3, "SR" 4, "SSR" 5; nullopt for any other text
    /// (the skin screen's "Rank Error").
    std::optional<int> RankOrder() const;
    /// `cost` read as a decimal integer; nullopt when it is not one.
    std::optional<int> CoinCost() const;
};

using Data_Skin_Sheet = DataSheet<Skin>;

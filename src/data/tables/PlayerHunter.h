// Configuration row `PlayerHunter` and its sheet `Data_PlayerHunter_Sheet`: columns in sheet order, key
// `level`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_PLAYERHUNTER_COLUMNS(COL)                                                                         \
    COL(int, level)                                                                                          \
    COL(int, attack)                                                                                         \
    COL(double, health)                                                                                      \
    COL(int, addGold)                                                                                        \
    COL(int, atkGold)                                                                                        \
    COL(int, cost)

/// Levels of the hunter the player steers in zombie mode: level n is the row at position n - 1. `addGold` is
/// gold per second, `atkGold` gold per hit, `cost` the gold price of the level shown by the level-up popup.
class PlayerHunter : public TableRow {
    KM_TABLE_ROW(PlayerHunter, "level", KM_PLAYERHUNTER_COLUMNS)
};

using Data_PlayerHunter_Sheet = DataSheet<PlayerHunter>;

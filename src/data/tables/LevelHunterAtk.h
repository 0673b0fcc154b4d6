// Configuration row `LevelHunterAtk` and its sheet `Data_LevelHunterAtk_Sheet`: columns in sheet order, key
// `id`.
#pragma once

#include "data/tables/DataSheet.h"

#include <optional>

// Holds hunter attack values as one row per stage tier with one integer column per hunter level,
// and looks a level up by building its column name at run time. The list below is the single
// source of the columns: the class body and the field table in the .cpp both expand it, so they
// cannot drift apart. AtLevel joins "l" and the number, so level 7 asks for "l7", while 0 or 36
// give "l0" and "l36", which match no entry and yield nullopt. The list itself is therefore the
// range check, and renaming an entry breaks the lookup without a compile error.
#define KM_LEVELHUNTERATK_COLUMNS(COL)                                                                       \
    COL(int, id)                                                                                             \
    COL(int, level)                                                                                          \
    COL(int, l1)                                                                                             \
    COL(int, l2)                                                                                             \
    COL(int, l3)                                                                                             \
    COL(int, l4)                                                                                             \
    COL(int, l5)                                                                                             \
    COL(int, l6)                                                                                             \
    COL(int, l7)                                                                                             \
    COL(int, l8)                                                                                             \
    COL(int, l9)                                                                                             \
    COL(int, l10)                                                                                            \
    COL(int, l11)                                                                                            \
    COL(int, l12)                                                                                            \
    COL(int, l13)                                                                                            \
    COL(int, l14)                                                                                            \
    COL(int, l15)                                                                                            \
    COL(int, l16)                                                                                            \
    COL(int, l17)                                                                                            \
    COL(int, l18)                                                                                            \
    COL(int, l19)                                                                                            \
    COL(int, l20)                                                                                            \
    COL(int, l21)                                                                                            \
    COL(int, l22)                                                                                            \
    COL(int, l23)                                                                                            \
    COL(int, l24)                                                                                            \
    COL(int, l25)                                                                                            \
    COL(int, l26)                                                                                            \
    COL(int, l27)                                                                                            \
    COL(int, l28)                                                                                            \
    COL(int, l29)                                                                                            \
    COL(int, l30)                                                                                            \
    COL(int, l31)                                                                                            \
    COL(int, l32)                                                                                            \
    COL(int, l33)                                                                                            \
    COL(int, l34)                                                                                            \
    COL(int, l35)

/// Hunter attack in the multi-level match by stage tier and hunter level: the stage of tier t uses the row
/// at position t - 1, and a hunter of level n reads the column "l<n>" (`l1` to `l35`). `level` is not read.
class LevelHunterAtk : public TableRow {
    // The key text has to match a column name in the list, here `id`, but a tier finds its row by
    // position: tier 3 is GetData(2), and tier 0 would ask for entry -1, which throws
    // std::out_of_range. Reordering, inserting or removing rows therefore shifts the attack values
    // of the tiers behind them, even when every `id` stays the same. The class writes no access
    // label of its own, so AtLevel gets whichever access this macro leaves in force. The first
    // argument is the class name, on which the sheet's "Data_<Row>_Sheet" asset name is patterned.
    KM_TABLE_ROW(LevelHunterAtk, "id", KM_LEVELHUNTERATK_COLUMNS)
    /// Column "l<hunterLevel>": nullopt outside 1 to 35.
    std::optional<int> AtLevel(int hunterLevel) const;
};

using Data_LevelHunterAtk_Sheet = DataSheet<LevelHunterAtk>;

// Configuration row `LevelHunterHp` and its sheet `Data_LevelHunterHp_Sheet`: columns in sheet order, key
// `id`.
#pragma once

#include "data/tables/DataSheet.h"

#include <optional>

// Holds hunter health values per stage tier and hunter level, read through a column name composed
// from the level, so level 12 reads "l12". The level columns are double, and AtLevel requests
// double to match; changing the type here means changing that request and its return type too.
// Double also holds health beyond the range of int, with whole numbers exact up to 2^53. Entries
// stay in sheet order, and a level is added by one more entry without touching AtLevel. Every line
// but the last ends in a backslash, so a line comment placed inside the list would swallow the
// entries after it.
#define KM_LEVELHUNTERHP_COLUMNS(COL)                                                                        \
    COL(int, id)                                                                                             \
    COL(int, level)                                                                                          \
    COL(double, l1)                                                                                          \
    COL(double, l2)                                                                                          \
    COL(double, l3)                                                                                          \
    COL(double, l4)                                                                                          \
    COL(double, l5)                                                                                          \
    COL(double, l6)                                                                                          \
    COL(double, l7)                                                                                          \
    COL(double, l8)                                                                                          \
    COL(double, l9)                                                                                          \
    COL(double, l10)                                                                                         \
    COL(double, l11)                                                                                         \
    COL(double, l12)                                                                                         \
    COL(double, l13)                                                                                         \
    COL(double, l14)                                                                                         \
    COL(double, l15)                                                                                         \
    COL(double, l16)                                                                                         \
    COL(double, l17)                                                                                         \
    COL(double, l18)                                                                                         \
    COL(double, l19)                                                                                         \
    COL(double, l20)                                                                                         \
    COL(double, l21)                                                                                         \
    COL(double, l22)                                                                                         \
    COL(double, l23)                                                                                         \
    COL(double, l24)                                                                                         \
    COL(double, l25)                                                                                         \
    COL(double, l26)                                                                                         \
    COL(double, l27)                                                                                         \
    COL(double, l28)                                                                                         \
    COL(double, l29)                                                                                         \
    COL(double, l30)                                                                                         \
    COL(double, l31)                                                                                         \
    COL(double, l32)                                                                                         \
    COL(double, l33)                                                                                         \
    COL(double, l34)                                                                                         \
    COL(double, l35)

/// Hunter health in the multi-level match by stage tier and hunter level: the stage of tier t uses the row
/// at position t - 1, and a hunter of level n reads the column "l<n>" (`l1` to `l35`). `level` is not read.
class LevelHunterHp : public TableRow {
    // A column that holds 0 comes back from AtLevel as a filled optional with the value 0, which
    // differs from nullopt for a level without a column; testing the optional alone therefore
    // tells whether the column exists, not whether the health is above zero. The row has to be
    // present before AtLevel is called: DataSheet keeps an empty entry when a row of another type
    // is added, so GetData can return a null pointer for an index inside the list. That empty
    // entry still takes up its position, which keeps the later tiers on their own rows.
    KM_TABLE_ROW(LevelHunterHp, "id", KM_LEVELHUNTERHP_COLUMNS)
    /// Column "l<hunterLevel>": nullopt outside 1 to 35.
    std::optional<double> AtLevel(int hunterLevel) const;
};

using Data_LevelHunterHp_Sheet = DataSheet<LevelHunterHp>;

// Configuration row `NineBox` and its sheet `Data_NineBox_Sheet`: columns in sheet order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_NINEBOX_COLUMNS(COL)                                                                              \
    COL(int, id)                                                                                             \
    COL(int, type1)                                                                                          \
    COL(std::string, random1)                                                                                \
    COL(int, pro1)                                                                                           \
    COL(int, type2)                                                                                          \
    COL(std::string, random2)                                                                                \
    COL(int, pro2)

/// Prizes of the mystery box: the n-th tile turned (from 0) uses the row at position n. `random1` is the coin
/// range "lowest,highest" (both included), `random2` a "," list of pairs "item id,count"; `pro1` and `pro2`
/// weigh the coin prize against an item prize. `type1` and `type2` are not read.
class NineBox : public TableRow {
    KM_TABLE_ROW(NineBox, "id", KM_NINEBOX_COLUMNS)
};

using Data_NineBox_Sheet = DataSheet<NineBox>;

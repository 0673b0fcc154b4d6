// Configuration row `Recharge` and its sheet `Data_Recharge_Sheet`: columns in sheet order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_RECHARGE_COLUMNS(COL)                                                                             \
    COL(int, id)                                                                                             \
    COL(std::string, name)                                                                                   \
    COL(std::string, name_e)                                                                                 \
    COL(int, firstAdd)                                                                                       \
    COL(int, add)

/// Coin packs of the shop's coin page: entry n + 1 of the page shows row n; the amounts shown come from the
/// remote settings. No column is read beyond the row's place.
class Recharge : public TableRow {
    KM_TABLE_ROW(Recharge, "id", KM_RECHARGE_COLUMNS)
};

using Data_Recharge_Sheet = DataSheet<Recharge>;

// Configuration row `Shop` and its sheet `Data_Shop_Sheet`: columns in sheet order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_SHOP_COLUMNS(COL)                                                                                 \
    COL(int, id)                                                                                             \
    KM_LOCALISED(COL, name)                                                                                  \
    COL(int, tagType)                                                                                        \
    COL(int, lockType)                                                                                       \
    COL(int, cost)

/// Skill buildings that a match grants in limited number: at the start of every match the player's stock of
/// building `id` is set to 3 for 6001 and 1 for every other id. No other column is read.
class Shop : public TableRow {
    KM_TABLE_ROW(Shop, "id", KM_SHOP_COLUMNS)
};

using Data_Shop_Sheet = DataSheet<Shop>;

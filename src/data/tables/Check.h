// Configuration row `Check` and its sheet `Data_Check_Sheet`: columns in sheet order, key `days`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_CHECK_COLUMNS(COL)                                                                                \
    COL(int, days)                                                                                           \
    COL(int, type)                                                                                           \
    COL(int, itemId)                                                                                         \
    COL(std::string, path)                                                                                   \
    COL(int, value)                                                                                          \
    COL(std::string, detail)

/// Daily login rewards in streak order: the reward of login day `CheckDay` (from 0) is the row at that list
/// position, not the row found by key. `type`: 1 coins, 2 the skin `itemId`, any other value video vouchers;
/// `value` is the number of coins or vouchers; `path` is the icon by full path; `detail` is not read.
class Check : public TableRow {
    KM_TABLE_ROW(Check, "days", KM_CHECK_COLUMNS)
};

using Data_Check_Sheet = DataSheet<Check>;

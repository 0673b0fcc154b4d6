// Configuration row `RedDot` and its sheet `Data_RedDot_Sheet`: columns in sheet order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_REDDOT_COLUMNS(COL)                                                                               \
    COL(int, id)                                                                                             \
    COL(int, father)                                                                                         \
    COL(int, need)                                                                                           \
    COL(std::string, name)                                                                                   \
    COL(int, type)

/// Notification badges. A badge is red when its own rule holds or that of any badge below it (rows whose
/// `father` is its id, to any depth). `type`: 1 red until clicked today, 2 until clicked in this run, 3 a
/// rule involving the badge `need`, 4 until clicked once, 5 always, 6 a rule fixed for the id, 7 while the
/// talent whose `functionId` is this id is not owned and can be bought. `name` is not read.
class RedDot : public TableRow {
    KM_TABLE_ROW(RedDot, "id", KM_REDDOT_COLUMNS)
};

using Data_RedDot_Sheet = DataSheet<RedDot>;

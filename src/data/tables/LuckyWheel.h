// Configuration row `LuckyWheel` and its sheet `Data_LuckyWheel_Sheet`: columns in sheet order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#include <optional>

#define KM_LUCKYWHEEL_COLUMNS(COL)                                                                           \
    COL(int, id)                                                                                             \
    COL(int, freePro)                                                                                        \
    COL(int, videoPro)                                                                                       \
    COL(int, type)                                                                                           \
    COL(int, itemId)                                                                                         \
    COL(int, value)

/// Slots of the lucky wheel in wheel order. `freePro` and `videoPro` are the slot's weight (in hundredths)
/// in a free and in a video spin; each column adds up to 100. `type`: 0 nothing, 1 coins, 2 the skin
/// `itemId`, 3 the item `itemId`, 4 video vouchers; `value` is the number of coins, items or vouchers.
class LuckyWheel : public TableRow {
    KM_TABLE_ROW(LuckyWheel, "id", KM_LUCKYWHEEL_COLUMNS)
    /// The wheel's draw: with r drawn from 0 to 99, the first slot in list order at which r is below the
    /// running sum of weights (`videoPro` for a video spin, else `freePro`). nullopt when r reaches past
    /// every weight: the screen keeps its previous choice.
    static std::optional<size_t> Pick(const RowList<LuckyWheel>& slots, int r, bool videoSpin);
};

using Data_LuckyWheel_Sheet = DataSheet<LuckyWheel>;

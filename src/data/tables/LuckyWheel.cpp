// Field table and column rules of the `LuckyWheel` row.
#include "data/tables/LuckyWheel.h"

KM_TABLE_ROW_FIELDS(LuckyWheel, KM_LUCKYWHEEL_COLUMNS)

std::optional<size_t> LuckyWheel::Pick(const RowList<LuckyWheel>& slots, int r, bool videoSpin) {
    int sum = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        sum += videoSpin ? slots[i]->videoPro() : slots[i]->freePro();
        if (r < sum) return i;
    }
    return std::nullopt;
}

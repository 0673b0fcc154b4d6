// Field table and column rules of the `LevelHunterTimes` row.
#include "data/tables/LevelHunterTimes.h"

KM_TABLE_ROW_FIELDS(LevelHunterTimes, KM_LEVELHUNTERTIMES_COLUMNS)

std::optional<int> LevelHunterTimes::LevelCountAt(int hunterLevel) const {
    return ColumnByName<int>(*this, "level" + std::to_string(hunterLevel));
}

// Field table and column rules of the `LevelHunterBornTime` row.
#include "data/tables/LevelHunterBornTime.h"

KM_TABLE_ROW_FIELDS(LevelHunterBornTime, KM_LEVELHUNTERBORNTIME_COLUMNS)

std::optional<int> LevelHunterBornTime::NumAt(int second) const {
    return ColumnByName<int>(*this, "num" + std::to_string(second));
}

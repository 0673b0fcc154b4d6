// Field table and column rules of the `LevelHunterAtk` row.
#include "data/tables/LevelHunterAtk.h"

KM_TABLE_ROW_FIELDS(LevelHunterAtk, KM_LEVELHUNTERATK_COLUMNS)

std::optional<int> LevelHunterAtk::AtLevel(int hunterLevel) const {
    return ColumnByName<int>(*this, "l" + std::to_string(hunterLevel));
}

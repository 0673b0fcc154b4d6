// Field table and column rules of the `LevelHunterHp` row.
#include "data/tables/LevelHunterHp.h"

KM_TABLE_ROW_FIELDS(LevelHunterHp, KM_LEVELHUNTERHP_COLUMNS)

std::optional<double> LevelHunterHp::AtLevel(int hunterLevel) const {
    return ColumnByName<double>(*this, "l" + std::to_string(hunterLevel));
}

// Field table and column rules of the `RoleSkill` row.
#include "data/tables/RoleSkill.h"

#include "data/tables/TableLists.h"

KM_TABLE_ROW_FIELDS(RoleSkill, KM_ROLESKILL_COLUMNS)

bool RoleSkill::ListedIn(int gameMode) const {
    return ListHolds(_mode, gameMode);
}

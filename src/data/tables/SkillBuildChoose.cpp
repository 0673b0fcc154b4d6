// Field table and column rules of the `SkillBuildChoose` row.
#include "data/tables/SkillBuildChoose.h"

#include "data/tables/TableLists.h"

KM_TABLE_ROW_FIELDS(SkillBuildChoose, KM_SKILLBUILDCHOOSE_COLUMNS)

bool SkillBuildChoose::OfferedIn(int gameMode) const {
    return ListHolds(_mode, gameMode);
}

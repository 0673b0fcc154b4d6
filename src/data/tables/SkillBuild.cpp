// Field table and column rules of the `SkillBuild` row.
#include "data/tables/SkillBuild.h"

#include "data/tables/TableLists.h"

KM_TABLE_ROW_FIELDS(SkillBuild, KM_SKILLBUILD_COLUMNS)

bool SkillBuild::OfferedToPlayerIn(int gameMode) const {
    return ListHolds(_mode, gameMode);
}

bool SkillBuild::OfferedToRivalsIn(int gameMode) const {
    return ListHolds(_mode, gameMode + 1);
}

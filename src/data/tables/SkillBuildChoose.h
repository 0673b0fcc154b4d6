// Configuration row `SkillBuildChoose` and its sheet `Data_SkillBuildChoose_Sheet`: columns in sheet order,
// key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_SKILLBUILDCHOOSE_COLUMNS(COL)                                                                     \
    COL(int, id)                                                                                             \
    COL(std::string, name)                                                                                   \
    COL(std::string, mode)                                                                                   \
    COL(int, video)

/// Entries of the skill-building choice popup. `id` is also the building offered; the entry is offered when
/// a part of `mode` equals the current `GameMode`; `video` 1 means claiming needs a rewarded video. `name` is
/// not read.
class SkillBuildChoose : public TableRow {
    KM_TABLE_ROW(SkillBuildChoose, "id", KM_SKILLBUILDCHOOSE_COLUMNS)
    /// Whether the popup offers the entry in `gameMode`.
    bool OfferedIn(int gameMode) const;
};

using Data_SkillBuildChoose_Sheet = DataSheet<SkillBuildChoose>;

// The stages indexed by chapter and by stage index within the chapter, built once at start-up from
// DataManager's stage list so the stage screens can list a chapter.
#pragma once

#include "data/Difficulties.h"
#include "data/IndexedRows.h"
#include "data/tables/Levels.h"
#include "data/tables/TableRow.h"
#include "framework/Singleton.h"

#include <map>
#include <memory>
#include <optional>

class LevelDataSvc : public Singleton<LevelDataSvc> {
public:
    /// Chapter to its stages by stage index, in sheet order.
    std::map<int, IndexedRows<Levels>> levelChapterDic;

    /// Indexes every stage row of DataManager in sheet order, replacing an earlier index. A second row
    /// with the same chapter and stage index is logged and left out (the first one stays).
    void Init();
    /// The chapter's rows in sheet order; nullopt for a chapter without rows.
    std::optional<RowList<Levels>> GetLevelDataByChapter(int chapter) const;
    /// The row at that stage index of the chapter, or nullptr.
    std::shared_ptr<const Levels> GetLevelDataByChapter_Index(int chapter, int index) const;
    /// Every stage of that difficulty in sheet order (empty when none).
    RowList<Levels> GetLevelDataByDifficulty(Difficulties difficulties) const;
};

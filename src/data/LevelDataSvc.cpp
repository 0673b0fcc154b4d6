// Building and reading the stage index.
#include "data/LevelDataSvc.h"

#include "data/DataManager.h"
#include "engine/core/Log.h"

// Groups DataManager's stage rows by chapter, so that a chapter or a single stage can be found
// without scanning the whole list. Init() has to run after the stage list is loaded and before the
// two chapter lookups, which read just the map it fills.
void LevelDataSvc::Init() {
    levelChapterDic.clear();
    for (const auto& row : DataManager::Instance().Levels()) {
        // An entry is created only when a row is at hand, so a chapter in the map has at least one
        // stage.
        auto [chapter, fresh] = levelChapterDic.try_emplace(row->chapter());
        // 1. A chapter met before gets the row added (and logged); 2. a new one starts with it.
        if (!fresh) engine::LogDebug("data", engine::Str("关卡数据=", row->levelIndex()));
        if (!chapter->second.Add(row->levelIndex(), row))
            engine::LogError("data", engine::Str("stage ", row->id(), ": chapter ", row->chapter(),
                                                 " already has a stage ", row->levelIndex(), "; left out"));
    }
}

std::optional<RowList<Levels>> LevelDataSvc::GetLevelDataByChapter(int chapter) const {
    auto it = levelChapterDic.find(chapter);
    if (it == levelChapterDic.end()) return std::nullopt;
    return it->second.Rows();
}

std::shared_ptr<const Levels> LevelDataSvc::GetLevelDataByChapter_Index(int chapter, int index) const {
    auto it = levelChapterDic.find(chapter);
    return it == levelChapterDic.end() ? nullptr : it->second.Find(index);
}

// Scans DataManager's list instead of the index, so it needs no Init() and also returns rows left
// out there as duplicates.
RowList<Levels> LevelDataSvc::GetLevelDataByDifficulty(Difficulties difficulties) const {
    RowList<Levels> rows;
    for (const auto& row : DataManager::Instance().Levels())
        if (row->difficulty() == static_cast<int>(difficulties)) rows.push_back(row);
    return rows;
}

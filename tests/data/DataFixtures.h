// Helpers for the game-data tests: launching the data layer as start-up does on a given day, sheets
// replaced by small JSON snippets, and the save files on disk.
#pragma once

#include "data/DataManager.h"
#include "data/GameAnalytics.h"
#include "data/LocalClock.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Reset.h"
#include "engine/store/SaveLoad.h"

#include <filesystem>
#include <map>
#include <string>

namespace kmtest {

/// The game's sheets, with the named ones ("BaseBuild" ...) replaced by the given rows.
inline TableLoader::AssetSource TablesWith(std::map<std::string, engine::Json> sheets) {
    return [sheets = std::move(sheets)](std::string_view asset) -> std::optional<std::string> {
        for (const auto& [row, rows] : sheets)
            if (asset == "Data_" + row + "_Sheet") return rows.dump();
        return ReadTableAsset(asset);
    };
}

/// A new launch on `today`: everything but the data folder forgotten (singletons, preferences handle,
/// messages, analytics), then the data layer made and loaded as start-up does.
inline DataManager& Launch(const LocalDateTime& today, TableLoader::AssetSource tables = nullptr) {
    engine::ResetAll();
    SetLocalNowForTest(today);
    if (tables) DataManager::SetTableSourceForTest(std::move(tables));
    DataManager& dm = DataManager::Instance();
    dm.Init();
    return dm;
}

inline AnalyticsRecorder& Analytics() {
    return *GameAnalytics::Recorder();
}

/// The record's file, once every save handed to the writer thread is on the disk, so that a test sees
/// (or changes) the files as the saves so far left them.
inline std::filesystem::path SaveFile() {
    engine::SaveLoad::WaitForWrites();
    return engine::SaveLoad::PathOf(DataManager::SaveName);
}
inline std::filesystem::path BackupFile() {
    return SaveFile().string() + ".bak";
}

/// How many times the record has been saved in this test, from the files a save leaves: none, the file,
/// or the file with its backup (two or more).
inline int SavesSeen() {
    return std::filesystem::exists(BackupFile()) ? 2 : std::filesystem::exists(SaveFile()) ? 1 : 0;
}

inline LocalDateTime Day(int year, int month, int day, int hour = 12) {
    return {year, month, day, hour, 0, 0};
}

} // namespace kmtest

// Cost of the data layer at start-up and on every save: making DataManager from the game's tables
// (goal: well under 5 ms), and the main thread's wall time of saving a well-filled record (goal: under
// 1 ms), with full flushing (the older way) and without.
#include "../WallTime.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Reset.h"
#include "engine/store/SaveLoad.h"
#include "engine/store/Settings.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

struct TempData {
    fs::path dir = fs::temp_directory_path() / ("km-bench-data-" + std::to_string(::getpid()));
    TempData() {
        fs::create_directories(dir);
        engine::SetDataDir(dir);
        engine::SetLogLevel(engine::LogLevel::Warn);
    }
    ~TempData() {
        engine::ResetAll();
        fs::remove_all(dir);
    }
};

/// A player well into the game: every skin, skin skill, talent and task entry filled.
void FillRecord(DataManager& dm) {
    GameDataStruct& r = dm.GameData;
    for (const auto& skin : dm.Skins()) {
        r.SkinData[skin->id()] = 1;
        r.SkinSkillData[skin->id()] = {1, 1, 0, 1};
    }
    for (const auto& talent : dm.Talents())
        r.Talent.push_back(talent->id());
    for (const auto& task : dm.MainTasks())
        r.mainLineTaskData[task->id()] = "12|1";
    for (const auto& reward : dm.MainTaskTotalRewards())
        r.mainTaskTotalData[reward->id()] = "1";
    for (const auto& stage : dm.Levels())
        r.multiHasGetReward[stage->id()] = true;
    for (const auto& badge : dm.RedDots())
        r.RedDot[badge->id()] = 27;
    for (const auto& item : dm.DiamondShopItemDatas())
        r.nowHasDiamondShopItemNums[item->ID()] = 3;
    r.RetentionLoged = std::vector<int>(6, 1);
    r.Coin = 123456;
    r.MultiLevelProgress = 39;
}

void BM_SaveData(benchmark::State& state) {
    TempData data;
    engine::Settings::Instance().Set("store_full_flush", state.range(0) != 0);
    DataManager& dm = DataManager::Instance();
    dm.Init();
    FillRecord(dm);
    kmbench::WallTimes times;
    for (auto _ : state)
        times.Time([&] { dm.SaveData(); });
    times.Report(state);
    engine::SaveLoad::Flush();
    state.counters["bytes"] =
        static_cast<double>(fs::file_size(engine::DataDir() / "saves" / "kestrelmoor_saved_data"));
}
BENCHMARK(BM_SaveData)->Apply(kmbench::FlushArgs)->Unit(benchmark::kMillisecond);

void BM_CreateDataManager(benchmark::State& state) {
    TempData data;
    size_t rows = 0;
    for (auto _ : state) {
        DataManager dm;
        rows = dm.Buildings().size() + dm.Levels().size() + dm.Talents().size();
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_CreateDataManager)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();

// Cost of persisting the player's data on the main thread, each with full flushing (the older way) and
// without: a whole-record save (synced temp file, backup link, rename), its load, and one committed
// preference write (goal: a median under 0.1 ms).
#include "../WallTime.h"
#include "engine/core/Paths.h"
#include "engine/core/Reset.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveLoad.h"
#include "engine/store/Settings.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// About the shape of the saved record: counters, a few lists and id-keyed maps.
struct Record {
    std::vector<int> counters = std::vector<int>(60, 7);
    std::map<int, int> skins, talents, stock;
    std::vector<std::string> tags = std::vector<std::string>(20, "UnInit");
    std::vector<float> cooldowns{900, 600, 600};
    static const engine::FieldTable<Record>& Fields() {
        static const auto t = engine::FieldTable<Record>()
                                  .Add("counters", &Record::counters)
                                  .Add("skins", &Record::skins)
                                  .Add("talents", &Record::talents)
                                  .Add("stock", &Record::stock)
                                  .Add("tags", &Record::tags)
                                  .Add("cooldowns", &Record::cooldowns);
        return t;
    }
};

Record Sample() {
    Record r;
    for (int i = 0; i < 30; ++i)
        r.skins[10001 + i] = i % 2;
    for (int i = 0; i < 40; ++i)
        r.talents[8001 + i] = i % 3;
    for (int i = 0; i < 20; ++i)
        r.stock[6001 + i] = i;
    return r;
}

struct TempData {
    fs::path dir = fs::temp_directory_path() / ("km-bench-store-" + std::to_string(::getpid()));
    explicit TempData(bool fullFlush = false) {
        fs::create_directories(dir);
        engine::SetDataDir(dir);
        engine::Settings::Instance().Set("store_full_flush", fullFlush);
    }
    ~TempData() {
        engine::ResetAll(); // waits for the writer
        fs::remove_all(dir);
    }
};

void BM_SaveRecord(benchmark::State& state) {
    TempData data(state.range(0) != 0);
    const Record r = Sample();
    kmbench::WallTimes times;
    for (auto _ : state)
        times.Time([&] { benchmark::DoNotOptimize(engine::SaveLoad::Save("bench", r)); });
    times.Report(state);
}
BENCHMARK(BM_SaveRecord)->Apply(kmbench::FlushArgs)->Unit(benchmark::kMillisecond);

void BM_LoadRecord(benchmark::State& state) {
    TempData data;
    engine::SaveLoad::Save("bench", Sample());
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::SaveLoad::Load<Record>("bench"));
}
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMicrosecond);

void BM_PrefSetInt(benchmark::State& state) {
    TempData data(state.range(0) != 0);
    engine::PrefStore prefs(data.dir / "prefs.sqlite3");
    int i = 0;
    kmbench::WallTimes times;
    for (auto _ : state)
        times.Time([&] { benchmark::DoNotOptimize(prefs.SetInt("LastDayOfYear", ++i)); });
    times.Report(state);
}
BENCHMARK(BM_PrefSetInt)->Apply(kmbench::FlushArgs)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Cost of loading the game's 33 configuration sheets at boot (goal: well under 50 ms), from the files and
// from text already in memory, and of the data check over them.
#include "data/tables/AllTables.h"
#include "data/tables/TableCheck.h"
#include "data/tables/TableLoader.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {
size_t RowCount(const TableLoader& loader) {
    size_t rows = 0;
    AllTableRows::ForEach([&]<class Row>() {
        if (auto list = loader.GetList<Row>()) rows += list->size();
    });
    return rows;
}

void BM_LoadAllSheetsFromAssets(benchmark::State& state) {
    size_t rows = 0;
    for (auto _ : state) {
        TableLoader loader;
        loader.LoadAll();
        rows = RowCount(loader);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoadAllSheetsFromAssets)->Unit(benchmark::kMillisecond);

void BM_LoadAllSheetsFromMemory(benchmark::State& state) {
    std::map<std::string, std::string, std::less<>> texts;
    AllTableRows::ForEach([&]<class Row>() {
        if (auto text = ReadTableAsset(SheetAssetName<Row>())) texts[SheetAssetName<Row>()] = *text;
    });
    auto source = [&](std::string_view name) -> std::optional<std::string> {
        auto it = texts.find(name);
        return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    for (auto _ : state) {
        TableLoader loader(source);
        loader.LoadAll();
        benchmark::DoNotOptimize(RowCount(loader));
    }
}
BENCHMARK(BM_LoadAllSheetsFromMemory)->Unit(benchmark::kMillisecond);

void BM_CheckAllSheets(benchmark::State& state) {
    TableLoader loader;
    loader.LoadAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckTables(loader).size());
}
BENCHMARK(BM_CheckAllSheets)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    // Every load reports the same problems again; keep their lines out of the timing.
    engine::SetLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

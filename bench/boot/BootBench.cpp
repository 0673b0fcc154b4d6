// Boot to a usable menu, offline: the boot scene, the start-up sequence (tables, record, settings
// fallback, save, indexes), the scene change and the menu scene's first frame (its screens built, the
// start-up popups asked for), in wall time on the main thread.
// Goal: a median of at most 40 ms here; with full flushing (the older way) and without.
#include "../WallTime.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Paths.h"
#include "engine/core/Reset.h"
#include "engine/core/Scene.h"
#include "engine/store/Settings.h"
#include "menus/MainMenuUI.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

bool MenuActive() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s && s->name() == "Menu" && MainMenuUI::Instance();
}

void BootToMenu(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("km-bench-boot-" + std::to_string(::getpid()));
    engine::SetLogLevel(engine::LogLevel::Warn);
    int frames = 0;
    kmbench::WallTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        engine::ResetAll(); // waits for the last boot's writes
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::SetDataDir(dir); // a first launch every time
        engine::Settings::Instance().Set("store_full_flush", state.range(0) != 0);
        state.ResumeTiming();
        times.Time([&] {
            engine::SceneManager::LoadScene("Boot");
            for (frames = 0; frames < 600 && !MenuActive(); ++frames)
                engine::Loop::StepFrames(1);
            engine::Loop::StepFrames(1); // the menu's first frame: its Start hooks
        });
        if (!MenuActive()) state.SkipWithError("the menu never came");
    }
    times.Report(state);
    state.counters["frames"] = frames;
    engine::ResetAll();
    fs::remove_all(dir);
}
BENCHMARK(BootToMenu)->Apply(kmbench::FlushArgs)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();

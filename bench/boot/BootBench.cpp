// Boot to menu, offline: the boot scene, the start-up sequence (tables, record, settings fallback, save,
// indexes) and the scene change, until the menu is the active scene. Goal: well under 50 ms here.
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Paths.h"
#include "engine/core/Reset.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

bool MenuActive() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s && s->name() == "Menu";
}

void BootToMenu(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("km-bench-boot-" + std::to_string(::getpid()));
    engine::SetLogLevel(engine::LogLevel::Warn);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::SetDataDir(dir); // a first launch every time
        engine::ResetAll();
        state.ResumeTiming();
        engine::SceneManager::LoadScene("Boot");
        for (frames = 0; frames < 600 && !MenuActive(); ++frames)
            engine::Loop::StepFrames(1);
        if (!MenuActive()) state.SkipWithError("the menu never came");
    }
    state.counters["frames"] = frames;
    engine::ResetAll();
    fs::remove_all(dir);
}
BENCHMARK(BootToMenu)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();

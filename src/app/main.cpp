// The game's entry point: reads the command line, prepares the data folder, loads the boot scene and
// runs the frame loop, windowed on SDL2 or headless.
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <thread>

#ifdef KM_HAVE_SDL
namespace engine::sdl {
int RunWindowed(int width, int height);
}
#endif

namespace {
volatile std::sig_atomic_t g_signal = 0;
void OnSignal(int sig) {
    g_signal = sig;
}

int RunHeadless(const app::Options& o) {
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    const double frame = 1.0 / 60.0;
    auto next = std::chrono::steady_clock::now();
    for (long n = 0; !engine::Loop::QuitRequested(); ++n) {
        if (g_signal) {
            engine::LogInfo("app", "stopping on signal");
            engine::Application::NotifyQuit();
            break;
        }
        if (o.frames && n >= *o.frames) break;
        if (o.seconds && engine::Time::time() + 1e-9 >= *o.seconds) break;
        engine::Loop::Step(frame);
        if (o.realtime) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    if (!engine::Loop::QuitRequested()) engine::Application::NotifyQuit();
    return engine::Loop::ExitCode();
}
} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto opts = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!opts) {
        std::fprintf(stderr, "kestrelmoor: %s\n%s", error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (!opts->dataDir.empty()) engine::SetDataDir(opts->dataDir);
    engine::Random::InitState(opts->seed ? *opts->seed : uint32_t(std::time(nullptr)));
    engine::LogInfo("app", engine::Str("data folder ", engine::DataDir().string()));

    // The first scene holds the objects that live for the whole run; until the game's boot content
    // exists it is empty.
    if (!engine::SceneManager::HasScene(opts->scene))
        engine::SceneManager::RegisterScene(opts->scene, [](engine::Scene&, std::string&) { return true; });
    if (!engine::SceneManager::LoadScene(opts->scene)) return 1;

    if (opts->headless) return RunHeadless(*opts);
#ifdef KM_HAVE_SDL
    return engine::sdl::RunWindowed(opts->windowWidth, opts->windowHeight);
#else
    std::fprintf(stderr, "kestrelmoor: built without a window backend; use --headless\n");
    return 2;
#endif
}

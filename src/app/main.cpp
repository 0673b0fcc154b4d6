// The game's entry point: reads the command line, prepares the data folder, loads the first scene
// and runs the frame loop, windowed on SDL2 or headless. A headless run draws nothing unless a
// screenshot is asked for; then it draws that frame with the software renderer into a surface.
#include "app/AssetSearch.h"
#include "app/Options.h"
#include "app/Script.h"
#include "data/DataManager.h"
#include "data/GameDataStruct.h"
#include "engine/core/Log.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Loop.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/DataLock.h"
#include "engine/store/PrefStore.h"
#include "engine/view/Screen.h"
#include "engine/view/View.h"
#include "engine/world/assets/Assets.h"
#include "engine/world/i18n/Localization.h"
#include "engine/world/scene/SceneFiles.h"
#include "framework/Tools.h"
#include "match/MatchEvents.h"

#ifdef KM_HAVE_SDL
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/SurfaceRenderer.h"
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>

namespace {
volatile std::sig_atomic_t g_signal = 0;
void OnSignal(int sig) {
    g_signal = sig;
}

/// Frames drawn before a screenshot when neither --frames nor a script says when.
constexpr long kDefaultScreenshotFrame = 60;

#ifdef KM_HAVE_SDL
std::unique_ptr<engine::sdl::SurfaceRenderer> g_surface;
#endif
bool g_windowed = false;

/// Writes the next drawn frame, from the window or the headless surface.
void Capture(const std::string& path, std::function<void(bool)> done) {
#ifdef KM_HAVE_SDL
    if (g_windowed) {
        engine::sdl::RequestScreenshot(path, std::move(done));
        return;
    }
    if (g_surface && g_surface->ok()) {
        g_surface->CaptureNext(path, std::move(done));
        return;
    }
#endif
#ifdef KM_HAVE_SDL
    engine::LogError("app", "no screenshot: the window could not be made");
#else
    engine::LogError("app", "screenshots need the SDL backend");
#endif
    done(false);
}

/// Quits once the screenshot is written (exit 1 if it could not be).
/// A field of the player's record as the game holds it (loaded at start-up, changed by play).
/// A field of the record as JSON; "FIELD/KEY" is one entry of a map field, a text entry as its text (a
/// map with number keys is a list of [key, value] pairs in JSON).
std::optional<std::string> RecordField(const std::string& name) {
    const engine::Json record = GameDataStruct::Fields().ToJson(DataManager::Instance().GameData);
    const size_t slash = name.find('/');
    const auto it = record.find(name.substr(0, slash));
    if (it == record.end()) return std::nullopt;
    if (slash == std::string::npos) return it->dump();
    const std::string key = name.substr(slash + 1);
    const engine::Json* entry = nullptr;
    if (it->is_object() && it->contains(key)) entry = &(*it)[key];
    if (it->is_array())
        for (const engine::Json& pair : *it)
            if (pair.is_array() && pair.size() == 2 && (pair[0].dump() == key || pair[0] == key)) entry = &pair[1];
    if (!entry) return std::nullopt;
    return entry->is_string() ? entry->get<std::string>() : entry->dump();
}

/// The preference keys of the size the player last left the window at.
constexpr const char* kWindowWidthKey = "window_width";
constexpr const char* kWindowHeightKey = "window_height";

void UseKeptWindowSize(app::Options& o) {
    const engine::PrefStore& prefs = engine::PrefStore::Instance();
    const int w = prefs.GetInt(kWindowWidthKey), h = prefs.GetInt(kWindowHeightKey);
    if (w <= 0 || h <= 0) return;
    o.windowWidth = w;
    o.windowHeight = h;
    engine::LogInfo("app", engine::Str("window ", w, "x", h, " (as it was left)"));
}

void KeepWindowSize(int width, int height) {
    engine::PrefStore& prefs = engine::PrefStore::Instance();
    if (prefs.GetInt(kWindowWidthKey) == width && prefs.GetInt(kWindowHeightKey) == height) return;
    prefs.SetInt(kWindowWidthKey, width);
    prefs.SetInt(kWindowHeightKey, height);
}

/// A script's "window W H": the window's new size, or in a headless run the picture's.
void Resize(int width, int height) {
#ifdef KM_HAVE_SDL
    if (g_windowed) {
        engine::sdl::RequestWindowSize(width, height);
        return;
    }
    if (g_surface) {
        engine::View::SetBackend(nullptr);
        g_surface = std::make_unique<engine::sdl::SurfaceRenderer>(width, height);
        g_surface->drawEveryFrame = false;
        engine::View::SetBackend(g_surface.get());
    }
#endif
    engine::Screen::SetSize(width, height);
}

void CaptureAndQuit(const std::string& path, int exitCode) {
    Capture(path, [exitCode](bool ok) { engine::Loop::RequestQuit(ok ? exitCode : 1); });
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
        if (o.frames && n >= *o.frames && o.screenshot.empty()) break;
        if (o.seconds && engine::Time::time() + 1e-9 >= *o.seconds) break;
        engine::Loop::Step(frame);
        if (o.realtime) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    // Every orderly end (script, --frames, --seconds, screenshot) tells the game it is quitting.
    engine::Application::NotifyQuit();
    return engine::Loop::ExitCode();
}

/// The script, or nullopt (after printing why) when it cannot be read.
std::optional<std::vector<app::ScriptCommand>> ReadScript(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        std::fprintf(stderr, "kestrelmoor: script %s is a folder\n", path.c_str());
        return std::nullopt;
    }
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "kestrelmoor: cannot read script %s\n", path.c_str());
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    auto commands = app::ParseScript(ss.str(), error);
    if (!commands) std::fprintf(stderr, "kestrelmoor: %s: %s\n", path.c_str(), error.c_str());
    return commands;
}

/// When to stop: at the script's end, after --frames in a windowed run, or after a screenshot.
void ArrangeEnd(const app::Options& o, std::optional<std::vector<app::ScriptCommand>> script) {
    if (script) {
        std::string shot = o.screenshot;
        app::StartScript(std::move(*script), app::ScriptHooks{Capture, RecordField, Resize},
                         [shot](int failures) {
                             int code = failures ? 1 : 0;
                             if (failures)
                                 engine::LogError("script", engine::Str(failures, " check(s) failed"));
                             if (shot.empty())
                                 engine::Loop::RequestQuit(code);
                             else
                                 CaptureAndQuit(shot, code);
                         });
        return;
    }
    if (o.screenshot.empty() && !(g_windowed && o.frames)) return;
    long at = o.frames ? *o.frames : kDefaultScreenshotFrame;
    std::string shot = o.screenshot;
    auto count = std::make_shared<long>(0);
    engine::Loop::AddFrameHook([count, at, shot] {
        if (++*count != at) return;
        if (shot.empty())
            engine::Loop::RequestQuit(0);
        else
            CaptureAndQuit(shot, 0);
    });
}
} // namespace

int main(int argc, char** argv) {
    // A closed pipe on our output (`kestrelmoor 2>&1 | head -1`) must not kill the game before it
    // saves: writes to it fail instead, and a log line that cannot be written is dropped.
    std::signal(SIGPIPE, SIG_IGN);
    std::string error;
    std::error_code ec;
    auto opts = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!opts) {
        std::fprintf(stderr, "kestrelmoor: %s\n%s", error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (opts->help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    const auto candidates = app::AssetCandidates(std::filesystem::read_symlink("/proc/self/exe", ec));
    const auto assets = app::FindAssets(candidates);
    if (!assets) {
        std::fprintf(stderr,
                     "kestrelmoor: no game assets found (a folder with scenes/ and tables/); looked in:\n");
        for (const auto& c : candidates)
            std::fprintf(stderr, "  %s\n", c.string().c_str());
        std::fprintf(stderr, "set KM_ASSETS to the assets folder, or install the game (cmake --install)\n");
        return 1;
    }
    engine::SetAssetsDir(*assets);
    if (!opts->dataDir.empty()) engine::SetDataDir(opts->dataDir);
    // One game per data folder, locked until the process ends. The lock comes before the folder's
    // check so that a second copy touches nothing; the check gives the one line for an unusable folder.
    std::string lockError;
    const auto lock = engine::LockDataFolder(engine::DataDirPath(), lockError);
    if (lock == engine::DataLock::Busy) {
        std::fprintf(stderr, "kestrelmoor: another Kestrelmoor is using %s\n", engine::DataDirPath().c_str());
        return 1;
    }
    if (!engine::PrepareDataDir(error)) {
        std::fprintf(stderr, "kestrelmoor: %s\n", error.c_str());
        return 1;
    }
    if (lock == engine::DataLock::Failed) engine::LogWarn("app", lockError);
    engine::Random::InitState(opts->seed ? *opts->seed : uint32_t(std::time(nullptr)));
    if (const char* stats = std::getenv("KM_FRAME_STATS"); stats && std::string_view(stats) == "1")
        engine::FrameStats::Enable(true);
    engine::LogInfo("app", engine::Str("data folder ", engine::DataDir().string()));

    std::optional<std::vector<app::ScriptCommand>> script;
    if (!opts->script.empty()) {
        script = ReadScript(opts->script);
        if (!script) return 2;
    }
    if (!opts->events.empty()) MatchEvents::WriteTo(opts->events);
    g_windowed = !opts->headless;
    if (g_windowed && !opts->windowGiven) UseKeptWindowSize(*opts);
    engine::Screen::SetSize(opts->windowWidth, opts->windowHeight);
#ifdef KM_HAVE_SDL
    // A headless run draws only when a picture is asked for: by --screenshot or by the script.
    const bool scriptShoots = script && std::any_of(script->begin(), script->end(), [](const auto& c) {
                                  return c.verb == "screenshot";
                              });
    if (opts->headless && (!opts->screenshot.empty() || scriptShoots)) {
        g_surface = std::make_unique<engine::sdl::SurfaceRenderer>(opts->windowWidth, opts->windowHeight);
        g_surface->drawEveryFrame = false;
        if (!g_surface->ok()) {
            std::fprintf(stderr, "kestrelmoor: cannot make the %dx%d picture for --screenshot: %s\n",
                         opts->windowWidth, opts->windowHeight, g_surface->error().c_str());
            return 1;
        }
        engine::View::SetBackend(g_surface.get());
    }
#endif

    // The first scene is its scene file ("Boot" runs the game's start-up).
    engine::LogInfo("app", engine::Str("assets ", assets->string()));
    if (!engine::Assets::Exists(engine::SceneFileKey(opts->scene))) {
        std::fprintf(stderr, "kestrelmoor: no scene file for \"%s\" in %s\n", opts->scene.c_str(),
                     engine::Assets::Root().string().c_str());
        return 1;
    }
    // The boot's start-up loads the player's record; a session started straight in another scene plays
    // on that record too, or its first save would write a fresh one over the player's.
    if (opts->scene != "Boot") {
        DataManager::Instance().Init();
        // And in the language the player chose, as the boot would have set it.
        engine::Localization::SetCurrentLanguage(Tools::GetLanguage());
    }
    if (!engine::SceneManager::LoadScene(opts->scene)) return 1;
    ArrangeEnd(*opts, std::move(script));

    int code = 0;
    if (opts->headless) {
        code = RunHeadless(*opts);
    } else {
#ifdef KM_HAVE_SDL
        code = engine::sdl::RunWindowed({opts->windowWidth, opts->windowHeight, true, KeepWindowSize});
#else
        std::fprintf(stderr, "kestrelmoor: built without a window backend; use --headless\n");
        code = 2;
#endif
    }
    if (engine::FrameStats::Enabled()) engine::LogInfo("frames", engine::FrameStats::Summary());
    // Every object the game made ends here, the stand-in host's test ad (kept across scenes) and the
    // host itself among them, while the engine and the libraries' statics still stand.
    engine::Application::Shutdown();
#ifdef KM_HAVE_SDL
    engine::View::SetBackend(nullptr);
    g_surface.reset();
#endif
    return code;
}

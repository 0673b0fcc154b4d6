// The frame loop, frame time and the app notifications.
#include "engine/core/Loop.h"

#include "engine/core/FrameStats.h"
#include "engine/core/Reset.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace engine {
namespace detail {
// Drives a frame from one real delta: Step updates the clocks, runs the hooks and has the World
// and the task scheduler do their phases in a fixed order. Time's getters read the clock state
// that Step writes, and the hooks, quit flag and app state sit in a second shared object. Quit
// requests only set a flag, which StepFrames and StepSeconds check between frames. The Application
// calls pass pause, focus and quit to the components, and Shutdown tears the world down before the
// exit hooks run.
void RunTaskScheduler(RoutineWait::Kind phase);
void ClearTaskScheduler();
} // namespace detail

namespace {
// Scaled time never lets one frame run more fixed steps than this much scaled time (catch-up clamp).
constexpr double kMaxStepPerFrame = 0.3333;

struct TimeState {
    double delta = 0, unscaledDelta = 0, scale = 1;
    // fixedAccumulator holds scaled time not yet spent on fixed steps; what is left under one step
    // carries over to the next frame.
    double time = 0, unscaledTime = 0, fixedAccumulator = 0;
    int64_t frame = 0;
    bool inFixed = false;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double realOffset = 0; // headless runs advance "real" time by their fixed frame length
    bool simulatedReal = true;
};
TimeState g_time;

struct Hook {
    Loop::HookId id;
    std::function<void()> fn;
};
struct LoopState {
    std::vector<Hook> frame, fixed, draw;
    // One counter serves all three hook lists, so an id names one hook among them and RemoveHook
    // needs no list argument. Ids start at 1.
    Loop::HookId next = 0;
    bool quit = false;
    int exitCode = 0;
    bool focused = true, paused = false;
    int targetFps = -1;
    bool quitNotified = false;
    std::vector<std::function<void()>> flush;
    std::vector<std::function<void()>> exit;
};
// A function-local static is built on first use, so hooks can be added during static
// initialisation of other sources.
LoopState& L() {
    static LoopState s;
    return s;
}

void RunHooks(const std::vector<Hook>& hooks, const char* what) {
    // Iterating over a copy lets a hook add or remove hooks safely; such changes take effect the
    // next time the list runs.
    auto copy = hooks;
    for (auto& h : copy)
        World::Guard(nullptr, what, h.fn);
}

const bool g_reset = RegisterReset([] {
    detail::ClearTaskScheduler();
    // Starts all clocks again from zero and returns real time to the simulated mode. The hook
    // lists and id counter below are left alone, so registered hooks and their ids outlive a
    // reset.
    g_time = TimeState{};
    auto& l = L();
    l.quit = false;
    l.exitCode = 0;
    l.focused = true;
    l.paused = false;
    l.targetFps = -1;
    l.quitNotified = false;
});
} // namespace

// --- Time ---------------------------------------------------------------------------------------

float Time::deltaTime() {
    // Code shared by Update and FixedUpdate can use this one getter: during a fixed step it gives
    // the step length, otherwise the scaled frame length.
    return float(g_time.inFixed ? fixedDeltaTime() : g_time.delta);
}
float Time::unscaledDeltaTime() {
    return float(g_time.unscaledDelta);
}
float Time::timeScale() {
    return float(g_time.scale);
}
void Time::SetTimeScale(float scale) {
    g_time.scale = std::max(0.f, scale);
}
double Time::time() {
    return g_time.time;
}
double Time::unscaledTime() {
    return g_time.unscaledTime;
}
double Time::realtimeSinceStartup() {
    if (g_time.simulatedReal) return g_time.realOffset;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_time.start).count();
}
int64_t Time::frameCount() {
    return g_time.frame;
}
bool Time::inFixedTimeStep() {
    return g_time.inFixed;
}

// --- Loop ---------------------------------------------------------------------------------------

void Loop::Step(double realDelta) {
    World& w = World::Get();
    const bool timed = FrameStats::Enabled();
    const auto stepStart = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    realDelta = std::max(0.0, realDelta);
    g_time.frame += 1;
    g_time.unscaledDelta = realDelta;
    g_time.unscaledTime += realDelta;
    g_time.realOffset += realDelta;
    // The scale is read once, before any hook runs, so changing it during a frame affects the next
    // frame's delta.
    g_time.delta = realDelta * g_time.scale;

    RunHooks(L().frame, "frame hook");
    SceneManager::Tick();

    // Fixed steps: scaled time is consumed in 0.02 s slices; time advances with each slice so that
    // FixedUpdate sees the time of its own step.
    double startTime = g_time.time;
    // Only the fixed-step backlog is clamped. After a 2 s hitch at scale 1, time still advances by
    // 2 s, but at most 0.3333 s is added here, about 16 steps of 0.02 s.
    g_time.fixedAccumulator += std::min(g_time.delta, kMaxStepPerFrame);
    const double step = Time::fixedDeltaTime();
    double consumed = 0;
    // The small tolerance lets a step run when rounding leaves the accumulator a hair under a full
    // step. A 0.05 s frame from empty runs two steps and keeps 0.01 s.
    while (g_time.fixedAccumulator + 1e-9 >= step) {
        g_time.fixedAccumulator -= step;
        consumed += step;
        // Carried-over time can make the steps add up to more than this frame's delta. With 0.01 s
        // carried and a 0.01 s frame, one 0.02 s step runs, yet time stops at start + 0.01, so it
        // never goes backwards at the end of the loop.
        g_time.time = startTime + std::min(consumed, g_time.delta);
        w.RunPendingStarts();
        g_time.inFixed = true;
        w.RunFixedUpdate();
        RunHooks(L().fixed, "fixed-step hook");
        // Cleared before the routines and tasks, which therefore see the frame's delta even when
        // resumed in the fixed phase.
        g_time.inFixed = false;
        w.RunRoutines(RoutineWait::FixedUpdate);
        detail::RunTaskScheduler(RoutineWait::FixedUpdate);
    }
    // Sets the frame's final time whether or not a fixed step ran, including any part the clamp
    // kept out of the steps.
    g_time.time = startTime + g_time.delta;

    w.RunPendingStarts();
    w.RunUpdate();
    w.RunRoutines(RoutineWait::NextFrame);
    w.RunInvokes();
    detail::RunTaskScheduler(RoutineWait::NextFrame);
    w.RunLateUpdate();
    w.RunRoutines(RoutineWait::EndOfFrame);
    detail::RunTaskScheduler(RoutineWait::EndOfFrame);
    w.RunDestroys();
    // Measured before the draw hooks, so the Update phase leaves their time out.
    if (timed)
        FrameStats::Add(FrameStats::Phase::Update,
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stepStart).count());
    RunHooks(L().draw, "draw hook");
    w.FreeGraveyard();
    if (timed) FrameStats::EndFrame();
}

void Loop::StepFrames(int frames, double realDelta) {
    // Quit is checked between frames; the frame that requests it still runs to its end.
    for (int i = 0; i < frames && !L().quit; ++i)
        Step(realDelta);
}

void Loop::StepSeconds(double seconds, int maxFrames) {
    // The tolerance avoids an extra frame when the summed 1/60 s steps fall just short. The target
    // is in scaled time: at scale 0.5 one second takes about 120 frames, and at scale 0 only
    // maxFrames or a quit ends the loop.
    double end = Time::time() + seconds - 1e-9;
    for (int i = 0; i < maxFrames && Time::time() < end && !L().quit; ++i)
        Step(1.0 / 60.0);
}

Loop::HookId Loop::AddFrameHook(std::function<void()> fn) {
    L().frame.push_back({++L().next, std::move(fn)});
    return L().next;
}
Loop::HookId Loop::AddFixedStepHook(std::function<void()> fn) {
    L().fixed.push_back({++L().next, std::move(fn)});
    return L().next;
}
Loop::HookId Loop::AddDrawHook(std::function<void()> fn) {
    L().draw.push_back({++L().next, std::move(fn)});
    return L().next;
}
void Loop::RemoveHook(HookId id) {
    for (auto* v : {&L().frame, &L().fixed, &L().draw})
        std::erase_if(*v, [id](const Hook& h) { return h.id == id; });
}

void Loop::RequestQuit(int exitCode) {
    L().quit = true;
    L().exitCode = exitCode;
}
bool Loop::QuitRequested() {
    return L().quit;
}
int Loop::ExitCode() {
    return L().exitCode;
}

// --- Application --------------------------------------------------------------------------------

namespace {
void RunFlushHooks() {
    for (auto& fn : L().flush)
        World::Guard(nullptr, "flush hook", fn);
}
} // namespace

void Application::NotifyPause(bool paused) {
    L().paused = paused;
    World::Get().ForEachActive(
        [&](Component* c) { World::Guard(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); }); });
    // Runs after the components have been told, and only on pausing, not on resuming.
    if (paused) RunFlushHooks();
}

void Application::NotifyFocus(bool focused) {
    L().focused = focused;
    World::Get().ForEachActive([&](Component* c) {
        World::Guard(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
    });
}

void Application::NotifyQuit() {
    // Components hear of the quit once, but the flush hooks below run on every call.
    if (!L().quitNotified) {
        L().quitNotified = true;
        World::Get().ForEachActive(
            [&](Component* c) { World::Guard(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); }); });
    }
    RunFlushHooks();
    // Keeps an exit code set earlier: Quit(3) requests 3 first, so this does not replace it with
    // 0.
    if (!L().quit) Loop::RequestQuit(0);
}

void Application::AddFlushHook(std::function<void()> fn) {
    L().flush.push_back(std::move(fn));
}

void Application::Shutdown() {
    World& w = World::Get();
    // Loaded scenes last to first, then the kept one; the world's bookkeeping goes after them.
    for (auto it = w.scenes.rbegin(); it != w.scenes.rend(); ++it)
        w.DestroySceneObjects(it->get());
    w.DestroySceneObjects(w.kept.get());
    w.Clear();
    // Moving the list out means a second Shutdown does not repeat these hooks. One added by a
    // running exit hook lands in the emptied list and is not run in this pass.
    auto hooks = std::move(L().exit);
    L().exit.clear();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it)
        World::Guard(nullptr, "exit hook", *it);
}

void Application::AddExitHook(std::function<void()> fn) {
    L().exit.push_back(std::move(fn));
}

void Application::Quit(int exitCode) {
    Loop::RequestQuit(exitCode);
    NotifyQuit();
}

bool Application::isFocused() {
    return L().focused;
}
bool Application::isPaused() {
    return L().paused;
}
int Application::targetFrameRate() {
    return L().targetFps;
}
void Application::SetTargetFrameRate(int fps) {
    L().targetFps = fps;
}

/// Windowed runs measure real time with the clock; headless runs use the frames' fixed length.
void UseWallClockForRealTime(bool on) {
    // Step keeps adding to realOffset in both modes, so switching back to simulated time reads the
    // sum of frame lengths.
    g_time.simulatedReal = !on;
    // Backdates the start by the simulated time so far, so real time continues without a jump:
    // with 2.5 s accumulated, the first clock reading is about 2.5.
    g_time.start =
        std::chrono::steady_clock::now() - std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(g_time.realOffset));
}

} // namespace engine

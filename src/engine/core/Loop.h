// The frame loop. Each frame: frame hooks (input, network polls), pending scene loads, fixed steps
// (FixedUpdate, then the fixed-step hooks such as physics), Update, routines and invokes, task
// resumptions, LateUpdate, end-of-frame waits, deferred destroys, then the draw hooks.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Loop {
public:
    /// Runs one frame that took `realDeltaSeconds` of real time.
    static void Step(double realDeltaSeconds);
    /// Runs `frames` frames of 1/60 s each (headless runs and tests).
    static void StepFrames(int frames, double realDeltaSeconds = 1.0 / 60.0);
    /// Steps 1/60 s frames until `seconds` of scaled time have passed or `maxFrames` ran.
    static void StepSeconds(double seconds, int maxFrames = 1000000);

    using HookId = uint64_t;
    /// Called at the start of every frame.
    static HookId AddFrameHook(std::function<void()> fn);
    /// Called after every fixed step's FixedUpdate pass.
    static HookId AddFixedStepHook(std::function<void()> fn);
    /// Called at the end of every frame, after deferred destroys (drawing).
    static HookId AddDrawHook(std::function<void()> fn);
    static void RemoveHook(HookId id);

    static void RequestQuit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();
};

/// Real time: the wall clock (windowed runs) or the sum of frame lengths (headless runs, the default).
void UseWallClockForRealTime(bool on);

/// Shorthand for Loop::AddFrameHook.
inline Loop::HookId AddFrameHook(std::function<void()> fn) {
    return Loop::AddFrameHook(std::move(fn));
}

/// The app's pause, focus and quit notifications, delivered to every active, enabled component in
/// the order they were enabled (kept components included).
class Application {
public:
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    /// Delivers OnApplicationQuit once and asks the loop to stop.
    static void NotifyQuit();
    /// Adds `fn` to run after every pause (paused = true) and quit notification has reached the
    /// components, so that what they saved is on the disk before the system may stop the process.
    static void AddFlushHook(std::function<void()> fn);
    /// Ends the game before the process does: destroys the objects of every scene and the kept ones
    /// (OnDisable, OnDestroy), then runs the exit hooks, last added first. The game's main calls it
    /// once, after the loop has ended, so that nothing of a scene is left for static destruction.
    static void Shutdown();
    /// Adds `fn` to run at Shutdown(): state kept across scenes outside the world (the host bridge).
    static void AddExitHook(std::function<void()> fn);
    static void Quit(int exitCode = 0);
    static bool isFocused();
    static bool isPaused();
    /// The frame rate the game asked for (the windowed loop caps at it); -1 for the default.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

} // namespace engine

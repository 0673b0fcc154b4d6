// The screen the game draws on: its size in pixels (set by the backend; headless runs keep the
// portrait phone shape 540 x 960) and the keep-awake flag the boot screen sets.
#pragma once

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    /// Called by the backend when the window (or the headless surface) changes size; sizes below 1
    /// are taken as 1.
    static void SetSize(int width, int height);
    static float dpi() { return 160.f; }
    /// Asked by the boot screen; the desktop has nothing to keep awake, so it is only remembered.
    static int sleepTimeout();
    static void SetSleepTimeout(int value);
    /// Bumped on every size change, so canvases and cameras can tell when to lay out again.
    static unsigned version();
};

} // namespace engine

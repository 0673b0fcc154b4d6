// The screen the game draws on: its size in pixels (set by the backend; headless runs keep the
// portrait phone shape 540 x 960) and the keep-awake flag the boot screen sets.
#pragma once

#include "engine/core/Math.h"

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

    /// The part of the screen, in pixels from the lower left, that screen-space canvases lay out in.
    /// The screens are made for phones held upright, 9:16 up to 9:19.5: a screen of such a shape is
    /// used whole; a wider one (a desktop window) gives its centred 9:16 column, a narrower one its
    /// centred 9:19.5 band. What lies beside it is the world's, or a backdrop's. Canvases scale for the
    /// widest 9:16 box inside it, so a taller area gives a canvas as wide as at 9:16 and taller.
    static Rect UprightArea();
    static constexpr float kWidestUpright = 9.f / 16.f, kTallestUpright = 9.f / 19.5f;
};

} // namespace engine

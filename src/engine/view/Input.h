// Input state for one frame: the mouse (its left button doubles as touch 0), injected touches,
// the keyboard and the named axes. Backends and tests queue events; the frame loop applies them at
// the start of each frame, so every press is seen for at least one frame: an event that would undo
// a change already made this frame (a release after a press of the same key) waits for the next.
// Screen positions are pixels from the lower-left corner.
#pragma once

#include "engine/core/Math.h"
#include "engine/view/KeyCode.h"

#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition; // movement this frame
    TouchPhase phase = TouchPhase::Began;
};

enum class TouchAction { Down, Move, Up };

class Input {
public:
    // --- reading (game code) ---
    /// Fingers on the screen this frame, those that lifted this frame included.
    static int touchCount();
    /// The touch at `index` (ordered by finger id; the mouse is finger 0); a default touch when out of range.
    static Touch GetTouch(int index);
    static Vec3 mousePosition();
    /// Pointer movement this frame, in pixels.
    static Vec2 mouseDelta();
    static bool mousePresent();
    /// Wheel movement this frame, in notches (y up is away from the player).
    static Vec2 mouseScrollDelta();
    /// 0 left, 1 right, 2 middle.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    /// "Horizontal" and "Vertical" from the arrow keys and WASD (-1, 0 or 1); "Mouse X" and "Mouse Y"
    /// are the pointer movement this frame times 0.1. Unknown names log once and give 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }

    // --- feeding (backends, tests, scripts) ---
    static void QueueKey(KeyCode key, bool down);
    static void QueueMouseMove(Vec2 screen);
    static void QueueMouseButton(int button, bool down, Vec2 screen);
    static void QueueScroll(Vec2 notches);
    /// Fingers other than the mouse; use ids from 1 up.
    static void QueueTouch(int fingerId, TouchAction action, Vec2 screen);
    /// A press and release of the left button at `screen` (seen on two frames).
    static void QueueTap(Vec2 screen);
    static size_t pendingEvents();

    /// Applies queued events; the loop's frame hook calls it once per frame.
    static void BeginFrame();
};

} // namespace engine

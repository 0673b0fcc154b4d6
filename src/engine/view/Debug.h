// Debug lines: drawn over the world for a while when debug drawing is on (KM_DEBUG_LINES=1, or
// Debug::SetShowLines), never in a normal run. Path finding and other tools draw their crosses and
// routes through these.
#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class DrawContext;

class Debug {
public:
    struct Line {
        Vec3 from, to;
        Color color;
        double until; // scaled time; the line is drawn through the frame that reaches it
        bool depthTest;
    };

    /// A line from `from` to `to` for `duration` seconds of scaled time (0: this frame only).
    static void DrawLine(Vec3 from, Vec3 to, Color color = Color::White(), float duration = 0,
                         bool depthTest = true);
    /// A line from `start` along `direction` (its full length).
    static void DrawRay(Vec3 start, Vec3 direction, Color color = Color::White(), float duration = 0,
                        bool depthTest = true);

    static bool showLines();
    static void SetShowLines(bool on);
    /// The lines still to be drawn (expired ones are dropped first).
    static const std::vector<Line>& Lines();
    /// Appends the lines to a frame's drawing; the view calls it after the world renderers.
    static void DrawLines(DrawContext& ctx);
};

} // namespace engine

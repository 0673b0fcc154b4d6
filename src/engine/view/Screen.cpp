// Screen size shared by cameras, canvases and the backend.
#include "engine/view/Screen.h"

#include "engine/core/Reset.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
struct ScreenState {
    int width = 540, height = 960;
    int sleepTimeout = -2;
    unsigned version = 1;
};
ScreenState g_screen;
const bool g_reset = RegisterReset([] { g_screen = ScreenState{}; });
} // namespace

int Screen::width() {
    return g_screen.width;
}
int Screen::height() {
    return g_screen.height;
}
void Screen::SetSize(int width, int height) {
    // Clamped before the comparison, so a size of 0 on a 1 x 1 screen is no change. It also keeps
    // later ratios away from zero.
    width = std::max(1, width);
    height = std::max(1, height);
    // An unchanged size leaves the version alone and so causes no new layout.
    if (width == g_screen.width && height == g_screen.height) return;
    g_screen.width = width;
    g_screen.height = height;
    ++g_screen.version;
}
int Screen::sleepTimeout() {
    return g_screen.sleepTimeout;
}
void Screen::SetSleepTimeout(int value) {
    g_screen.sleepTimeout = value;
}
unsigned Screen::version() {
    return g_screen.version;
}

Rect Screen::UprightArea() {
    const float w = float(g_screen.width), h = float(g_screen.height);
    if (w > h * kWidestUpright) {
        // A 1920 x 1080 screen gives 607.5, rounded to 608, with its left edge at 656. Rounding
        // and flooring keep the area on whole pixels.
        const float aw = std::round(h * kWidestUpright);
        return {std::floor((w - aw) / 2), 0, aw, h};
    }
    if (w < h * kTallestUpright) {
        // A 400 x 1000 screen gives a band 867 high, starting at 66.
        const float ah = std::round(w / kTallestUpright);
        return {0, std::floor((h - ah) / 2), w, ah};
    }
    return {0, 0, w, h};
}

} // namespace engine

// The windowed run on SDL2: a resizable window (portrait phone shape by default), the frame loop
// paced by vsync or capped at 60 frames a second (or the game's target frame rate), input events
// fed to the view layer's queue, and the window's close, focus and minimise turned into the app's
// quit, focus and pause notifications.
#pragma once

#include <filesystem>
#include <functional>

namespace engine::sdl {

struct WindowOptions {
    int width = 540, height = 960;
    bool vsync = true;
};

/// Opens the window and runs frames until the game asks to quit; returns the loop's exit code
/// (1 when no window can be opened).
int RunWindowed(const WindowOptions& options);

/// Saves the next frame the window draws as PNG; `after(written)` runs right after. Only while
/// RunWindowed runs; otherwise `after(false)`.
void RequestScreenshot(std::filesystem::path path, std::function<void(bool)> after = {});

} // namespace engine::sdl

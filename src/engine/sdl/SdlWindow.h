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
    /// Told the window's new size (in window units) whenever the player or the game resizes it.
    std::function<void(int width, int height)> resized;
};

/// Opens the window and runs frames until the game asks to quit; returns the loop's exit code
/// (1 when no window can be opened). A window larger than the display's usable area opens shrunk
/// to fit it, keeping its shape.
int RunWindowed(const WindowOptions& options);

/// Asks the open window for a new size (nothing when none is open); the game lays out again when the
/// window reports the change.
void RequestWindowSize(int width, int height);

/// The size that fits the usable area: the asked one, or shrunk keeping its shape (at least 1 x 1).
struct WindowSize {
    int width, height;
};
WindowSize FitWindow(int width, int height, int usableWidth, int usableHeight);

/// Saves the next frame the window draws as PNG; `after(written)` runs right after. Only while
/// RunWindowed runs; otherwise `after(false)`.
void RequestScreenshot(std::filesystem::path path, std::function<void(bool)> after = {});

} // namespace engine::sdl

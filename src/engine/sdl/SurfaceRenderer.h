// Software rendering into an in-memory RGBA surface, with no window or video driver: headless
// screenshots and the golden image tests. Pixels are identical to SDL's software window renderer.
#pragma once

#include "engine/sdl/SdlDraw.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine::sdl {

class SurfaceRenderer : public RenderBackend {
public:
    /// A surface of the given size; installs SDL_ttf metrics for layout while it lives.
    SurfaceRenderer(int width, int height);
    ~SurfaceRenderer() override;
    SurfaceRenderer(const SurfaceRenderer&) = delete;
    SurfaceRenderer& operator=(const SurfaceRenderer&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    /// Why it is not ok ("" when it is).
    const std::string& error() const { return error_; }
    /// Draws the list (every frame when drawEveryFrame, else only while a capture is pending).
    void Present(const DrawList& list) override;
    bool drawEveryFrame = true;
    /// Saves the next presented frame as PNG at `path`; `after` runs with whether it was written.
    void CaptureNext(std::filesystem::path path, std::function<void(bool)> after = {});
    bool SavePng(const std::filesystem::path& path) const;
    SDL_Surface* surface() const { return surface_; }
    /// RGBA of one pixel (y from the top).
    uint32_t PixelAt(int x, int y) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    FontCache fonts_;
    TtfMetrics metrics_{fonts_};
    std::unique_ptr<DrawListRenderer> draw_;
    std::filesystem::path capture_;
    std::function<void(bool)> after_;
    std::string error_;
};

} // namespace engine::sdl

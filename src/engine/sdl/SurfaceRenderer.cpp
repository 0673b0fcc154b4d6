// Software surface renderer.
#include "engine/sdl/SurfaceRenderer.h"

#include "engine/core/Log.h"

#include <SDL2/SDL_image.h>

namespace engine::sdl {

// Stops at the first step that fails, leaving the later pointers null and the reason in error_.
// The other methods test those pointers, so a half-built object can still be called and destroyed;
// draw_ is made last, so Present need only test that one.
SurfaceRenderer::SurfaceRenderer(int width, int height) {
    if (!InitMediaLibraries()) {
        error_ = "the font library did not start";
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface_) {
        error_ = Str("cannot make a ", width, "x", height, " surface: ", SDL_GetError());
        LogError("sdl", error_);
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error_ = Str("cannot make a software renderer: ", SDL_GetError());
        LogError("sdl", error_);
        return;
    }
    draw_ = std::make_unique<DrawListRenderer>(renderer_, fonts_);
    Fonts::SetMetrics(&metrics_);
}

SurfaceRenderer::~SurfaceRenderer() {
    // Another renderer may have installed its own metrics since; those must stay.
    if (&Fonts::Metrics() == &metrics_) Fonts::SetMetrics(nullptr);
    // draw_ was built on renderer_ and fonts_, so it goes before both; the surface is the
    // renderer's target, so it goes last.
    draw_.reset();
    fonts_.Clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SurfaceRenderer::Present(const DrawList& list) {
    if (!draw_ || (!drawEveryFrame && capture_.empty())) return;
    draw_->Draw(list);
    // SDL may batch draw commands, so the surface holds the whole frame only after this flush.
    SDL_RenderFlush(renderer_);
    if (capture_.empty()) return;
    bool saved = SavePng(capture_);
    capture_.clear();
    // The request is cleared and the callback moved out first, so the callback may itself call
    // CaptureNext.
    if (auto after = std::move(after_)) after(saved);
}

void SurfaceRenderer::CaptureNext(std::filesystem::path path, std::function<void(bool)> after) {
    capture_ = std::move(path);
    after_ = std::move(after);
}

bool SurfaceRenderer::SavePng(const std::filesystem::path& path) const {
    if (!surface_) return false;
    if (IMG_SavePNG(surface_, path.string().c_str()) != 0) {
        LogError("sdl", Str("cannot write ", path.string(), ": ", IMG_GetError()));
        return false;
    }
    LogInfo("sdl", Str("screenshot written to ", path.string()));
    return true;
}

uint32_t SurfaceRenderer::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    // Rows are pitch bytes apart, which can be more than width * 4.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint8_t* p = row + x * 4;
    // Red ends up in the top byte: bytes FF 00 00 80 give 0xFF000080.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

} // namespace engine::sdl

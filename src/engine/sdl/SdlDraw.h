// Rasterises the view layer's DrawList with an SDL renderer (a window's or a software surface's):
// images loaded by path (PNG, or SVG at its size) with a grey copy for the grey material, text runs
// rendered with SDL_ttf and cached, and clip rectangles. Also the glyph metrics that make headless
// layout match what is drawn. Main thread only.
#pragma once

#include "engine/view/DrawList.h"
#include "engine/view/Fonts.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace engine::sdl {

/// Initialises SDL_ttf and SDL_image once per process (no video needed); false (logged) on failure.
bool InitMediaLibraries();

/// SDL_RenderGeometry that keeps within what SDL's software rasteriser can compute: on a software
/// renderer, triangles too large for its integer arithmetic (a big picture over the screen, vertices
/// far outside the target) are clipped to the target and split; other renderers draw them as given.
void RenderSafeGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                        const int* indices, int indexCount);

/// Open fonts by face and pixel size, shared by drawing and measuring.
class FontCache {
public:
    ~FontCache();
    /// The font, or nullptr (logged once) when the file cannot be opened.
    TTF_Font* Get(FontFace face, int pixelSize);
    /// The width of `utf8` in pixels at that size (0 without a font), remembered: drawing measures
    /// every shown run each frame to pick its pixel size.
    float Width(FontFace face, int pixelSize, std::string_view utf8);
    void Clear();

private:
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::map<std::tuple<int, int, std::string>, float> widths_;
};

/// Measures with SDL_ttf; install with Fonts::SetMetrics.
class TtfMetrics : public FontMetrics {
public:
    explicit TtfMetrics(FontCache& fonts) : fonts_(fonts) {}
    float TextWidth(FontFace face, int size, std::string_view utf8) override;
    float LineHeight(FontFace face, int size) override;

private:
    FontCache& fonts_;
};

class DrawListRenderer {
public:
    DrawListRenderer(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    /// Clears with the list's colour and draws every command; the caller presents or reads back.
    void Draw(const DrawList& list);

private:
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    SDL_Texture* ImageTexture(TextureId id, bool grey);
    const CachedText* TextTexture(const DrawCommand& c);
    void DrawMesh(const DrawCommand& c, int height);
    void DrawText(const DrawCommand& c, int height);
    void SetClip(const DrawCommand& c, int height);
    void Evict();

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    std::map<std::pair<std::string, bool>, SDL_Texture*> images_; // (path, grey); nullptr: failed
    std::map<std::tuple<int, int, std::string>, CachedText> texts_;
    uint64_t frame_ = 0;
};

} // namespace engine::sdl

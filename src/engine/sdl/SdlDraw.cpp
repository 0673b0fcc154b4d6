// Draw list rasterisation on SDL: meshes through SDL_RenderGeometry, text through SDL_ttf.
#include "engine/sdl/SdlDraw.h"

#include "engine/core/Log.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::sdl {

// Turns a DrawList into SDL geometry calls, keeping the fonts, text widths and textures it needs
// in caches. DrawListRenderer::Draw walks the commands in order, sets each one's clip, and sends
// meshes and text quads through RenderSafeGeometry, which cuts up triangles a software renderer
// could not compute. Measuring and drawing share one FontCache, so both see the same font at the
// same size. Failed fonts and images are remembered as null entries, which keeps a missing file
// from being opened again every frame. The font library has to be started here before a font can
// be opened.
bool InitMediaLibraries() {
    static int state = 0; // 0 not tried, 1 ready, -1 failed
    if (state != 0) return state > 0;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        LogError("sdl", Str("cannot start the font library: ", TTF_GetError()));
        state = -1;
        return false;
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        LogWarn("sdl", Str("PNG support missing: ", IMG_GetError()));
    state = 1;
    return true;
}

// --- fonts ---------------------------------------------------------------------------------------

FontCache::~FontCache() {
    Clear();
}

// Closes each open font and forgets the widths measured with them. Pointers handed out by Get are
// dangling afterwards.
void FontCache::Clear() {
    // Once SDL_ttf has been shut down its fonts may no longer be closed, so in that case the
    // handles are just dropped.
    if (TTF_WasInit())
        for (auto& [key, f] : fonts_)
            if (f) TTF_CloseFont(f);
    fonts_.clear();
    widths_.clear();
}

// The size is clamped before the key is made, so sizes 0 and 1 share one entry and 600 is served
// as 512. The cache keeps ownership of the font.
TTF_Font* FontCache::Get(FontFace face, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(int(face), pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string path = Fonts::Path(face).string();
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), pixelSize, Fonts::FaceIndex(face));
    // A font of the player's choice that does not open falls back to the packaged one.
    if (const std::string packaged = Fonts::PackagedPath(face).string(); !f && path != packaged) {
        LogOnce(LogLevel::Warn, "sdl",
                Str("cannot open font ", path, " (", TTF_GetError(), "); using ", packaged));
        path = packaged;
        f = TTF_OpenFontIndex(path.c_str(), pixelSize, Fonts::FaceIndex(face));
    }
    if (!f) LogOnce(LogLevel::Error, "sdl", Str("cannot open font ", path, ": ", TTF_GetError()));
    // A null result is stored too: later calls return it at once, and the file is not tried again
    // until Clear.
    fonts_[key] = f;
    return f;
}

float FontCache::Width(FontFace face, int pixelSize, std::string_view utf8) {
    if (utf8.empty()) return 0;
    // The same clamp as in Get, so that a width is filed under the size it was really measured at.
    pixelSize = std::clamp(pixelSize, 1, 512);
    // The key owns a copy of the text, which also gives SDL_ttf the terminating zero that a
    // string_view does not promise.
    std::tuple<int, int, std::string> key{int(face), pixelSize, std::string(utf8)};
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    TTF_Font* f = Get(face, pixelSize);
    int w = 0, h = 0;
    // A failed measurement returns 0 without being stored, so the next call tries again.
    if (!f || TTF_SizeUTF8(f, std::get<2>(key).c_str(), &w, &h) != 0) return 0;
    // Counters and clocks make new texts all the time: the memory starts again rather than grow.
    if (widths_.size() >= 20000) widths_.clear();
    widths_.emplace(std::move(key), float(w));
    return float(w);
}

float TtfMetrics::TextWidth(FontFace face, int size, std::string_view utf8) {
    return fonts_.Width(face, size, utf8);
}

// Without a font the height is estimated from the size, for example 24 for size 20, so layout
// still gets usable lines.
float TtfMetrics::LineHeight(FontFace face, int size) {
    TTF_Font* f = fonts_.Get(face, size);
    return f ? float(TTF_FontLineSkip(f)) : float(size) * 1.2f;
}

// --- textures ------------------------------------------------------------------------------------

namespace {
/// Replaces each pixel's colour by its luminance, keeping alpha.
void MakeGrey(SDL_Surface* s) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are found through the pitch, in bytes, because a surface may pad its rows beyond
        // the width.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            uint8_t r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            // The weights add up to 1, so the result stays within a byte: pure green gives 0.587 *
            // 255 = 149.7, rounded to 150.
            auto l = uint8_t(std::lround(0.299 * r + 0.587 * g + 0.114 * b));
            row[x] = SDL_MapRGBA(s->format, l, l, l, a);
        }
    }
    SDL_UnlockSurface(s);
}

// Returns a new ARGB8888 surface that the caller must free, or nullptr when the file cannot be
// read or converted.
SDL_Surface* LoadImage(const TextureInfo& info) {
    std::string path = info.path.string();
    SDL_Surface* raw = nullptr;
    if (info.svg) {
        // Twice the nominal size, so sprites drawn larger than their pixel size stay sharp.
        if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
            raw = IMG_LoadSizedSVG_RW(rw, info.width * 2, info.height * 2);
            // The SVG loader does not close the stream it reads from, so it is closed here whether
            // or not the load worked.
            SDL_RWclose(rw);
        }
    } else {
        raw = IMG_Load(path.c_str());
    }
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return s;
}

// SDL's software rasteriser works on half-pixel integer coordinates in 32 bits: it multiplies a
// corner's texel coordinate by eight times the triangle's area in pixels, and a screen-sized triangle
// of a large picture overflows that and reads far outside the texture. Far-off vertices overflow its
// edge functions the same way. Such triangles are clipped to the target and split until they fit.
constexpr double kRasterLimit = double(1 << 30);
// How far, in pixels, a vertex may lie outside the target before its triangle counts as risky
// whatever its area.
constexpr float kFarMargin = 4096;

// Interpolates position, colour and texture coordinate together, so a cut edge keeps its shading
// and picture. At t = 0.5, channel values 0 and 255 give 128.
SDL_Vertex Mix(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    auto mixByte = [&](uint8_t x, uint8_t y) { return uint8_t(std::lround(mix(float(x), float(y)))); };
    return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
            {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g), mixByte(a.color.b, b.color.b),
             mixByte(a.color.a, b.color.a)},
            {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// The absolute cross product of two edges, so winding does not matter and a degenerate triangle
// gives 0. Half of a 1920x1080 screen gives 2,073,600. The products are taken in double to keep
// them from overflowing.
double TwiceArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return std::abs(double(b.position.x - a.position.x) * double(c.position.y - a.position.y) -
                    double(b.position.y - a.position.y) * double(c.position.x - a.position.x));
}

/// The largest texel coordinate the triangle reaches (1 without a texture).
double TexelReach(const SDL_Vertex* v, int n, SDL_Point texSize) {
    // Starting at 1 keeps the product in the overflow test from vanishing when there is no
    // texture. Coordinates outside 0 to 1 count by their magnitude.
    double reach = 1;
    for (int i = 0; i < n; ++i)
        reach = std::max({reach, std::abs(double(v[i].tex_coord.x)) * texSize.x + 1,
                          std::abs(double(v[i].tex_coord.y)) * texSize.y + 1});
    return reach;
}

bool Far(const SDL_Vertex& v, SDL_Point target) {
    return v.position.x < -kFarMargin || v.position.y < -kFarMargin ||
           v.position.x > float(target.x) + kFarMargin || v.position.y > float(target.y) + kFarMargin;
}

bool Overflows(const SDL_Vertex* t, SDL_Point texSize, SDL_Point target) {
    if (Far(t[0], target) || Far(t[1], target) || Far(t[2], target)) return true;
    // Four times twice the area is the eightfold area described above. For half of a 1920x1080
    // screen that is 8,294,400, so a reach of 130 texels already crosses the limit of 2^30.
    return 4 * TwiceArea(t[0], t[1], t[2]) * TexelReach(t, 3, texSize) >= kRasterLimit;
}

/// Clips the convex polygon to the target rectangle, one edge at a time.
std::vector<SDL_Vertex> ClipToTarget(std::vector<SDL_Vertex> poly, SDL_Point target) {
    // Left, top, right and bottom in SDL's y-down coordinates; the edge's parity picks the axis
    // and its half picks minimum or maximum.
    const float limits[4] = {0, 0, float(target.x), float(target.y)};
    for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
        const bool isY = edge % 2 == 1, isMax = edge >= 2;
        auto inside = [&](const SDL_Vertex& v) {
            float c = isY ? v.position.y : v.position.x;
            return isMax ? c <= limits[edge] : c >= limits[edge];
        };
        std::vector<SDL_Vertex> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const SDL_Vertex& a = poly[i];
            const SDL_Vertex& b = poly[(i + 1) % poly.size()];
            if (inside(a)) out.push_back(a);
            // Exactly one end is inside, so the two coordinates differ and the division below is
            // never by zero. An edge from x = -50 to x = 150 is cut at x = 0 with t = 50 / 200 =
            // 0.25.
            if (inside(a) != inside(b)) {
                float ca = isY ? a.position.y : a.position.x, cb = isY ? b.position.y : b.position.x;
                out.push_back(Mix(a, b, (limits[edge] - ca) / (cb - ca)));
            }
        }
        // The next edge works on the result of this one. The corners stay in order around the
        // polygon, which the caller's triangle fan relies on.
        poly = std::move(out);
    }
    return poly;
}

/// Appends the triangle, halved across its longest edge until the rasteriser's arithmetic holds.
void AppendSplit(std::vector<SDL_Vertex>& out, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                 SDL_Point texSize, int depth = 0) {
    const SDL_Vertex t[3] = {a, b, c};
    // Clipping can leave triangles without area; they would draw nothing.
    if (TwiceArea(a, b, c) <= 0) return;
    // Each level halves the area, and interpolation never raises the texel reach. Half of a
    // 1920x1080 screen with a reach of 1025 is about 7.9 times the limit, so three halvings
    // suffice at most. The depth cap ends the recursion whatever the input.
    if (depth >= 24 || 4 * TwiceArea(a, b, c) * TexelReach(t, 3, texSize) < kRasterLimit) {
        out.insert(out.end(), t, t + 3);
        return;
    }
    auto len = [&](int i) {
        const SDL_FPoint &p = t[i].position, &q = t[(i + 1) % 3].position;
        return double(q.x - p.x) * (q.x - p.x) + double(q.y - p.y) * (q.y - p.y);
    };
    // Squared lengths are enough to find the longest edge. Halving that one keeps the pieces from
    // turning into ever thinner slivers.
    int e = 0;
    for (int i = 1; i < 3; ++i)
        if (len(i) > len(e)) e = i;
    const SDL_Vertex &p = t[e], &q = t[(e + 1) % 3], &r = t[(e + 2) % 3];
    SDL_Vertex m = Mix(p, q, 0.5f);
    // Both halves list their corners in the parent's winding order and share the new midpoint.
    AppendSplit(out, p, m, r, texSize, depth + 1);
    AppendSplit(out, m, q, r, texSize, depth + 1);
}
} // namespace

// Tests the triangles first and, when none is risky, passes the caller's arrays through untouched.
// Otherwise the whole list is rebuilt without indices, in the original order, so that overlapping
// triangles still blend the same way.
void RenderSafeGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                        const int* indices, int indexCount) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    SDL_Point texSize{0, 0}, target{0, 0};
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &texSize.x, &texSize.y);
    SDL_GetRendererOutputSize(renderer, &target.x, &target.y);
    // With indices the triangles are counted by index, otherwise by vertex; the accessor below
    // hides the difference from both loops.
    const int n = indices ? indexCount : count;
    auto at = [&](int i) -> const SDL_Vertex& { return vertices[indices ? indices[i] : i]; };
    bool risky = false;
    if (info.flags & SDL_RENDERER_SOFTWARE)
        for (int i = 0; i + 2 < n && !risky; i += 3) {
            const SDL_Vertex t[3] = {at(i), at(i + 1), at(i + 2)};
            risky = Overflows(t, texSize, target);
        }
    if (!risky) {
        SDL_RenderGeometry(renderer, texture, vertices, count, indices, indexCount);
        return;
    }
    std::vector<SDL_Vertex> out;
    for (int i = 0; i + 2 < n; i += 3) {
        const SDL_Vertex t[3] = {at(i), at(i + 1), at(i + 2)};
        if (!Overflows(t, texSize, target)) {
            out.insert(out.end(), t, t + 3);
            continue;
        }
        // A triangle wholly outside the target comes back empty and adds nothing. Otherwise the
        // convex polygon is cut into a fan from its first corner: five corners give three
        // triangles.
        std::vector<SDL_Vertex> poly = ClipToTarget({t[0], t[1], t[2]}, target);
        for (size_t k = 1; k + 1 < poly.size(); ++k)
            AppendSplit(out, poly[0], poly[k], poly[k + 1], texSize);
    }
    if (!out.empty()) SDL_RenderGeometry(renderer, texture, out.data(), int(out.size()), nullptr, 0);
}

namespace {
// The draw list has y pointing up and SDL has it pointing down: with a height of 1080, y = 1000
// becomes 80.
SDL_FPoint ToSdl(Vec2 p, int height) {
    return {p.x, float(height) - p.y};
}
SDL_Color ToSdl(Color32 c) {
    return {c.r, c.g, c.b, c.a};
}
} // namespace

// The textures belong to the SDL renderer, so this object must be destroyed before that renderer
// is. The fonts are only borrowed.
DrawListRenderer::~DrawListRenderer() {
    for (auto& [k, t] : images_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [k, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

// Textures are kept by path and greyness, so two ids with the same path share one. They stay until
// the renderer object is destroyed; Evict touches only texts.
SDL_Texture* DrawListRenderer::ImageTexture(TextureId id, bool grey) {
    const TextureInfo* info = Textures::Get(id);
    if (!info) return nullptr;
    auto key = std::make_pair(info->path.string(), grey);
    if (auto it = images_.find(key); it != images_.end()) return it->second;
    SDL_Texture* t = nullptr;
    if (SDL_Surface* s = LoadImage(*info)) {
        if (grey) MakeGrey(s);
        t = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    if (!t) LogOnce(LogLevel::Warn, "sprite", Str("cannot load image ", key.first, ": ", IMG_GetError()));
    // A failed load is stored as null, and DrawMesh shows its placeholder colour from then on.
    images_[key] = t;
    return t;
}

// Returns a pointer into the map, which stays valid while other texts are added. Entries are
// erased only by Evict, after a frame's commands are done.
const DrawListRenderer::CachedText* DrawListRenderer::TextTexture(const DrawCommand& c) {
    auto key = std::make_tuple(int(c.face), c.pixelSize, c.text);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    CachedText ct;
    ct.lastUsed = frame_;
    // Text is rendered in white and tinted by the vertex colour in DrawText, so one texture serves
    // each colour and the key needs none.
    if (TTF_Font* f = fonts_.Get(c.face, c.pixelSize))
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, c.text.c_str(), SDL_Color{255, 255, 255, 255})) {
            ct.texture = SDL_CreateTextureFromSurface(renderer_, s);
            ct.w = s->w;
            ct.h = s->h;
            SDL_FreeSurface(s);
            if (ct.texture) SDL_SetTextureBlendMode(ct.texture, SDL_BLENDMODE_BLEND);
        }
    // Stored even without a texture, so a failing text is not rendered again each frame; it is
    // tried anew only after Evict has dropped the entry.
    auto& slot = texts_[key] = ct;
    return slot.texture ? &slot : nullptr;
}

void DrawListRenderer::SetClip(const DrawCommand& c, int height) {
    if (!c.clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = *c.clip;
    // Rounds outwards so that partly covered pixels stay visible, and flips y, which makes the
    // rectangle's upper edge the smaller value. With a height of 600, y from 100.5 to 150.5
    // becomes rows 449 to 500.
    int x0 = int(std::floor(r.x)), x1 = int(std::ceil(r.xMax()));
    int y0 = int(std::floor(float(height) - r.yMax())), y1 = int(std::ceil(float(height) - r.y));
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void DrawListRenderer::DrawMesh(const DrawCommand& c, int height) {
    SDL_Texture* tex = c.texture ? ImageTexture(c.texture, c.grey) : nullptr;
    std::vector<SDL_Vertex> v;
    v.reserve(c.vertices.size());
    for (const DrawVertex& d : c.vertices) {
        Color32 col = d.color;
        if (c.texture && !tex) col = {255, 0, 255, uint8_t(160 * col.a / 255)}; // unreadable image
        // Texture v is flipped as well, since the list counts it from the bottom and SDL from the
        // top row.
        v.push_back({ToSdl(d.pos, height), ToSdl(col), {d.uv.x, 1 - d.uv.y}});
    }
    std::vector<int> idx(c.indices.begin(), c.indices.end());
    RenderSafeGeometry(renderer_, tex, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void DrawListRenderer::DrawText(const DrawCommand& c, int height) {
    if (c.text.empty() || c.pixelSize <= 0) return;
    const CachedText* t = TextTexture(c);
    if (!t) return;
    // The pixel vectors say how far one texture pixel reaches on screen, so scaled or rotated text
    // needs no special case: 40 pixels at (0.5, 0) span 20 to the right.
    Vec2 o = c.origin, r = c.pixelRight * float(t->w), d = c.pixelDown * float(t->h);
    SDL_Color col = ToSdl(c.color);
    // The origin is the text's top left corner, matching the texture's first row, so these
    // coordinates are not flipped as mesh ones are.
    SDL_Vertex v[4] = {{ToSdl(o, height), col, {0, 0}},
                       {ToSdl(o + r, height), col, {1, 0}},
                       {ToSdl(o + r + d, height), col, {1, 1}},
                       {ToSdl(o + d, height), col, {0, 1}}};
    int idx[6] = {0, 1, 2, 2, 3, 0};
    RenderSafeGeometry(renderer_, t->texture, v, 4, idx, 6);
}

void DrawListRenderer::Evict() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // No entry is stamped later than the current frame, so the unsigned difference cannot
        // wrap. With a sweep every 60 frames, an unused text goes 121 to 180 frames after its last
        // use.
        if (frame_ - it->second.lastUsed > 120) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void DrawListRenderer::Draw(const DrawList& list) {
    // Advanced before any command is drawn, so texts used in this frame carry its number.
    ++frame_;
    int h = list.height;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Meshes without a texture blend by the renderer's draw mode; textures carry a blend mode of
    // their own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Color32 bg = Color32::From(list.clearColor);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    for (const DrawCommand& c : list.commands) {
        SetClip(c, h);
        // Tested on the unrounded rectangle: a clip of zero width at x = 10.5 would be rounded out
        // to one visible pixel column.
        if (c.clip && (c.clip->width <= 0 || c.clip->height <= 0)) continue;
        if (c.kind == DrawCommand::Kind::Mesh)
            DrawMesh(c, h);
        else
            DrawText(c, h);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_ % 60 == 0) Evict();
}

} // namespace engine::sdl

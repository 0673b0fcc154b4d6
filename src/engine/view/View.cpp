// The draw pass, the drawing helpers shared by renderers and graphics, and the frame hooks that
// apply input, lay out the UI and dispatch pointer events.
#include "engine/view/View.h"

#include "engine/view/Debug.h"

#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Reset.h"
#include "engine/core/World.h"
#include "engine/view/Camera.h"
#include "engine/view/Input.h"
#include "engine/view/Renderer.h"
#include "engine/view/Screen.h"
#include "engine/view/SortingLayers.h"
#include "engine/view/TilemapRenderer.h"
#include "engine/view/ui/Canvas.h"
#include "engine/view/ui/CanvasDraw.h"
#include "engine/view/ui/ComponentKinds.h"
#include "engine/view/ui/EventSystem.h"
#include "engine/view/ui/LayoutDirty.h"
#include "engine/view/ui/LayoutRebuilder.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/world/i18n/Localization.h"
#include "engine/world/tilemap/Tilemap.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

namespace engine {
namespace {
RenderBackend* g_backend = nullptr;

const bool g_hooks = [] {
    Loop::AddFrameHook([] {
        Input::BeginFrame();
        View::PrepareUI();
        EventSystem::Process();
    });
    Loop::AddDrawHook([] {
        // The layout belongs to the draw list's time: it is what a frame lays out before drawing.
        const auto start = std::chrono::steady_clock::now();
        View::PrepareUI();
        if (g_backend)
            FrameStats::Add(FrameStats::Phase::DrawList,
                            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        View::Render();
    });
    return true;
}();

Color32 Placeholder(Color32 tint) {
    return {255, 0, 255, uint8_t(160 * tint.a / 255)};
}
} // namespace

Vec2 DrawContext::ToScreen(Vec3 world) const {
    return camera_ ? camera_->WorldToScreenPoint(world).xy() : world.xy();
}

void DrawContext::AddMesh(const Transform& t, const VertexHelper& vh, const Sprite& sprite, bool grey,
                          std::string_view source, Rect rect) {
    if (vh.currentVertCount() == 0) return;
    if (sprite.missing()) {
        AddPlaceholder(t, rect, sprite.key(), vh.vertices().front().color, source);
        return;
    }
    DrawCommand c;
    c.kind = DrawCommand::Kind::Mesh;
    c.clip = clip;
    c.texture = sprite.texture();
    c.grey = grey;
    c.source = source;
    c.vertices.reserve(vh.vertices().size());
    for (const UIVertex& v : vh.vertices())
        c.vertices.push_back({ToScreen(t.TransformPoint(v.position)), v.uv0, v.color});
    c.indices = vh.indices();
    list_.commands.push_back(std::move(c));
}

void DrawContext::AddWorldMesh(const VertexHelper& vh, TextureId texture, std::string_view source) {
    if (vh.currentVertCount() == 0) return;
    DrawCommand c;
    c.clip = clip;
    c.texture = texture;
    c.source = source;
    for (const UIVertex& v : vh.vertices())
        c.vertices.push_back({ToScreen(v.position), v.uv0, v.color});
    c.indices = vh.indices();
    list_.commands.push_back(std::move(c));
}

void DrawContext::AddPlaceholder(const Transform& t, Rect rect, const std::string& label, Color32 tint,
                                 std::string_view source) {
    DrawCommand box;
    box.clip = clip;
    box.source = source;
    Vec3 corners[4] = {{rect.x, rect.y, 0},
                       {rect.x, rect.yMax(), 0},
                       {rect.xMax(), rect.yMax(), 0},
                       {rect.xMax(), rect.y, 0}};
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec3 p : corners) {
        Vec2 s = ToScreen(t.TransformPoint(p));
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
        box.vertices.push_back({s, {0, 0}, Placeholder(tint)});
    }
    box.indices = {0, 1, 2, 2, 3, 0};
    list_.commands.push_back(std::move(box));

    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    Rect area{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    text.clip = area;
    if (clip) {
        float x0 = std::max(area.x, clip->x), y0 = std::max(area.y, clip->y);
        float x1 = std::min(area.xMax(), clip->xMax()), y1 = std::min(area.yMax(), clip->yMax());
        text.clip = Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    text.text = std::filesystem::path(label).filename().string();
    text.face = Fonts::FaceFor("", text.text);
    text.pixelSize = std::clamp(int(area.height / 5), 8, 18);
    text.color = {255, 255, 255, tint.a};
    text.origin = {lo.x + 3, hi.y - 3};
    text.source = source;
    list_.commands.push_back(std::move(text));
}

namespace {
/// A text run's whole pixel size, with its width and line height at that size.
struct Pixels {
    int size = 1;
    float width = 0, lineHeight = 0;
};

/// The largest whole pixel size at most `exactSize` at which `text` is at most `room` pixels wide.
Pixels FitRun(FontFace face, const std::string& text, float exactSize, float room) {
    FontMetrics& m = Fonts::Metrics();
    Pixels p;
    p.size = std::clamp(int(std::floor(exactSize + 0.01f)), 1, 512);
    p.width = m.TextWidth(face, p.size, text);
    // Hinting widens small sizes by a few per cent at most: a step or two down always fits. A pixel
    // over is rounding (the layout adds up its words one by one), not a spill.
    for (int step = 0; step < 4 && p.size > 1 && p.width > room + 1.f; ++step)
        p.width = m.TextWidth(face, --p.size, text);
    p.lineHeight = m.LineHeight(face, p.size);
    return p;
}
} // namespace

void DrawContext::AddText(const Transform& t, Rect rect, const TextLayoutResult& layout,
                          const TextSettings& settings, float alpha, std::string_view source,
                          float unitScale) {
    for (const TextLine& line : layout.lines)
        for (const TextRun& run : line.runs) {
            if (run.text.empty()) continue;
            // The run's top-left corner, and the screen vectors of one layout unit across and down.
            Vec3 p{rect.x + run.x * unitScale, rect.yMax() - line.top * unitScale, 0};
            Vec2 o = ToScreen(t.TransformPoint(p));
            Vec2 ex = ToScreen(t.TransformPoint(p + Vec3{unitScale, 0, 0})) - o;
            Vec2 ey = ToScreen(t.TransformPoint(p - Vec3{0, unitScale, 0})) - o;
            float pxPerUnit = ey.Length();
            if (pxPerUnit <= 0) continue;
            // The layout measured the run at its font size in canvas units. On screen it is rasterised
            // at a whole pixel size and drawn texel for texel: a bitmap stretched by a fraction loses
            // or doubles rows and columns, and hinted glyphs at a rounded-up size are wider and taller
            // than the layout's, so a line that fits at one scale would spill at another. The size is
            // the largest whole one at most the exact size whose run still fits the layout's width;
            // what room is left goes to the run's alignment and to centring it in its line.
            Pixels fit = FitRun(settings.face, run.text, float(settings.fontSize) * pxPerUnit,
                                run.width * pxPerUnit);
            Vec2 right = ex / pxPerUnit, down = ey / pxPerUnit; // one screen pixel along the text's axes
            float slackX = 0, slackY = 0;
            if (float exact = float(settings.fontSize) * pxPerUnit; float(fit.size) < exact - 0.01f) {
                slackX = std::max(0.f, run.width * pxPerUnit - fit.width) * AnchorX(settings.alignment);
                slackY = (line.height * pxPerUnit - fit.lineHeight) * 0.5f;
            }
            DrawCommand c;
            c.kind = DrawCommand::Kind::Text;
            c.clip = clip;
            c.face = settings.face;
            c.pixelSize = fit.size;
            c.text = run.text;
            c.color = Color32::From({run.color.r, run.color.g, run.color.b, run.color.a * alpha});
            c.origin = o + right * slackX + down * slackY;
            c.pixelRight = right;
            c.pixelDown = down;
            c.source = source;
            list_.commands.push_back(std::move(c));
        }
}

void View::SetBackend(RenderBackend* backend) {
    g_backend = backend;
}
RenderBackend* View::backend() {
    return g_backend;
}

void View::PrepareUI() {
    // Texts lay out again in the new language's face.
    static std::string language;
    if (Fonts::language() != language) {
        language = Fonts::language();
        ui::MarkLayoutDirty();
    }
    std::vector<Canvas*> canvases = Canvas::DrawnCanvases();
    for (Canvas* c : canvases)
        if (c->isRootCanvas()) {
            c->UpdateRootRect();
            if (RectTransform* rt = c->rectTransform()) rt->SyncTree();
        }
    if (!ui::TakeLayoutDirty()) return;
    for (Canvas* c : canvases)
        if (c->isRootCanvas())
            if (RectTransform* rt = c->rectTransform()) LayoutRebuilder::RebuildAll(rt);
}

DrawList View::BuildDrawList() {
    PrepareUI();
    DrawList list;
    list.width = Screen::width();
    list.height = Screen::height();
    Camera* cam = Camera::main();
    if (cam) list.clearColor = cam->backgroundColor;

    struct Item {
        int layer, order;
        size_t seq;
        Renderer* renderer;
        Canvas* canvas;
        const Tilemap* tilemap = nullptr;
    };
    std::vector<Item> world, screen;
    size_t seq = 0;
    for (GameObject* g : AllGameObjects(false)) {
        ++seq;
        bool ownTilemapRenderer = false;
        const Tilemap* map = nullptr;
        for (const auto& comp : g->components()) {
            Component* c = comp.get();
            uint32_t k = ui::KindsOf(c);
            if (!(k & (ui::kRenderer | ui::kTilemap | ui::kCanvas)) || !c->isActiveAndEnabled()) continue;
            if (k & ui::kTilemapRenderer) ownTilemapRenderer = true;
            if (k & ui::kRenderer) {
                auto* r = static_cast<Renderer*>(c);
                world.push_back(
                    {SortingLayers::Order(r->sortingLayerName), r->sortingOrder, seq, r, nullptr});
            }
            if (k & ui::kTilemap) map = static_cast<const Tilemap*>(c);
            if (k & ui::kCanvas) {
                auto* cv = static_cast<Canvas*>(c);
                if ((cv->isRootCanvas() || cv->overrideSorting) &&
                    cv->rootCanvas()->renderMode == RenderMode::WorldSpace)
                    world.push_back(
                        {SortingLayers::Order(cv->sortingLayerName), cv->sortingOrder, seq, nullptr, cv});
            }
        }
        if (map && map->visible && !ownTilemapRenderer)
            world.push_back({SortingLayers::Order("Default"), TilemapRenderer::kDefaultOrder, seq, nullptr,
                             nullptr, map});
    }
    size_t order = 0;
    for (Canvas* c : Canvas::DrawnCanvases())
        if (c->rootCanvas()->renderMode != RenderMode::WorldSpace)
            screen.push_back({c->isOverlay() ? 1 : 0, c->sortingOrder, ++order, nullptr, c});
    auto less = [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    };
    std::stable_sort(world.begin(), world.end(), less);
    std::stable_sort(screen.begin(), screen.end(), less);
    DrawContext ctx(list, cam);
    if (!cam && !world.empty()) LogOnce(LogLevel::Warn, "view", "no camera: the world is not drawn");
    if (cam)
        for (const Item& it : world) {
            if (it.renderer)
                World::Guard(it.renderer, "Draw", [&] { it.renderer->Draw(ctx); });
            else if (it.tilemap)
                TilemapRenderer::DrawTilemap(*it.tilemap, Color::White(), ctx);
            else
                ui::DrawCanvas(it.canvas, ctx);
        }
    if (cam) Debug::DrawLines(ctx);
    for (const Item& it : screen)
        ui::DrawCanvas(it.canvas, ctx);
    return list;
}

void View::Render() {
    if (!g_backend) return;
    if (!FrameStats::Enabled()) {
        g_backend->Present(BuildDrawList());
        return;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    DrawList list = BuildDrawList();
    const auto built = Clock::now();
    g_backend->Present(list);
    FrameStats::Add(FrameStats::Phase::DrawList, std::chrono::duration<double, std::milli>(built - start).count());
    FrameStats::Add(FrameStats::Phase::Present,
                    std::chrono::duration<double, std::milli>(Clock::now() - built).count());
}

} // namespace engine

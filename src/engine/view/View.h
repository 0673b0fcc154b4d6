// The draw pass: each frame, after deferred destroys, the view layer lays out the UI, collects every
// world renderer and canvas into one DrawList and hands it to the installed backend (none in headless
// runs, so nothing is built there unless a test asks). Order: world renderers and world-space canvases
// by sorting layer, then sorting order, then hierarchy order; then screen-space camera canvases; then
// overlay canvases, each group by the canvases' sorting order. The world is seen through Camera::main().
#pragma once

#include "engine/core/Math.h"
#include "engine/view/DrawList.h"
#include "engine/view/Sprite.h"
#include "engine/view/TextLayout.h"
#include "engine/view/VertexHelper.h"

#include <optional>
#include <string_view>

namespace engine {

class Camera;
class Transform;

/// Where one renderer or graphic appends its commands, and how its world space maps to the screen.
class DrawContext {
public:
    DrawContext(DrawList& list, const Camera* camera) : list_(list), camera_(camera) {}
    DrawList& list() { return list_; }
    /// nullptr: world coordinates are screen pixels (overlay canvases).
    const Camera* camera() const { return camera_; }
    void SetCamera(const Camera* c) { camera_ = c; }
    std::optional<Rect> clip;

    Vec2 ToScreen(Vec3 world) const;
    /// A mesh built in `t`'s local space. A missing sprite draws the labelled placeholder over `rect`.
    void AddMesh(const Transform& t, const VertexHelper& vh, const Sprite& sprite, bool grey,
                 std::string_view source, Rect rect = {});
    /// A mesh whose vertices are already world positions.
    void AddWorldMesh(const VertexHelper& vh, TextureId texture, std::string_view source);
    /// The magenta box with the sprite's key, over `rect` of `t`.
    void AddPlaceholder(const Transform& t, Rect rect, const std::string& label, Color32 tint,
                        std::string_view source);
    /// Text runs laid out inside `rect` of `t`; `unitScale` is t's local units per layout unit.
    void AddText(const Transform& t, Rect rect, const TextLayoutResult& layout, const TextSettings& settings,
                 float alpha, std::string_view source, float unitScale = 1);

private:
    DrawList& list_;
    const Camera* camera_;
};

class View {
public:
    /// The backend that receives each frame's list; nullptr (the default) builds nothing.
    static void SetBackend(RenderBackend* backend);
    static RenderBackend* backend();
    /// Builds the list for the current state (lays out the UI first).
    static DrawList BuildDrawList();
    /// Builds and presents a frame now; the loop's draw hook calls it once per frame.
    static void Render();
    /// Lays out canvases and syncs UI rectangles; run before input handling and before drawing.
    static void PrepareUI();
};

} // namespace engine

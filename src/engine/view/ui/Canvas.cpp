// Canvas placement for the screen and the list of canvases to draw.
#include "engine/view/ui/Canvas.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/World.h"
#include "engine/view/Camera.h"
#include "engine/view/Screen.h"
#include "engine/view/View.h"
#include "engine/view/ui/CanvasScaler.h"
#include "engine/view/ui/LayoutDirty.h"
#include "engine/view/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {
// Keeps a list of enabled canvases and works out how each one maps to the screen. OnEnable adds a
// canvas and OnDisable takes it out; DrawnCanvases filters the list and sorts it by place in the
// hierarchy. Scale, camera and overlay questions are answered from the outermost canvas, so a
// nested one follows its root's mode. UpdateRootRect combines those answers into the root's size,
// scale and position.
std::vector<Ref<Canvas>>& Enabled() {
    static std::vector<Ref<Canvas>> list;
    return list;
}
// The list is a static that outlives the scenes, so a reset has to empty it.
const bool g_reset = RegisterReset([] { Enabled().clear(); });

/// Where an object comes in a depth-first walk of the scenes: scene, root, then sibling indices.
std::vector<size_t> HierarchyKey(const GameObject* g) {
    // Filled from the object up to its root, then the scene. Child 1 of root 3 in scene 0 gives 1,
    // 3, 0, which is returned as {0, 3, 1}.
    std::vector<size_t> key;
    for (const Transform* t = g->transform(); t; t = t->parent())
        key.push_back(size_t(t->GetSiblingIndex()));
    const World& w = World::Get();
    // An object whose scene is not in the list keeps this index and sorts after all the listed
    // scenes.
    size_t scene = w.scenes.size();
    for (size_t i = 0; i < w.scenes.size(); ++i)
        if (w.scenes[i].get() == g->scene()) scene = i;
    key.push_back(scene);
    // With the scene first, vector comparison gives depth-first order: a parent's key {0, 3} is a
    // prefix of its child's {0, 3, 1} and so sorts before it.
    return {key.rbegin(), key.rend()};
}
} // namespace

// The JSON library falls back to the first pair for an unknown name, so such a mode reads as
// ScreenSpaceOverlay.
NLOHMANN_JSON_SERIALIZE_ENUM(RenderMode, {{RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                                          {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
                                          {RenderMode::WorldSpace, "WorldSpace"}})

const FieldTable<Canvas>& Canvas::Fields() {
    using C = Canvas;
    static const auto t = FieldTable<C>()
                              .Add("renderMode", &C::renderMode)
                              .Add("worldCamera", &C::worldCamera)
                              .Add("planeDistance", &C::planeDistance)
                              .Add("sortingOrder", &C::sortingOrder)
                              .Add("sortingLayerName", &C::sortingLayerName)
                              .Add("overrideSorting", &C::overrideSorting)
                              .Add("referencePixelsPerUnit", &C::referencePixelsPerUnit);
    return t;
}

const FieldTable<GraphicRaycaster>& GraphicRaycaster::Fields() {
    static const auto t = FieldTable<GraphicRaycaster>().Add("ignoreReversedGraphics",
                                                             &GraphicRaycaster::ignoreReversedGraphics);
    return t;
}

RectTransform* Canvas::rectTransform() const {
    // Null when the object has a plain Transform; UpdateRootRect then leaves it alone.
    return dynamic_cast<RectTransform*>(transform());
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent so that the canvas does not find itself.
    GameObject* p = gameObject()->parentObject();
    return !p || !p->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (Canvas* up = g->GetComponent<Canvas>()) c = up;
    return const_cast<Canvas*>(c);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::WorldSpace) return 1.f;
    if (auto* s = root->GetComponent<CanvasScaler>(); s && s->enabled()) {
        // Scaled for the widest 9:16 box inside the upright area: a taller area (a 9:19.5 phone) keeps
        // the 9:16 canvas's width and grows in height, so what is laid out across 9:16 stays whole and
        // the screens stretch upwards through their anchors.
        const Vec2 area = Screen::UprightArea().size();
        // An area of 1080 by 2340 is passed as 1080 by 1920, since 1080 / (9/16) = 1920.
        return s->ComputeScale({area.x, std::min(area.y, area.x / Screen::kWidestUpright)});
    }
    // Zero or negative factors become 1, because UpdateRootRect divides by the result.
    return root->scaleFactor_ > 0 ? root->scaleFactor_ : 1.f;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->renderMode) {
    case RenderMode::ScreenSpaceOverlay:
        return nullptr;
    case RenderMode::ScreenSpaceCamera:
        return root->worldCamera.get();
    case RenderMode::WorldSpace:
        // Only world-space canvases fall back to the main camera; a camera canvas without one
        // returns null and counts as an overlay.
        return root->worldCamera ? root->worldCamera.get() : Camera::main();
    }
    return nullptr;
}

bool Canvas::isOverlay() const {
    const Canvas* root = rootCanvas();
    return root->renderMode == RenderMode::ScreenSpaceOverlay ||
           (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera);
}

void Canvas::UpdateRootRect() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float s = scaleFactor();
    const Rect area = Screen::UprightArea();
    // With both anchors on one point, the size delta set below is the full size of the rectangle.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({.5f, .5f});
    // Dividing here and scaling by s below cancel out: 1080 pixels at s = 1.5 make 720 units,
    // drawn 1080 pixels wide.
    rt->SetSizeDelta(area.size() / s);
    if (Camera* cam = eventCamera(); cam && !isOverlay()) {
        Vec3 c = cam->transform()->position();
        // World units per canvas unit: at s = 2 and 0.01 units per pixel, k is 0.02.
        float k = s * cam->unitsPerPixel();
        rt->SetLocalScale({k, k, k});
        Vec3 at{c.x, c.y, c.z + planeDistance};
        // This runs each frame, so the position is written only when it has changed.
        if (rt->position() != at) rt->SetPosition(at);
    } else {
        rt->SetLocalScale({s, s, s});
        Vec3 at{area.center().x, area.center().y, 0};
        if (rt->position() != at) rt->SetPosition(at);
    }
}

void Canvas::OnEnable() {
    Enabled().push_back(Ref<Canvas>(this));
    ui::MarkLayoutDirty();
    // Placed at once, so the rectangle is current before the view's next update.
    UpdateRootRect();
}

void Canvas::OnDisable() {
    auto& l = Enabled();
    // Handles whose canvas is gone are dropped in the same pass.
    l.erase(std::remove_if(l.begin(), l.end(), [&](const Ref<Canvas>& r) { return !r || r.get() == this; }),
            l.end());
}

std::vector<Canvas*> Canvas::DrawnCanvases() {
    std::vector<std::pair<std::vector<size_t>, Canvas*>> keyed;
    for (const Ref<Canvas>& r : Enabled())
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && (c->isRootCanvas() || c->overrideSorting))
            keyed.emplace_back(HierarchyKey(c->gameObject()), c);
    // Keys are built once per canvas, not in each comparison. sortingOrder plays no part in this
    // order.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> out;
    for (auto& [k, c] : keyed)
        out.push_back(c);
    return out;
}

void Canvas::ForceUpdateCanvases() {
    ui::MarkLayoutDirty();
    View::PrepareUI();
}

KM_REGISTER_COMPONENT(Canvas);
KM_REGISTER_FIELDS(Canvas);
KM_REGISTER_COMPONENT(GraphicRaycaster);
KM_REGISTER_FIELDS(GraphicRaycaster);

} // namespace engine

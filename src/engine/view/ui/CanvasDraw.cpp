// Canvas walk for drawing and ray casts; the mask components live here too.
#include "engine/view/ui/CanvasDraw.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/view/View.h"
#include "engine/view/ui/Canvas.h"
#include "engine/view/ui/CanvasGroup.h"
#include "engine/view/ui/ComponentKinds.h"
#include "engine/view/ui/Graphic.h"
#include "engine/view/ui/Mask.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/RectTransformUtility.h"

#include <algorithm>

namespace engine {

// Flattens a canvas's object tree into a list of graphics in drawing order, each with its final
// alpha, clip and raycast flag. CollectGraphics seeds the walk with the groups above the canvas,
// and Walker::Visit passes the combined values down by copy, so siblings do not affect each other.
// DrawCanvas then draws the list from back to front.
const FieldTable<RectMask2D>& RectMask2D::Fields() {
    static const FieldTable<RectMask2D> t;
    return t;
}
const FieldTable<Mask>& Mask::Fields() {
    static const auto t = FieldTable<Mask>().Add("showMaskGraphic", &Mask::showMaskGraphic);
    return t;
}
KM_REGISTER_COMPONENT(RectMask2D);
KM_REGISTER_COMPONENT(Mask);
KM_REGISTER_FIELDS(Mask);

namespace ui {
namespace {
std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b) {
    if (!a) return b;
    // Rectangles that do not overlap give zero size, never a negative one: 0..100 against 150..200
    // starts at 150 with width max(0, 100 - 150) = 0.
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

struct Walker {
    Canvas* canvas;
    const Camera* camera;
    std::vector<GraphicEntry> out;

    void Visit(GameObject* g, std::optional<Rect> clip, float alpha, bool blocks) {
        if (!g->activeSelf()) return;
        bool ignoreParents = false, clips = false, hideGraphic = false;
        float groupAlpha = 1;
        bool groupBlocks = true;
        // Marks where this object's own graphics begin, for the rollback and the second pass
        // below.
        size_t first = out.size();
        for (const auto& comp : g->components()) {
            Component* c = comp.get();
            uint32_t k = KindsOf(c);
            if (!k || !c->enabled() || !c->IsAlive()) continue;
            if ((k & kCanvas) && g != canvas->gameObject() && static_cast<Canvas*>(c)->overrideSorting) {
                // The canvas may come after a graphic in the component list, so entries already
                // added for this object are taken back.
                out.resize(first);
                return; // drawn on its own
            }
            if (k & kCanvasGroup) {
                auto* cg = static_cast<CanvasGroup*>(c);
                groupAlpha *= cg->alpha;
                groupBlocks = groupBlocks && cg->blocksRaycasts;
                ignoreParents = ignoreParents || cg->ignoreParentGroups;
            }
            if (k & kMask) {
                clips = true;
                hideGraphic = !static_cast<Mask*>(c)->showMaskGraphic;
            }
            if (k & kRectMask2D) clips = true;
            // Stores the clip that came from above: an object's own mask cuts its children, not
            // itself. Alpha, blocking and visibility are placeholders until all components have
            // been read.
            if (k & kGraphic) out.push_back({static_cast<Graphic*>(c), clip, 1, true, true});
        }
        // Under a parent alpha of 0.5, groups of 0.5 and 0.8 here give 0.4 * 0.5 = 0.2, or 0.4
        // when one ignores the parents.
        alpha = ignoreParents ? groupAlpha : alpha * groupAlpha;
        blocks = ignoreParents ? groupBlocks : blocks && groupBlocks;
        // Done after the loop because a group or mask may follow the graphic it affects.
        for (size_t i = first; i < out.size(); ++i) {
            out[i].alpha = alpha;
            out[i].blocksRaycasts = blocks;
            out[i].visible = !hideGraphic;
        }
        if (clips)
            if (auto* rt = dynamic_cast<RectTransform*>(g->transform()))
                clip = Intersect(clip, RectTransformUtility::ScreenRect(rt, camera));
        for (Transform* t : g->transform()->children())
            Visit(t->gameObject(), clip, alpha, blocks);
    }
};
} // namespace

std::vector<GraphicEntry> CollectGraphics(Canvas* canvas) {
    Walker w{canvas, canvas->isOverlay() ? nullptr : canvas->eventCamera(), {}};
    GameObject* g = canvas->gameObject();
    // Groups above a nested canvas still apply to it.
    float alpha = 1;
    bool blocks = true;
    if (GameObject* p = g->parentObject()) {
        // Starts at the parent because Visit applies the canvas object's own groups; starting at
        // the canvas would count them twice.
        alpha = CanvasGroup::GroupAlpha(p);
        blocks = CanvasGroup::BlocksRaycasts(p);
    }
    // Visit checks only activeSelf, so inactive ancestors must be ruled out here.
    if (g->activeInHierarchy()) w.Visit(g, std::nullopt, alpha, blocks);
    return std::move(w.out);
}

void DrawCanvas(Canvas* canvas, DrawContext& ctx) {
    const Camera* previous = ctx.camera();
    ctx.SetCamera(canvas->isOverlay() ? nullptr : canvas->eventCamera());
    for (const GraphicEntry& e : CollectGraphics(canvas)) {
        if (!e.visible || e.alpha <= 0) continue;
        ctx.clip = e.clip;
        // An empty clip means the masks leave nothing to show.
        if (e.clip && (e.clip->width <= 0 || e.clip->height <= 0)) continue;
        e.graphic->Draw(ctx, e.alpha);
    }
    // Clears the last graphic's clip so that it does not carry over into later drawing.
    ctx.clip.reset();
    ctx.SetCamera(previous);
}

} // namespace ui
} // namespace engine

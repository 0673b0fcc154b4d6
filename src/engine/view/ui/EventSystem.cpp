// Pointer event dispatch: press, move, drag, release, hover.
#include "engine/view/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/view/Camera.h"
#include "engine/view/Input.h"
#include "engine/view/Renderer.h"
#include "engine/view/SortingLayers.h"
#include "engine/view/ui/Canvas.h"
#include "engine/view/ui/CanvasDraw.h"
#include "engine/view/ui/ExecuteEvents.h"
#include "engine/view/ui/Graphic.h"
#include "engine/world/physics/Collider2D.h"
#include "engine/world/physics/Physics2D.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace engine {
namespace {
/// World objects under a point: colliders that contain it, the one drawn in front first (by its
/// renderer's sorting layer and order, then nearer the camera). Among hits that tie on all three, the
/// ones that take a press or a click come first, so a trigger lying on the same spot as a clickable
/// collider (a sensor under a build spot's click area) never swallows the click by the physics
/// query's arbitrary order.
std::vector<GameObject*> PickColliders(Vec2 point) {
    // One candidate object with its sort values, gathered before sorting so that the comparison
    // only reads fields.
    struct Pick {
        GameObject* g;
        int layer, order;
        float z;
        bool handles;
    };
    std::vector<Pick> picks;
    for (Collider2D* c : Physics2D::OverlapCircleAll(point, 0.001f)) {
        // The small circle may touch a collider that does not contain the point, so the exact test
        // follows.
        if (!c || !c->isActiveAndEnabled() || !c->OverlapPoint(point)) continue;
        GameObject* g = c->gameObject();
        // An object with several colliders under the point is listed once.
        if (std::any_of(picks.begin(), picks.end(), [&](const Pick& p) { return p.g == g; })) continue;
        Renderer* r = g->GetComponentInParent<Renderer>();
        const bool handles = ExecuteEvents::GetEventHandler<IPointerClickHandler>(g) ||
                             ExecuteEvents::GetEventHandler<IPointerDownHandler>(g);
        // Without a renderer on the object or above it, layer and order count as 0.
        picks.push_back({g, r ? SortingLayers::Order(r->sortingLayerName) : 0, r ? r->sortingOrder : 0,
                         g->transform()->position().z, handles});
    }
    std::stable_sort(picks.begin(), picks.end(), [](const Pick& a, const Pick& b) {
        // Higher layer and order come first, then smaller z; handles decides only when all three
        // are equal.
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.order != b.order) return a.order > b.order;
        if (a.z != b.z) return a.z < b.z;
        return a.handles && !b.handles;
    });
    std::vector<GameObject*> out;
    for (const Pick& p : picks)
        out.push_back(p.g);
    return out;
}

// The dispatcher's state between frames: one record per pointer id, where 0 serves both touch 0
// and the mouse.
struct EventState {
    std::map<int, PointerEventData> pointers;
    int dragThreshold = 10;
    bool enabled = true;
    EventSystem::WorldRaycaster world = PickColliders;
    Ref<GameObject> selected;
};
EventState g_ev;
const bool g_reset = RegisterReset([] {
    // The world raycaster survives a reset. It is moved out first because the fresh EventState
    // would put PickColliders back.
    auto world = std::move(g_ev.world);
    g_ev = EventState{};
    g_ev.world = std::move(world);
});

GameObject* Get(const Ref<GameObject>& r) {
    return r.get();
}

GameObject* CommonRoot(GameObject* a, GameObject* b) {
    // Returns the nearest ancestor of a, or a itself, that is also b or above b; null when either
    // is null or they share no root.
    for (GameObject* x = a; x; x = x->parentObject())
        for (GameObject* y = b; y; y = y->parentObject())
            if (x == y) return x;
    return nullptr;
}

// Moves the hover from the old target to the new one. Going from one child to its sibling exits
// the first and enters the second, while their shared parent stays hovered and hears nothing.
void ExitAndEnter(PointerEventData& d, GameObject* target) {
    if (!target || !Get(d.pointerEnter)) {
        // Works on a copy because the handlers receive d and could change its list during the
        // loop.
        auto hovered = d.hovered;
        for (auto& h : hovered)
            ExecuteEvents::Execute(Get(h), d, ExecuteEvents::pointerExitHandler);
        d.hovered.clear();
        if (!target) {
            d.pointerEnter.reset();
            return;
        }
    }
    // The usual case while a pointer rests on one object: no events.
    if (Get(d.pointerEnter) == target) return;
    GameObject* common = CommonRoot(Get(d.pointerEnter), target);
    for (GameObject* t = Get(d.pointerEnter); t && t != common; t = t->parentObject()) {
        ExecuteEvents::Execute(t, d, ExecuteEvents::pointerExitHandler);
        d.hovered.erase(std::remove_if(d.hovered.begin(), d.hovered.end(),
                                       [&](const Ref<GameObject>& h) { return !h || h.get() == t; }),
                        d.hovered.end());
    }
    // Set before the enter handlers run, so they already see the new target.
    d.pointerEnter = Ref<GameObject>(target);
    for (GameObject* t = target; t && t != common; t = t->parentObject()) {
        ExecuteEvents::Execute(t, d, ExecuteEvents::pointerEnterHandler);
        d.hovered.push_back(Ref<GameObject>(t));
    }
}

// Starts a press: resets the click and drag state, moves the hover, then settles which objects
// will get the release, click and drag events.
void Press(PointerEventData& d) {
    GameObject* over = Get(d.pointerCurrentRaycast.gameObject);
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    ExitAndEnter(d, over);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(over, d, ExecuteEvents::pointerDownHandler);
    // An object that handles clicks but not presses must still be remembered, since Release clicks
    // only what was pressed.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    double now = Time::unscaledTime();
    // Timed from press to press on the same object: presses at 1.0, 1.25 and 1.5 seconds count 1,
    // 2, 3, while a gap of 0.3 or more starts again at 1.
    if (pressed && pressed == Get(d.lastPress) && now - d.clickTime < 0.3)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = Ref<GameObject>(pressed);
    d.rawPointerPress = Ref<GameObject>(over);
    d.lastPress = Ref<GameObject>(pressed);
    // Looked up separately from the pressed object, so the two can differ, as with a button inside
    // a draggable list.
    d.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over));
    if (GameObject* drag = Get(d.pointerDrag))
        ExecuteEvents::Execute(drag, d, ExecuteEvents::initializePotentialDrag);
}

void Drag(PointerEventData& d) {
    GameObject* drag = Get(d.pointerDrag);
    if (!d.IsPointerMoving() || !drag) return;
    if (!d.dragging) {
        float t = float(g_ev.dragThreshold);
        // Squared lengths avoid a root. With the default threshold of 10, a move of (6, 8) gives
        // 100 >= 100 and starts the drag; (6, 7) gives 85 and does not.
        if (!d.useDragThreshold || (d.pressPosition - d.position).SqrLength() >= t * t) {
            ExecuteEvents::Execute(drag, d, ExecuteEvents::beginDragHandler);
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // Once a drag belongs to another object, the pressed one gets its release now and can no
    // longer be clicked by this press.
    if (GameObject* press = Get(d.pointerPress); press != drag) {
        ExecuteEvents::Execute(press, d, ExecuteEvents::pointerUpHandler);
        d.eligibleForClick = false;
        d.pointerPress.reset();
        d.rawPointerPress.reset();
    }
    // Read again from the handle, because an earlier handler may have destroyed the object.
    if (GameObject* still = Get(d.pointerDrag)) ExecuteEvents::Execute(still, d, ExecuteEvents::dragHandler);
}

// Ends a press in a fixed order: up, then click or drop, then end of drag, then hover exit.
void Release(PointerEventData& d) {
    GameObject* over = Get(d.pointerCurrentRaycast.gameObject);
    ExecuteEvents::Execute(Get(d.pointerPress), d, ExecuteEvents::pointerUpHandler);
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // Fetched after the up handler, which may have destroyed the object.
    GameObject* press = Get(d.pointerPress);
    // A click needs the release to find the same click handler that was pressed; sliding off a
    // button before letting go gives none.
    if (press && press == clickTarget && d.eligibleForClick)
        ExecuteEvents::Execute(press, d, ExecuteEvents::pointerClickHandler);
    else if (Get(d.pointerDrag) && d.dragging)
        ExecuteEvents::ExecuteHierarchy(over, d, ExecuteEvents::dropHandler);
    d.eligibleForClick = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
    if (GameObject* drag = Get(d.pointerDrag); drag && d.dragging)
        ExecuteEvents::Execute(drag, d, ExecuteEvents::endDragHandler);
    // Cleared only after the end-of-drag event, so its handler still sees dragging as true.
    d.dragging = false;
    d.pointerDrag.reset();
    ExitAndEnter(d, nullptr);
}

RaycastResult FrontHit(Vec2 screen) {
    auto hits = EventSystem::RaycastAll(screen);
    // With nothing hit, the default result has a null object, which callers take as no target.
    return hits.empty() ? RaycastResult{} : hits.front();
}
} // namespace

EventSystem* EventSystem::current() {
    static EventSystem instance;
    return &instance;
}

int EventSystem::pixelDragThreshold() {
    return g_ev.dragThreshold;
}
void EventSystem::SetPixelDragThreshold(int pixels) {
    // Negative values become 0, at which the first movement starts a drag.
    g_ev.dragThreshold = std::max(0, pixels);
}
bool EventSystem::enabled() {
    return g_ev.enabled;
}
void EventSystem::SetEnabled(bool on) {
    g_ev.enabled = on;
}
void EventSystem::SetWorldRaycaster(WorldRaycaster fn) {
    g_ev.world = std::move(fn);
}
PointerEventData* EventSystem::pointerData(int id) {
    auto it = g_ev.pointers.find(id);
    // Points into the map, so it stays valid only until Process drops that pointer or a reset
    // clears them all.
    return it == g_ev.pointers.end() ? nullptr : &it->second;
}
GameObject* EventSystem::currentSelectedGameObject() const {
    return g_ev.selected.get();
}
void EventSystem::SetSelectedGameObject(GameObject* g) {
    // Only the handle changes; no event is sent from here.
    g_ev.selected = Ref<GameObject>(g);
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
    results.clear();
    struct Hit {
        // Compared field by field, larger in front: an overlay (group 2) beats a camera canvas
        // (group 1) even if the latter has sortingOrder 50 and the overlay 0.
        std::tuple<int, int, int, size_t, int> key; // group, layer, order, canvas sequence, depth
        RaycastResult r;
    };
    std::vector<Hit> hits;
    size_t seq = 0;
    for (Canvas* canvas : Canvas::DrawnCanvases()) {
        // Counts skipped canvases too; only the relative order matters, and later canvases win
        // ties.
        ++seq;
        auto* gr = canvas->rootCanvas()->GetComponent<GraphicRaycaster>();
        if (!gr || !gr->isActiveAndEnabled()) continue;
        const Camera* cam = canvas->isOverlay() ? nullptr : canvas->eventCamera();
        bool worldSpace = canvas->rootCanvas()->renderMode == RenderMode::WorldSpace;
        int group = canvas->isOverlay() ? 2 : worldSpace ? 0 : 1;
        int layer = worldSpace ? SortingLayers::Order(canvas->sortingLayerName) : 0;
        auto entries = ui::CollectGraphics(canvas);
        for (size_t i = 0; i < entries.size(); ++i) {
            const ui::GraphicEntry& e = entries[i];
            Graphic* g = e.graphic;
            // The entry's visible flag is not consulted, so a mask's hidden graphic can still be
            // hit.
            if (!g->raycastTarget() || !e.blocksRaycasts || !g->isActiveAndEnabled()) continue;
            if (e.clip && !(data.position.x >= e.clip->x && data.position.x <= e.clip->xMax() &&
                            data.position.y >= e.clip->y && data.position.y <= e.clip->yMax()))
                continue;
            if (!g->Raycast(data.position, cam)) continue;
            RaycastResult r;
            r.gameObject = Ref<GameObject>(g->gameObject());
            r.depth = int(i);
            r.sortingOrder = canvas->sortingOrder;
            r.screenPosition = data.position;
            r.camera = cam;
            // In an overlay, world units are pixels, so the pointer position serves as it is.
            r.worldPosition =
                cam ? cam->ScreenToWorldPoint({data.position.x, data.position.y, 0}) : Vec3(data.position);
            hits.push_back({{group, layer, canvas->sortingOrder, seq, int(i)}, r});
        }
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.key > b.key; });
    for (Hit& h : hits)
        results.push_back(std::move(h.r));
    // World hits are appended after the sort, so any UI hit stays in front of them.
    if (g_ev.world)
        if (Camera* cam = Camera::main()) {
            Vec3 w = cam->ScreenToWorldPoint({data.position.x, data.position.y, 0});
            for (GameObject* g : g_ev.world(w.xy())) {
                RaycastResult r;
                r.gameObject = Ref<GameObject>(g);
                // Lets IsPointerOverGameObject tell world hits from UI hits, whose depth is 0 or
                // more.
                r.depth = -1;
                r.screenPosition = data.position;
                r.worldPosition = w;
                r.camera = cam;
                r.distance = g->transform()->position().z - cam->transform()->position().z;
                results.push_back(std::move(r));
            }
        }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) {
    PointerEventData d;
    // The position is the only field the other overload reads.
    d.position = screen;
    std::vector<RaycastResult> out;
    RaycastAll(d, out);
    return out;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    PointerEventData* d = pointerData(pointerId);
    // An unknown pointer id falls back to the mouse position.
    Vec2 at = d ? d->position : Input::mousePosition().xy();
    for (const RaycastResult& r : RaycastAll(at))
        if (r.depth >= 0) return true;
    return false;
}

void EventSystem::Process() {
    if (!g_ev.enabled) return;
    bool mouseHeld = false;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        PointerEventData& d = g_ev.pointers[t.fingerId];
        d.Reset();
        d.pointerId = t.fingerId;
        d.button = InputButton::Left;
        // A new touch has no earlier position of its own, and the record may hold an old one, so
        // its first delta is zero.
        d.delta = t.phase == TouchPhase::Began ? Vec2{} : t.position - d.position;
        d.position = t.position;
        d.pointerCurrentRaycast = FrontHit(t.position);
        if (t.fingerId == 0) mouseHeld = true;
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (t.phase == TouchPhase::Began) Press(d);
        if (!released) {
            // After a press this usually finds the target unchanged, since Press has already moved
            // the hover.
            ExitAndEnter(d, Get(d.pointerCurrentRaycast.gameObject));
            Drag(d);
        } else {
            Release(d);
        }
    }
    // The mouse hovers when no button holds it down.
    if (!mouseHeld && Input::mousePresent()) {
        PointerEventData& d = g_ev.pointers[0];
        Vec2 at = Input::mousePosition().xy();
        // Must come before the position is overwritten.
        d.delta = at - d.position;
        d.position = at;
        d.pointerCurrentRaycast = FrontHit(at);
        ExitAndEnter(d, Get(d.pointerCurrentRaycast.gameObject));
    }
    if (Vec2 wheel = Input::mouseScrollDelta(); wheel != Vec2{}) {
        PointerEventData& d = g_ev.pointers[0];
        d.position = Input::mousePosition().xy();
        d.scrollDelta = wheel;
        d.pointerCurrentRaycast = FrontHit(d.position);
        ExecuteEvents::ExecuteHierarchy(Get(d.pointerCurrentRaycast.gameObject), d,
                                        ExecuteEvents::scrollHandler);
        // Cleared so that later events for pointer 0 do not repeat this scroll.
        d.scrollDelta = {};
    }
    for (auto it = g_ev.pointers.begin(); it != g_ev.pointers.end();) {
        // Pointer 0 is kept without a touch, which preserves the mouse's hover and click count
        // between frames. Other pointers go once their touch has ended or is no longer reported.
        bool live = it->first == 0;
        for (int i = 0; i < Input::touchCount() && !live; ++i)
            live = Input::GetTouch(i).fingerId == it->first && Input::GetTouch(i).phase != TouchPhase::Ended;
        it = live ? std::next(it) : g_ev.pointers.erase(it);
    }
}

} // namespace engine

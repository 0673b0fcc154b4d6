// Turns the frame's pointers into UI events, once a frame after input is applied. Every touch (the
// mouse's left button is touch 0) is cast into the canvases with a GraphicRaycaster, front to back;
// the front hit gets pointer enter, down, up and click, and the nearest drag handler above it gets
// the drag once the pointer has moved pixelDragThreshold pixels from where it was pressed (which also
// cancels the press's click, so a drag on a scroll list never clicks the row it started on).
// Hits below every canvas are world objects whose 2D colliders contain the point, through the main
// camera.
#pragma once

#include "engine/core/Math.h"
#include "engine/view/ui/EventData.h"

#include <functional>
#include <vector>

namespace engine {

class GameObject;

class EventSystem {
public:
    /// The one event system (static members may also be called through it).
    static EventSystem* current();

    static void Process();
    /// Every hit under data.position, front first: overlay canvases, then camera canvases, then
    /// world-space canvases, then world objects; within a canvas the graphic drawn last first.
    static void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);
    static std::vector<RaycastResult> RaycastAll(Vec2 screen);
    /// True when the pointer is over a UI object that takes ray casts.
    static bool IsPointerOverGameObject(int pointerId = 0);

    static int pixelDragThreshold();
    static void SetPixelDragThreshold(int pixels);
    static bool enabled();
    static void SetEnabled(bool on);

    using WorldRaycaster = std::function<std::vector<GameObject*>(Vec2 world)>;
    /// Objects hit at a world point (front first); by default the objects of the colliders there.
    static void SetWorldRaycaster(WorldRaycaster fn);

    /// The pointer's state (nullptr when it has none yet); for tests.
    static PointerEventData* pointerData(int pointerId);
    GameObject* currentSelectedGameObject() const;
    void SetSelectedGameObject(GameObject* g);
};

} // namespace engine

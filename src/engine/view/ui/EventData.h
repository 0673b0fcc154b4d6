// What pointer handlers receive: the pointer's position and movement, what it pressed, drags and
// hovers, and the ray cast hits under it. Objects are held by weak handles, so a handler that
// destroys its own window leaves nothing dangling.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class Camera;
class GameObject;

enum class InputButton { Left, Right, Middle };

struct RaycastResult {
    Ref<GameObject> gameObject;
    int depth = 0; // drawing order inside its canvas (-1 for world hits)
    int sortingOrder = 0;
    float distance = 0;
    Vec2 screenPosition;
    Vec3 worldPosition;
    const Camera* camera = nullptr; // the camera its canvas is seen through (nullptr: overlay)
    bool isValid() const { return gameObject.get() != nullptr; }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

class PointerEventData : public BaseEventData {
public:
    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vec2 position, delta, pressPosition;
    Vec2 scrollDelta;
    double clickTime = -1;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;
    std::vector<Ref<GameObject>> hovered;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool IsPointerMoving() const { return delta.SqrLength() > 0; }
    const Camera* pressEventCamera() const { return pointerPressRaycast.camera; }
    const Camera* enterEventCamera() const { return pointerCurrentRaycast.camera; }
};

} // namespace engine

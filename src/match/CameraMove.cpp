// The free camera: drag, pinch, bounds and the kill-cam.
#include "match/CameraMove.h"

#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/Time.h"
#include "engine/view/Camera.h"
#include "engine/view/Input.h"
#include "engine/view/Screen.h"
#include "engine/view/ui/CanvasScaler.h"
#include "engine/view/ui/EventSystem.h"
#include "engine/world/tilemap/Tilemap.h"

#include <algorithm>
#include <cmath>

// Turns touches, the wheel and keys into a camera position and zoom each frame. Awake measures the
// tilemap, ComputeBounds turns a view size into limits for the camera's centre, and Clamp applies
// them, so a change of size needs ComputeBounds before the next Clamp. Drag and Pinch go by finger
// count and so do not both act in one frame; Pinch and WheelAndKeys zoom through
// TestToZoomCameraPhone. In mode 2 the pull towards a dead hunter comes last in Update and is not
// clamped.
KM_REGISTER_COMPONENT(CameraMove);

const engine::FieldTable<CameraMove>& CameraMove::Fields() {
    static const auto t = engine::FieldTable<CameraMove>()
                              .Add("Camera", &CameraMove::Camera)
                              .Add("Map", &CameraMove::Map)
                              .Add("moveTouchSpeed", &CameraMove::moveTouchSpeed)
                              .Add("touchTimeMax", &CameraMove::touchTimeMax)
                              .Add("sideColumns", &CameraMove::sideColumns);
    return t;
}
KM_REGISTER_FIELDS(CameraMove);

engine::Camera* CameraMove::Cam() const {
    return Camera ? Camera->gameObject()->GetComponent<engine::Camera>() : nullptr;
}

void CameraMove::Awake() {
    if (!Map)
        if (engine::GameObject* wall = engine::GameObject::Find("Grid/Wall"))
            Map = wall->GetComponent<engine::Tilemap>();
    if (Map) {
        const engine::Rect b = Map->localBounds();
        const engine::Vec3 origin = Map->transform()->position();
        mapWidth = b.width;
        mapHeight = b.height;
        // The bounds are relative to the tilemap, so its position is added: origin 2, left edge
        // -10 and width 30 put the centre at 7.
        mapCenter = {origin.x + b.x + b.width / 2, origin.y + b.y + b.height / 2, 0};
    }
    if (Camera) zPos = Camera->position().z;
    if (engine::Camera* c = Cam()) ComputeBounds(c->orthographicSize);
    // The listener just remembers the hunter; the pull in Update waits until that hunter is dead.
    // Passing this as the owner lets OnDestroy remove the listener before the captured pointer
    // goes stale.
    engine::Messenger::AddListener<HunterController*>(
        "ShowCloseUpHunter",
        std::function<void(HunterController*)>([this](HunterController* h) { hunter = h; }), this);
}

void CameraMove::OnDestroy() {
    engine::Messenger::RemoveListeners(this);
}

float CameraMove::SideMargin(float size) const {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    auto* scaler = canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    if (!scaler || h <= 0) return 0;
    // Reference pixels become screen pixels, then world units, as size * 2 is the world height the
    // screen shows. 180 columns at scale 1, size 10 and a screen 1000 high give 3.6.
    const float pixels = sideColumns * scaler->ComputeScale({w, h});
    return pixels * size * 2 / h;
}

// The size is half the view's height, so size 10 on a 2:1 screen shows 40 by 20. On a map 60 wide
// centred on 0, with a side margin of 3, the camera's x may run from -13 to 13.
void CameraMove::ComputeBounds(float size) {
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    cameraSize = {size * w / h * 2, size * 2, 0};
    const float side = SideMargin(size);
    mapBoundsX = {mapCenter.x + (cameraSize.x / 2 - mapWidth / 2) - side,
                  mapCenter.x + (mapWidth / 2 - cameraSize.x / 2) + side, 0};
    mapBoundsY = {mapCenter.y + (cameraSize.y / 2 - mapHeight / 2),
                  mapCenter.y + (mapHeight / 2 - cameraSize.y / 2), 0};
}

void CameraMove::Clamp() {
    if (!Camera) return;
    engine::Vec3 p = Camera->position();
    // A view wider than the map has its lowest bound above its highest: it stays centred then.
    p.x = mapBoundsX.x <= mapBoundsX.y ? std::clamp(p.x, mapBoundsX.x, mapBoundsX.y) : mapCenter.x;
    // The test comes before std::clamp because its result is undefined when the low bound is above
    // the high one.
    p.y = mapBoundsY.x <= mapBoundsY.y ? std::clamp(p.y, mapBoundsY.x, mapBoundsY.y) : mapCenter.y;
    Camera->SetPosition(p);
}

// The point's z is used as it stands, so the caller must pass the depth the camera should keep.
void CameraMove::MoveTo(engine::Vec3 target) {
    if (!Camera) return;
    Camera->SetPosition(target);
    if (engine::Camera* c = Cam()) ComputeBounds(c->orthographicSize);
    Clamp();
}

CameraMove::isEnlargeuse CameraMove::isEnLarge(engine::Vec3 o1, engine::Vec3 o2, engine::Vec3 n1,
                                               engine::Vec3 n2) {
    const float oldD = (o1 - o2).Length(), newD = (n1 - n2).Length();
    if (newD > oldD) return isEnlargeuse::large;
    if (newD < oldD) return isEnlargeuse::small;
    return isEnlargeuse::none;
}

void CameraMove::TestToZoomCameraPhone(float d) {
    engine::Camera* c = Cam();
    if (!c || d == 0 || std::isnan(d)) return;
    if (d > 0) {
        // Zooming in needs no position check: a smaller view only widens the bounds, so a camera
        // inside them stays inside.
        c->orthographicSize = std::clamp(c->orthographicSize - d, kMinSize, kMaxSize);
        ComputeBounds(c->orthographicSize);
        return;
    }
    const float wanted = c->orthographicSize - d;
    // ComputeBounds overwrites these members to try out the larger view, so they are kept here and
    // put back if the zoom is refused.
    const engine::Vec3 saveX = mapBoundsX, saveY = mapBoundsY, saveSize = cameraSize;
    ComputeBounds(wanted);
    const engine::Vec3 p = Camera->position();
    // A camera exactly on an edge fails this too. Once the larger view would outgrow the map, the
    // low bound passes the high one, no position fits, and zooming out stops.
    if (p.x > mapBoundsX.x && p.x < mapBoundsX.y && p.y > mapBoundsY.x && p.y < mapBoundsY.y) {
        c->orthographicSize = std::clamp(wanted, kMinSize, kMaxSize); // bounds stay those of `wanted`
    } else {
        mapBoundsX = saveX, mapBoundsY = saveY, cameraSize = saveSize;
    }
}

void CameraMove::Update() {
    Drag();
    Pinch();
    WheelAndKeys();
    if (DataManager::Instance().GameMode() == 2 && hunter && hunter->CurrentHealth &&
        hunter->CurrentHealth->IsDead && Camera) {
        const engine::Vec3 p = Camera->position(), t = hunter->transform()->position();
        // Covers a fifth of the remaining gap each frame: 10 units away becomes 8, then 6.4.
        Camera->SetPosition({p.x + (t.x - p.x) * 0.2f, p.y + (t.y - p.y) * 0.2f, zPos});
    }
}

void CameraMove::Drag() {
    // Lifting the finger or adding a second one clears the drag count, so each one-finger drag
    // starts from 0.
    if (engine::Input::touchCount() != 1) {
        touchTime = 0;
        TouchTimeCount = 0;
        return;
    }
    const engine::Touch t = engine::Input::GetTouch(0);
    if (t.phase != engine::TouchPhase::Moved || !Camera) return;
    // The finger's movement this frame, as the pointer axes give it (pixels x 0.1).
    moveTouchX = moveTouchSpeed * t.deltaPosition.x * 0.1f;
    moveTouchY = moveTouchSpeed * t.deltaPosition.y * 0.1f;
    const engine::Vec3 p = Camera->position();
    // The camera moves against the finger, so past the left bound a drag to the right is dropped,
    // and likewise on the other sides.
    if ((p.x < mapBoundsX.x && moveTouchX > 0) || (p.x > mapBoundsX.y && moveTouchX < 0)) moveTouchX = 0;
    if ((p.y < mapBoundsY.x && moveTouchY > 0) || (p.y > mapBoundsY.y && moveTouchY < 0)) moveTouchY = 0;
    Camera->SetPosition({p.x - moveTouchX, p.y - moveTouchY, p.z});
    Clamp();
    const float scale = engine::Time::timeScale();
    // Dividing by the time scale gives real time at any game speed; at scale 0 there is nothing to
    // divide by, so the unscaled time is used.
    touchTime += scale > 0 ? engine::Time::deltaTime() / scale : engine::Time::unscaledDeltaTime();
    if (touchTime >= touchTimeMax) {
        // Subtracting keeps the remainder: 0.21 s counts one span and carries 0.01 s into the
        // next.
        touchTime -= touchTimeMax;
        ++TouchTimeCount;
    }
}

void CameraMove::Pinch() {
    if (engine::Input::touchCount() != 2) {
        touchInit = false;
        return;
    }
    const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
    if (a.phase != engine::TouchPhase::Moved && b.phase != engine::TouchPhase::Moved) return;
    const engine::Vec3 n1{a.position.x, a.position.y, 0}, n2{b.position.x, b.position.y, 0};
    // The first frame of a pinch takes the current positions as the old ones, so the distances are
    // equal and nothing zooms; without it, leftovers from the last pinch would make the view jump.
    if (!touchInit) {
        touchInit = true;
        oldPos1 = n1;
        oldPos2 = n2;
    }
    const float step = 0.01f * std::abs(a.deltaPosition.Length() - b.deltaPosition.Length());
    switch (isEnLarge(oldPos1, oldPos2, n1, n2)) {
    case isEnlargeuse::large:
        TestToZoomCameraPhone(step);
        break;
    case isEnlargeuse::small:
        TestToZoomCameraPhone(-step);
        break;
    case isEnlargeuse::none:
        break;
    }
    oldPos1 = n1;
    oldPos2 = n2;
}

void CameraMove::WheelAndKeys() {
    float notches = 0;
    // The wheel over a window is the window's (a list scrolls); over the world it zooms.
    if (const float wheel = engine::Input::mouseScrollDelta().y;
        wheel != 0 && !engine::EventSystem::IsPointerOverGameObject(0))
        notches += wheel;
    if (engine::Input::GetKeyDown(engine::KeyCode::Plus)) notches += 1;
    if (engine::Input::GetKeyDown(engine::KeyCode::Minus)) notches -= 1;
    if (notches == 0) return;
    TestToZoomCameraPhone(notches * kZoomStep);
    // Zooming moves the bounds, so the camera is brought back inside them at once.
    Clamp();
}

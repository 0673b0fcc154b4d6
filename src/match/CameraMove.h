// The match camera's free controller: one finger drags the view, two fingers zoom it (orthographic
// size 6 to 16), and so do the mouse wheel away from any window and the + and - keys; the view stays
// inside the map, give or take the display's side columns, and in the multi-level match it glides onto
// the last boss while it dies. A one-finger drag counts its length in 0.2 s spans; while that count is
// above 0 a tap on a build spot is ignored.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {
class Camera;
class Tilemap;
} // namespace engine
class HunterController;

class CameraMove : public engine::Component {
public:
    enum class isEnlargeuse { none = 0, large = 1, small = 2 };
    static constexpr float kMinSize = 6, kMaxSize = 16;
    /// Orthographic size one wheel notch or one + / - press zooms by.
    static constexpr float kZoomStep = 1;

    engine::Ref<engine::Transform> Camera;
    engine::Ref<engine::Tilemap> Map;
    float mapWidth = 0, mapHeight = 0;
    engine::Vec3 mapCenter;
    engine::Vec3 mapBoundsX, mapBoundsY; // (lowest, highest, 0)
    engine::Vec3 cameraSize;
    float zPos = 0;
    float moveTouchSpeed = 0.1f;
    float moveTouchX = 0, moveTouchY = 0;
    engine::Vec3 oldPos1, oldPos2;
    bool touchInit = false;
    float touchTime = 0;
    float touchTimeMax = 0.2f;
    /// Width of the display's side button columns, in pixels of the canvas's reference resolution:
    /// the view may pass the map's side edges by that much, so no spot stays under a button.
    float sideColumns = 180;
    int TouchTimeCount = 0;
    engine::Ref<HunterController> hunter;

    static const engine::FieldTable<CameraMove>& Fields();

    /// Puts the camera at the point, then clamps it into the bounds for the current zoom.
    void MoveTo(engine::Vec3 targetPosition);
    static isEnlargeuse isEnLarge(engine::Vec3 oldP1, engine::Vec3 oldP2, engine::Vec3 newP1,
                                  engine::Vec3 newP2);
    /// d > 0 zooms in; d < 0 zooms out only while the camera lies strictly inside the bounds of the
    /// larger view.
    void TestToZoomCameraPhone(float distance);
    /// The visible size and the camera bounds for an orthographic size.
    void ComputeBounds(float size);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    engine::Camera* Cam() const;
    void Clamp();
    void Drag();
    void Pinch();
    void WheelAndKeys();
    /// World units the view may pass each side edge of the map by at this size (0 with no canvas).
    float SideMargin(float size) const;
};

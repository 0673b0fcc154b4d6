// The orthographic camera that shows the world: its view is 2 x orthographicSize world units high
// and as wide as the screen's aspect allows, centred on the camera's x and y. Camera::main() is the
// camera the world is drawn through: the first active camera tagged "MainCamera", else the first
// active camera. Screen points are pixels from the lower-left corner; a screen point's z is the
// distance in front of the camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5;
    bool orthographic = true;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float depth = -1;

    static const FieldTable<Camera>& Fields();

    /// The camera the world is drawn through, or nullptr when there is none.
    static Camera* main();
    /// Active, enabled cameras in the order they were enabled.
    static std::vector<Camera*> allCameras();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    /// The world rectangle in view.
    Rect viewRect() const;
    /// World units per screen pixel.
    float unitsPerPixel() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine

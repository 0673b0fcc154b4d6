// The root of a UI tree. A screen-space canvas sizes its RectTransform to the screen's upright area
// (Screen::UprightArea: the whole of a phone-shaped window, the centred 9:16 column of a wider one)
// divided by its scale factor (from a CanvasScaler when it has one); an overlay canvas maps one canvas
// unit times the scale factor to one screen pixel and draws over everything, a camera canvas is placed
// in front of `worldCamera` (its "UI camera"; without one it behaves as an overlay), and a world-space
// canvas is an ordinary rectangle in the world, sorted with the sprites. Canvases receive pointer
// events only with a GraphicRaycaster component on the root canvas.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

#include <string>
#include <vector>

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    /// A nested canvas with this set is drawn on its own, by its own sorting order.
    bool overrideSorting = false;
    float referencePixelsPerUnit = 100;

    static const FieldTable<Canvas>& Fields();

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    /// Canvas units to screen pixels (screen-space canvases); 1 for world-space canvases.
    float scaleFactor() const;
    void SetScaleFactor(float f) { scaleFactor_ = f; }
    /// The camera that maps this canvas's world space to the screen: nullptr for overlays (world
    /// units are pixels there), the UI camera for camera canvases, the world camera (or the main one)
    /// for world-space canvases.
    Camera* eventCamera() const;
    /// True when drawn and hit-tested as a screen overlay (an overlay, or a camera canvas without camera).
    bool isOverlay() const;

    /// Sizes and places a screen-space root canvas for the current screen; the view calls it each frame.
    void UpdateRootRect();
    /// Active root canvases (and nested ones with overrideSorting), in hierarchy order.
    static std::vector<Canvas*> DrawnCanvases();
    /// Lays out every canvas now.
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1;
};

/// Marks a root canvas as one that pointer events hit.
class GraphicRaycaster : public Component {
public:
    bool ignoreReversedGraphics = true;
    static const FieldTable<GraphicRaycaster>& Fields();
};

} // namespace engine

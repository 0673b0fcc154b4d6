// Base of the world's drawable components (sprites, lines, world texts): their sorting layer and
// order, and the hook the draw pass calls.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {

class DrawContext;

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    /// Appends this renderer's commands; called only while it is active and enabled.
    virtual void Draw(DrawContext& ctx) = 0;
    /// World-space bounding rectangle.
    virtual Rect bounds() const = 0;
    bool isVisible() const { return isActiveAndEnabled(); }

    static const FieldTable<Renderer>& Fields();
};

} // namespace engine

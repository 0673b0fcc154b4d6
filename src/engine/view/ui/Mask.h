// Clipping of a UI subtree to a rectangle: RectMask2D clips its children to its rect; Mask does the
// same with the graphic on its object, which it draws only when showMaskGraphic is set. Clipping is
// by the rect's screen-aligned bounds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

class RectMask2D : public Component {
public:
    static const FieldTable<RectMask2D>& Fields();
};

class Mask : public Component {
public:
    bool showMaskGraphic = true;
    static const FieldTable<Mask>& Fields();
};

} // namespace engine

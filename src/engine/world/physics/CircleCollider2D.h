// A circle shape: `radius` in the object's own units (scaled by its larger axis), centred on `offset`.
#pragma once

#include "engine/world/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    static const FieldTable<CircleCollider2D>& Fields();

protected:
    ColliderShape LocalShape() const override;
};

} // namespace engine

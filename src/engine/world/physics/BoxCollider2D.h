// A box shape: `size` in the object's own units, centred on `offset`, turned with the object.
#pragma once

#include "engine/world/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    static const FieldTable<BoxCollider2D>& Fields();

protected:
    ColliderShape LocalShape() const override;
};

} // namespace engine

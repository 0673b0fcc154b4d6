// Colliders: joining and leaving the physics world, and the two shapes.
#include "engine/world/physics/Collider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathJson.h"
#include "engine/world/physics/BoxCollider2D.h"
#include "engine/world/physics/CircleCollider2D.h"
#include "engine/world/physics/PhysicsWorld.h"

namespace engine {

// Registers the collider types with their fields and passes enabling, disabling and destruction on
// to PhysicsWorld. On enabling, the world asks LocalShape for the geometry, builds a fixture from
// it and fills link_ and attached_; OnDisable and the destructor have that undone. The two lookups
// here use those members only after checking the link against the current world.
KM_REGISTER_COMPONENT(Collider2D);
KM_REGISTER_FIELDS(Collider2D);
KM_REGISTER_COMPONENT_BASE(BoxCollider2D, Collider2D);
KM_REGISTER_FIELDS(BoxCollider2D);
KM_REGISTER_COMPONENT_BASE(CircleCollider2D, Collider2D);
KM_REGISTER_FIELDS(CircleCollider2D);

const FieldTable<Collider2D>& Collider2D::Fields() {
    static const auto t = FieldTable<Collider2D>()
                              .Add("offset", &Collider2D::offset)
                              .Add("isTrigger", &Collider2D::isTrigger)
                              .Add("density", &Collider2D::density)
                              .Add("friction", &Collider2D::friction)
                              .Add("bounciness", &Collider2D::bounciness);
    return t;
}

const FieldTable<BoxCollider2D>& BoxCollider2D::Fields() {
    static const auto t = FieldTable<BoxCollider2D>().Add("size", &BoxCollider2D::size);
    return t;
}

const FieldTable<CircleCollider2D>& CircleCollider2D::Fields() {
    static const auto t = FieldTable<CircleCollider2D>().Add("radius", &CircleCollider2D::radius);
    return t;
}

ColliderShape BoxCollider2D::LocalShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Box;
    s.center = offset;
    // ColliderShape stores half extents: a size of {1, 1} becomes a halfSize of {0.5, 0.5}.
    s.halfSize = size / 2;
    return s;
}

ColliderShape CircleCollider2D::LocalShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Circle;
    s.center = offset;
    s.radius = radius;
    return s;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // A world reset leaves attached_ at its old value, so the link decides whether it may be
    // returned.
    return PhysicsWorld::Valid(link_) ? attached_ : nullptr;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    return PhysicsWorld::Valid(link_) && link_.fixture->TestPoint({point.x, point.y});
}

void Collider2D::OnEnable() {
    PhysicsWorld::Get().AttachCollider(this);
}

void Collider2D::OnDisable() {
    // IfExists, because Get would create a world just to leave it.
    if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->DetachCollider(this);
}

Collider2D::~Collider2D() {
    // The link is tested too, so a collider that OnDisable already detached is not detached twice.
    if (PhysicsWorld* w = PhysicsWorld::IfExists(); w && PhysicsWorld::Valid(link_)) w->DetachCollider(this);
}

} // namespace engine

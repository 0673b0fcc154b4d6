// Collider2D: the shape of an object for 2D physics, on the Rigidbody2D of its object or of an
// ancestor (moved with it), or, with none, on a static body of its own. A sensor (isTrigger) reports
// trigger callbacks and blocks nothing. Disabling the collider (or its object) takes it out of the
// world: it stops reporting, and pairs it touched get their exit callbacks.
// Fields may be changed at any time; the world picks the change up at its next step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/world/physics/Collision2D.h"

#include <cstdint>

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

/// A shape in the space of the body it sits on.
struct ColliderShape {
    enum Kind { Circle, Box } kind = Circle;
    Vec2 center;
    Vec2 halfSize; // box
    float radius = 0;
    float angle = 0; // radians
    bool operator==(const ColliderShape&) const = default;
};

namespace detail {
/// Physics handles that a copied component must not share (Instantiate makes new ones).
struct PhysicsLink {
    b2Body* body = nullptr;       // the body this part sits on (its own static body, or the rigidbody's)
    b2Fixture* fixture = nullptr; // colliders only
    uint64_t world = 0;           // the physics world they belong to (stale after a test reset)
    PhysicsLink() = default;
    PhysicsLink(const PhysicsLink&) {}
    PhysicsLink& operator=(const PhysicsLink&) = delete;
    void Clear() {
        body = nullptr;
        fixture = nullptr;
        world = 0;
    }
};
} // namespace detail

class Collider2D : public Component {
public:
    Vec2 offset;
    bool isTrigger = false;
    float density = 1;
    float friction = 0.4f;
    float bounciness = 0;

    /// The body it moves with, or nullptr when it sits on a static body of its own (or is disabled).
    Rigidbody2D* attachedRigidbody() const;
    /// True when the world point lies inside the shape (an enabled collider only).
    bool OverlapPoint(Vec2 point) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Collider2D() override;

    static const FieldTable<Collider2D>& Fields();

protected:
    /// The shape in the collider's own space, before its transform and the body's.
    virtual ColliderShape LocalShape() const = 0;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    detail::PhysicsLink link_;
    Rigidbody2D* attached_ = nullptr;
    // What the fixture was made from, to notice changes.
    ColliderShape builtShape_;
    bool builtTrigger_ = false;
    int builtLayer_ = -1;
    float builtDensity_ = 0, builtFriction_ = 0, builtBounciness_ = 0;
    Vec2 staticPosition_;
    float staticAngle_ = 0;
};

} // namespace engine

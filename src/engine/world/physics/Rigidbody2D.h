// Rigidbody2D: a body of the 2D physics world that moves its object. Dynamic bodies are moved by
// velocity and forces and are blocked by other colliders; kinematic bodies follow their velocity and
// block but are never blocked; static bodies never move. Movers that must set off sensors are dynamic
// (gravity scale 0): kinematic and static bodies report no contacts with static colliders.
// Changing the object's transform teleports the body at the next step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/world/physics/Collider2D.h"

#include <optional>
#include <vector>

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
/// Files name body types "Dynamic", "Kinematic" or "Static"; any other name is an error.
void to_json(Json& j, RigidbodyType2D t);
void from_json(const Json& j, RigidbodyType2D& t);

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const; // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    Vec2 position() const;
    /// Rotation about z in degrees.
    float rotation() const;
    /// Moves the body and its object there now, through anything in the way.
    void SetPosition(Vec2 p);
    /// Moves towards `target` during the next step as a velocity, so that walls and closed doors still
    /// stop it; the body's own velocity is back afterwards. The last call before a step wins.
    void MovePosition(Vec2 target);
    /// Pushes with `force` (mass times units per second squared) during the next step.
    void AddForce(Vec2 force);

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody2D() override;

    static const FieldTable<Rigidbody2D>& Fields();

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    detail::PhysicsLink link_;
    Vec2 velocity_;
    float angularVelocity_ = 0;
    std::optional<Vec2> moveTarget_;
    Vec2 restoreVelocity_;
    bool restore_ = false;
    Vec2 syncedPosition_;
    float syncedAngle_ = 0;
    struct Applied {
        RigidbodyType2D type = RigidbodyType2D::Dynamic;
        float gravityScale = 1, mass = 1, drag = 0, angularDrag = 0;
        bool freezeRotation = false;
    } applied_;
};

} // namespace engine

// What a collision callback is told: the other object's collider and body, the contact points and
// the speed at which the two met. Trigger callbacks get only the other collider.
#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal; // from this object towards the other
};

struct Collision2D {
    Collider2D* collider = nullptr;      // the other object's collider
    Collider2D* otherCollider = nullptr; // this object's own collider
    Rigidbody2D* rigidbody = nullptr;    // the other's body, nullptr for a static collider
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr; // the other object
    Transform* transform = nullptr;
    Vec2 relativeVelocity;                // the other's velocity minus this one's, when they met
    std::vector<ContactPoint2D> contacts; // empty in exit callbacks
};

} // namespace engine

// The engine side of 2D physics: owns the Box2D world, makes and removes the bodies and fixtures of
// Rigidbody2D and Collider2D components, keeps bodies and transforms in step, and queues Box2D's
// contact reports (made while the world is locked) to run them as callbacks after the step.
// Internal to the world module; game code uses the components and Physics2D.
#pragma once

#include "engine/core/Object.h"
#include "engine/world/physics/Collider2D.h"
#include "engine/world/physics/Physics2D.h"
#include "engine/world/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <array>
#include <memory>
#include <vector>

namespace engine {

class PhysicsWorld : public b2ContactListener {
public:
    /// The world, made on first use.
    static PhysicsWorld& Get();
    /// The world if one exists (destructors must not make one).
    static PhysicsWorld* IfExists();
    /// True when `link` belongs to the current world.
    static bool Valid(const detail::PhysicsLink& link);

    b2World& world() { return *world_; }
    uint64_t id() const { return id_; }

    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    /// Removes a body that is being freed, without moving its colliders anywhere.
    void DropBody(Rigidbody2D* rb);
    void AttachCollider(Collider2D* c);
    void DetachCollider(Collider2D* c);
    void UpdateMass(Rigidbody2D* rb);

    void Step(float dt);
    int bodyCount() const { return world_->GetBodyCount(); }

    /// Layer bit of an object's layer; layers above 15 log once and act as layer 0.
    static int LayerOf(const Collider2D* c);
    uint16_t maskOf(int layer) const { return matrix_[size_t(layer)]; }
    void SetLayerCollision(int a, int b, bool collide);
    bool hitTriggers = true;
    bool startInColliders = true;

    /// Ends the world (test reset): every body goes, handles turn stale.
    void Reset();

    // b2ContactListener
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    PhysicsWorld();
    void SyncBeforeStep(float dt);
    void SyncAfterStep();
    void Deliver();
    void Refilter();
    b2Fixture* MakeFixture(Collider2D* c, b2Body* body);
    ColliderShape ShapeOnBody(const Collider2D* c, Vec2 bodyPosition, float bodyAngle) const;
    static Rigidbody2D* FindBody(const Collider2D* c);

    struct ContactEvent {
        bool begin;
        bool trigger;
        Ref<Collider2D> a, b;
        Vec2 relativeVelocity;              // b's minus a's
        std::vector<ContactPoint2D> points; // normals from a towards b
    };
    struct Pair {
        Ref<Collider2D> a, b;
        bool trigger;
        bool fresh; // began in the step just taken
    };

    std::unique_ptr<b2World> world_;
    uint64_t id_ = 0;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<ContactEvent> events_;
    std::vector<Pair> touching_;
    std::array<uint16_t, Physics2D::kLayerCount> matrix_;
};

} // namespace engine

// Rigidbody2D: settings, velocity and moves, forwarded to its Box2D body.
#include "engine/world/physics/Rigidbody2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/world/physics/PhysicsWorld.h"

#include <numbers>

namespace engine {

// Reads and writes a body's motion through its Box2D body while link_ is valid, and falls back to
// stored velocities or the transform when it is not. Enabling the component adds it to the physics
// world, disabling removes it and the destructor drops it. Velocities and positions reach a live
// body at once, whereas a move target is only stored for the next step.
KM_REGISTER_COMPONENT(Rigidbody2D);
KM_REGISTER_FIELDS(Rigidbody2D);

namespace {
// Degrees per radian, about 57.3. Values from Box2D are multiplied by it and values for Box2D
// divided: 90 degrees per second goes in as about 1.571.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}

void to_json(Json& j, RigidbodyType2D t) {
    j = t == RigidbodyType2D::Dynamic ? "Dynamic" : t == RigidbodyType2D::Kinematic ? "Kinematic" : "Static";
}

// The match is case-sensitive, so "dynamic" throws; a value that is not a string already throws in
// get.
void from_json(const Json& j, RigidbodyType2D& t) {
    std::string s = j.get<std::string>();
    if (s == "Dynamic")
        t = RigidbodyType2D::Dynamic;
    else if (s == "Kinematic")
        t = RigidbodyType2D::Kinematic;
    else if (s == "Static")
        t = RigidbodyType2D::Static;
    else
        throw std::invalid_argument("a body type is \"Dynamic\", \"Kinematic\" or \"Static\", not \"" + s +
                                    "\"");
}

const FieldTable<Rigidbody2D>& Rigidbody2D::Fields() {
    static const auto t = FieldTable<Rigidbody2D>()
                              .Add("bodyType", &Rigidbody2D::bodyType)
                              .Add("gravityScale", &Rigidbody2D::gravityScale)
                              .Add("mass", &Rigidbody2D::mass)
                              .Add("drag", &Rigidbody2D::drag)
                              .Add("angularDrag", &Rigidbody2D::angularDrag)
                              .Add("freezeRotation", &Rigidbody2D::freezeRotation);
    return t;
}

Vec2 Rigidbody2D::velocity() const {
    if (!PhysicsWorld::Valid(link_)) return velocity_;
    b2Vec2 v = link_.body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    // Cancels putting back the velocity saved for a MovePosition, which would otherwise replace
    // the one set here.
    restore_ = false;
    if (!PhysicsWorld::Valid(link_)) return;
    link_.body->SetLinearVelocity({v.x, v.y});
    // A zero velocity leaves a sleeping body asleep.
    if (v != Vec2{}) link_.body->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
    return PhysicsWorld::Valid(link_) ? link_.body->GetAngularVelocity() * kDegrees : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (PhysicsWorld::Valid(link_)) link_.body->SetAngularVelocity(degreesPerSecond / kDegrees);
}

Vec2 Rigidbody2D::position() const {
    if (!PhysicsWorld::Valid(link_)) return transform()->position().xy();
    b2Vec2 p = link_.body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return PhysicsWorld::Valid(link_) ? link_.body->GetAngle() * kDegrees : transform()->rotation();
}

void Rigidbody2D::SetPosition(Vec2 p) {
    Transform* t = transform();
    t->SetPosition({p.x, p.y, t->position().z});
    if (!PhysicsWorld::Valid(link_)) return;
    link_.body->SetTransform({p.x, p.y}, link_.body->GetAngle());
    link_.body->SetAwake(true);
    // Recorded as already in step, so that the next step does not take this move for an outside
    // change of the transform and teleport the body again.
    syncedPosition_ = t->position().xy();
}

void Rigidbody2D::MovePosition(Vec2 target) {
    moveTarget_ = target;
}

void Rigidbody2D::AddForce(Vec2 force) {
    // Without a live body the force is lost, not kept for later; true wakes a sleeping body.
    if (PhysicsWorld::Valid(link_)) link_.body->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Get().AddBody(this);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->RemoveBody(this);
}

Rigidbody2D::~Rigidbody2D() {
    if (PhysicsWorld* w = PhysicsWorld::IfExists()) w->DropBody(this);
}

} // namespace engine

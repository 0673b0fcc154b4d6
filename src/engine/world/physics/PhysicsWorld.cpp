// The Box2D world behind the physics components: bodies, fixtures, stepping and contact callbacks.
#include "engine/world/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
// Keeps a Box2D world in agreement with the Transforms of bodies and colliders and turns its
// contacts into component callbacks. A step pushes changed fields and moves into Box2D, runs the
// solver, writes the results back to the Transforms and then delivers the events that BeginContact
// and EndContact queued. Components carry a link stamped with the world's id, and Reset takes a
// new id, which makes older links invalid. bodies_ and colliders_ hold raw pointers, so a
// component must be taken out of them before it is gone.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Starts at 1 because a cleared link has world 0, which must match no world.
uint64_t g_nextWorld = 1;
PhysicsWorld* g_world = nullptr;

// Tests g_world directly, so a reset before any physics was used does not create a world.
const bool g_reset = RegisterReset([] {
    if (g_world) g_world->Reset();
});
// Initialising this constant registers the hook at startup. Get is called inside the hook, so the
// world itself is not created until a step or an earlier user asks for it.
const bool g_hook = [] {
    Loop::AddFixedStepHook([] { PhysicsWorld::Get().Step(Time::fixedDeltaTime()); });
    return true;
}();

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
// Anticlockwise: (1, 0) turned by pi/2 becomes (0, 1).
Vec2 Rotate(Vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
/// Shapes compare with a tolerance: positions read back through transforms wobble in the last bits.
bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    // The tolerance is absolute up to 1 and grows with the value beyond it: 0.0001 for 0.5, but
    // 0.02 for 200.
    auto near = [](float x, float y) { return std::fabs(x - y) <= 1e-4f * std::max(1.f, std::fabs(x)); };
    return a.kind == b.kind && near(a.center.x, b.center.x) && near(a.center.y, b.center.y) &&
           near(a.halfSize.x, b.halfSize.x) && near(a.halfSize.y, b.halfSize.y) && near(a.radius, b.radius) &&
           near(a.angle, b.angle);
}
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

/// Components that hear a collider's callbacks: its object's, and its body's object's when another.
/// Handles, because a callback may destroy the next listener; `out` is reused to spare allocations.
void Listeners(Collider2D* c, std::vector<Ref<Component>>& out) {
    out.clear();
    auto add = [&](GameObject* g) {
        for (const auto& comp : g->components())
            if (comp && comp.get() != g->transform() && comp->IsAlive()) out.emplace_back(comp.get());
    };
    add(c->gameObject());
    if (Rigidbody2D* rb = c->attachedRigidbody(); rb && rb->gameObject() != c->gameObject())
        add(rb->gameObject());
}

// Calls `fn` for the listeners of `c`. The shared buffer is swapped out during delivery, so a
// callback that leads to another Send finds an empty one instead of overwriting the list being
// walked.
template <class F> void Send(Collider2D* c, const char* what, F&& fn) {
    static thread_local std::vector<Ref<Component>> listeners;
    std::vector<Ref<Component>> mine;
    mine.swap(listeners); // a nested delivery gets a buffer of its own
    Listeners(c, mine);
    for (const Ref<Component>& r : mine) {
        Component* comp = r.get();
        // Tested right before the call, since an earlier listener may have destroyed this one or
        // deactivated its object.
        if (!comp || !comp->gameObject()->activeInHierarchy()) continue;
        World::Guard(comp, what, [&] { fn(comp); });
    }
    // Hands the buffer back with its capacity for the next delivery.
    mine.swap(listeners);
}
} // namespace

PhysicsWorld::PhysicsWorld() {
    matrix_.fill(0xFFFF);
    Reset();
}

PhysicsWorld& PhysicsWorld::Get() {
    // Never freed: components destroyed at exit may still ask for it.
    if (!g_world) g_world = new PhysicsWorld();
    return *g_world;
}

PhysicsWorld* PhysicsWorld::IfExists() {
    return g_world;
}

// Tells whether a link's Box2D pointers may be used. The pointer alone is not enough: after Reset
// it still has its old value although its world was destroyed, and only the id shows that.
bool PhysicsWorld::Valid(const detail::PhysicsLink& link) {
    return link.body && g_world && link.world == g_world->id_;
}

void PhysicsWorld::Reset() {
    // The old world is cut off from this listener before the assignment below destroys it.
    if (world_) world_->SetContactListener(nullptr);
    world_ = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    world_->SetContactListener(this);
    // The new id disowns the links of existing components without visiting them; they join the new
    // world only when attached again.
    id_ = g_nextWorld++;
    bodies_.clear();
    colliders_.clear();
    events_.clear();
    touching_.clear();
    matrix_.fill(0xFFFF);
    hitTriggers = true;
    startInColliders = true;
}

// --- bodies and fixtures -------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    Transform* t = rb->transform();
    b2BodyDef def;
    def.type = rb->bodyType == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : rb->bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                            : b2_staticBody;
    Vec3 p = t->position();
    def.position = {p.x, p.y};
    // Transforms and components use degrees, Box2D radians: 90 becomes about 1.571.
    def.angle = t->rotation() / kDegrees;
    // For a body that was in the world before, these are the velocities RemoveBody saved.
    def.linearVelocity = ToB2(rb->velocity_);
    def.angularVelocity = rb->angularVelocity_ / kDegrees;
    def.gravityScale = rb->gravityScale;
    def.linearDamping = rb->drag;
    def.angularDamping = rb->angularDrag;
    def.fixedRotation = rb->freezeRotation;
    // The link must be complete before the collider loop below, because FindBody passes over
    // bodies whose link is not valid.
    rb->link_.body = world_->CreateBody(&def);
    rb->link_.world = id_;
    // Records the pose the body was made with, so the next step does not take it for a move by
    // game code.
    rb->syncedPosition_ = {p.x, p.y};
    rb->syncedAngle_ = t->rotation();
    rb->applied_ = {rb->bodyType, rb->gravityScale, rb->mass, rb->drag, rb->angularDrag, rb->freezeRotation};
    bodies_.push_back(rb);
    UpdateMass(rb);
    // Colliders below that sat on static bodies (or on an outer body) move onto this one.
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>())
        if (Valid(c->link_) && c->attached_ != rb && FindBody(c) == rb) {
            // FindBody already returned `rb`, so colliders that belong to a nearer rigidbody stay
            // where they are. Detaching comes first because it needs the old attached_ to know
            // what to destroy.
            DetachCollider(c);
            AttachCollider(c);
        }
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    if (!Valid(rb->link_)) return;
    // Remembers the colliders to attach again; the loop walks a copy because DetachCollider erases
    // from colliders_.
    std::vector<Collider2D*> moved;
    for (Collider2D* c : std::vector<Collider2D*>(colliders_))
        if (c->attached_ == rb) {
            DetachCollider(c);
            moved.push_back(c);
        }
    // Read before the body is destroyed, so that a later AddBody can continue with the same
    // motion.
    rb->velocity_ = FromB2(rb->link_.body->GetLinearVelocity());
    rb->angularVelocity_ = rb->link_.body->GetAngularVelocity() * kDegrees;
    world_->DestroyBody(rb->link_.body);
    // Cleared before the colliders are attached again, or FindBody would still choose this body.
    rb->link_.Clear();
    std::erase(bodies_, rb);
    // Colliders that stay in the world fall back on a static body (or an outer rigidbody).
    for (Collider2D* c : moved)
        if (c->isActiveAndEnabled() && c->gameObject()->activeInHierarchy()) AttachCollider(c);
}

void PhysicsWorld::DropBody(Rigidbody2D* rb) {
    if (!Valid(rb->link_)) return;
    // Only this body's own parts are touched: at shutdown the objects around it may be gone already.
    for (Collider2D* c : std::vector<Collider2D*>(colliders_))
        if (c->attached_ == rb) {
            // Destroying the body also frees its fixtures, so the links to them are cleared here.
            // Unlike RemoveBody, this attaches the colliders to nothing else.
            c->link_.Clear();
            c->attached_ = nullptr;
            std::erase(colliders_, c);
        }
    world_->DestroyBody(rb->link_.body);
    rb->link_.Clear();
    std::erase(bodies_, rb);
}

// Walks from the collider's own object towards the root, so the nearest rigidbody in the world
// wins. One without a valid link is passed over in favour of an outer one.
Rigidbody2D* PhysicsWorld::FindBody(const Collider2D* c) {
    for (const GameObject* g = c->gameObject(); g; g = g->parentObject())
        if (Rigidbody2D* rb = g->GetComponent<Rigidbody2D>(); rb && Valid(rb->link_)) return rb;
    return nullptr;
}

int PhysicsWorld::LayerOf(const Collider2D* c) {
    int layer = c->gameObject()->layer();
    if (layer >= 0 && layer < Physics2D::kLayerCount) return layer;
    // Logged once, because LayerOf runs for the colliders in the world on each step.
    LogOnce(
        LogLevel::Error, "physics",
        Str("object \"", c->gameObject()->name(), "\" is on layer ", layer, "; physics has layers 0 to 15"));
    return 0;
}

ColliderShape PhysicsWorld::ShapeOnBody(const Collider2D* c, Vec2 bodyPosition, float bodyAngle) const {
    ColliderShape s = c->LocalShape();
    const Transform* t = c->transform();
    Vec3 scale = t->lossyScale();
    Vec2 world = t->TransformPoint(Vec3(s.center)).xy();
    // Takes the world position into the body's frame. With the body at (10, 0) turned by 90
    // degrees and the centre at (10, 2), the difference (0, 2) turned back gives (2, 0).
    s.center = Rotate(world - bodyPosition, -bodyAngle);
    s.angle += t->rotation() / kDegrees - bodyAngle;
    // Mirrored objects have a negative scale, but extents must stay positive.
    s.halfSize = {s.halfSize.x * std::fabs(scale.x), s.halfSize.y * std::fabs(scale.y)};
    // A circle cannot become an ellipse, so the larger axis counts: radius 0.5 at scale (2, 3)
    // becomes 1.5.
    s.radius *= std::max(std::fabs(scale.x), std::fabs(scale.y));
    return s;
}

b2Fixture* PhysicsWorld::MakeFixture(Collider2D* c, b2Body* body) {
    ColliderShape s = ShapeOnBody(c, FromB2(body->GetPosition()), body->GetAngle());
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (s.kind == ColliderShape::Circle) {
        circle.m_p = ToB2(s.center);
        // A lower bound keeps a zero radius, and below a zero box side, from giving Box2D a
        // degenerate shape.
        circle.m_radius = std::max(s.radius, 0.001f);
        def.shape = &circle;
    } else {
        box.SetAsBox(std::max(s.halfSize.x, 0.001f), std::max(s.halfSize.y, 0.001f), ToB2(s.center), s.angle);
        def.shape = &box;
    }
    int layer = LayerOf(c);
    def.density = c->density;
    def.friction = c->friction;
    def.restitution = c->bounciness;
    def.isSensor = c->isTrigger;
    def.filter.categoryBits = uint16_t(1u << layer);
    def.filter.maskBits = matrix_[size_t(layer)];
    // ColliderOf and the queries get from a fixture back to its collider through this pointer.
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    // The shape is stored without the lower bounds used above. SyncBeforeStep compares against an
    // unbounded shape as well, so a collider of size 0 does not look changed on each step.
    c->builtShape_ = s;
    c->builtTrigger_ = c->isTrigger;
    c->builtLayer_ = layer;
    c->builtDensity_ = c->density;
    c->builtFriction_ = c->friction;
    c->builtBounciness_ = c->bounciness;
    // Box2D copies the shape, so the local circle and box may go out of scope.
    return body->CreateFixture(&def);
}

void PhysicsWorld::AttachCollider(Collider2D* c) {
    // Attaching twice must not leave a second fixture or a second entry in colliders_.
    if (Valid(c->link_)) DetachCollider(c);
    Rigidbody2D* rb = FindBody(c);
    b2Body* body = rb ? rb->link_.body : nullptr;
    if (!body) {
        b2BodyDef def;
        Vec3 p = c->transform()->position();
        def.position = {p.x, p.y};
        def.angle = c->transform()->rotation() / kDegrees;
        // A b2BodyDef is static unless told otherwise, which is what a collider without a
        // rigidbody needs.
        body = world_->CreateBody(&def);
        c->staticPosition_ = {p.x, p.y};
        c->staticAngle_ = c->transform()->rotation();
    }
    c->attached_ = rb;
    c->link_.body = body;
    c->link_.world = id_;
    c->link_.fixture = MakeFixture(c, body);
    colliders_.push_back(c);
    // Has to follow MakeFixture: adding a fixture can make Box2D recompute the mass from
    // densities, which would replace the rigidbody's own.
    if (rb) UpdateMass(rb);
}

void PhysicsWorld::DetachCollider(Collider2D* c) {
    if (Valid(c->link_)) {
        // Box2D reports the end of every contact of the fixture here; the exits run after the next step.
        if (c->attached_)
            c->link_.body->DestroyFixture(c->link_.fixture);
        else
            world_->DestroyBody(c->link_.body);
        if (c->attached_) UpdateMass(c->attached_);
    }
    // Runs for a stale link too, so that no old pointer remains in the collider.
    c->link_.Clear();
    c->attached_ = nullptr;
    std::erase(colliders_, c);
}

// Gives the body the mass set on the rigidbody, while the fixtures' densities still decide how it
// is spread.
void PhysicsWorld::UpdateMass(Rigidbody2D* rb) {
    b2Body* b = rb->link_.body;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Starts again from the fixtures, so that the inertia is not scaled on top of an earlier
    // scaling.
    b->ResetMassData();
    b2MassData m;
    b->GetMassData(&m);
    float mass = std::max(rb->mass, 1e-4f);
    // Inertia follows the mass in proportion. If the fixtures give mass 4 and inertia 2 and the
    // rigidbody asks for 10, the factor is 2.5 and the inertia 5. Without fixture mass there is
    // nothing to scale, and the division is skipped.
    if (m.mass > 0) m.I *= mass / m.mass;
    m.mass = mass;
    b->SetMassData(&m);
}

// --- layers --------------------------------------------------------------------------------------

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    // Both rows change together, because Box2D's default filter lets a pair collide only if each
    // mask admits the other's category. Parting layers 2 and 5 clears bit 5 in row 2 and bit 2 in
    // row 5.
    auto bit = [](int l) { return uint16_t(1u << l); };
    if (collide) {
        matrix_[size_t(a)] |= bit(b);
        matrix_[size_t(b)] |= bit(a);
    } else {
        matrix_[size_t(a)] &= uint16_t(~bit(b));
        matrix_[size_t(b)] &= uint16_t(~bit(a));
    }
    Refilter();
}

void PhysicsWorld::Refilter() {
    for (Collider2D* c : colliders_) {
        b2Filter f = c->link_.fixture->GetFilterData();
        // Uses the layer the fixture was built with, which its category bits still show; a layer
        // changed since then is handled in SyncBeforeStep.
        f.maskBits = matrix_[size_t(c->builtLayer_)];
        c->link_.fixture->SetFilterData(f);
    }
}

// --- stepping ------------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    SyncBeforeStep(dt);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    SyncAfterStep();
    // Callbacks run after the Box2D step because the world is locked during it and refuses to
    // create or destroy bodies and fixtures. Here they may enable, disable or destroy colliders.
    Deliver();
}

void PhysicsWorld::SyncBeforeStep(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->link_.body;
        Rigidbody2D::Applied now{rb->bodyType, rb->gravityScale, rb->mass,
                                 rb->drag,     rb->angularDrag,  rb->freezeRotation};
        auto& was = rb->applied_;
        if (now.type != was.type)
            b->SetType(now.type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                       : now.type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                : b2_staticBody);
        if (now.gravityScale != was.gravityScale) b->SetGravityScale(now.gravityScale);
        if (now.drag != was.drag) b->SetLinearDamping(now.drag);
        if (now.angularDrag != was.angularDrag) b->SetAngularDamping(now.angularDrag);
        if (now.freezeRotation != was.freezeRotation) b->SetFixedRotation(now.freezeRotation);
        bool massChanged = now.mass != was.mass || now.type != was.type;
        was = now;
        if (massChanged) UpdateMass(rb);

        Transform* t = rb->transform();
        Vec2 p = t->position().xy();
        float angle = t->rotation();
        // A difference from the last synced pose means something other than this class moved the
        // object, so the body is placed there directly. The exact comparison works because
        // SyncAfterStep stores values read back from the Transform.
        if (p != rb->syncedPosition_ || angle != rb->syncedAngle_) {
            b->SetTransform(ToB2(p), angle / kDegrees);
            b->SetAwake(true);
            rb->syncedPosition_ = p;
            rb->syncedAngle_ = angle;
        }
        if (rb->moveTarget_) {
            Vec2 target = *rb->moveTarget_;
            // A target serves for one step only.
            rb->moveTarget_.reset();
            if (b->GetType() == b2_staticBody) {
                b->SetTransform(ToB2(target), b->GetAngle());
            } else {
                rb->restoreVelocity_ = FromB2(b->GetLinearVelocity());
                rb->restore_ = true;
                // The body travels to its target instead of jumping, so it meets what lies
                // between. From x = 2 to 2.5 with dt = 0.02 takes a velocity of 25; SyncAfterStep
                // puts the old velocity back.
                b->SetLinearVelocity(ToB2((target - FromB2(b->GetPosition())) / dt));
                b->SetAwake(true);
            }
        }
    }
    // Colliders whose fields, layer or place on their body changed are made again.
    for (Collider2D* c : std::vector<Collider2D*>(colliders_)) {
        b2Body* body = c->link_.body;
        if (!c->attached_) {
            Vec2 p = c->transform()->position().xy();
            float angle = c->transform()->rotation();
            if (p != c->staticPosition_ || angle != c->staticAngle_) {
                body->SetTransform(ToB2(p), angle / kDegrees);
                c->staticPosition_ = p;
                c->staticAngle_ = angle;
            }
        }
        // The collider's place is measured against the pose taken from the Transforms. When body
        // and collider move together, their relative shape stays the same and the fixture is kept.
        Vec2 bodyPosition = c->attached_ ? c->attached_->syncedPosition_ : c->staticPosition_;
        float bodyAngle = (c->attached_ ? c->attached_->syncedAngle_ : c->staticAngle_) / kDegrees;
        bool changed = c->isTrigger != c->builtTrigger_ || LayerOf(c) != c->builtLayer_ ||
                       c->density != c->builtDensity_ || c->friction != c->builtFriction_ ||
                       c->bounciness != c->builtBounciness_ ||
                       !SameShape(ShapeOnBody(c, bodyPosition, bodyAngle), c->builtShape_);
        if (changed) {
            // Destroying the fixture ends its contacts. A pair that still touches therefore gets
            // an exit followed by a new enter in this same step.
            body->DestroyFixture(c->link_.fixture);
            c->link_.fixture = MakeFixture(c, body);
            if (c->attached_) UpdateMass(c->attached_);
        }
    }
}

void PhysicsWorld::SyncAfterStep() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->link_.body;
        if (rb->restore_) {
            // Drops the velocity that only served to reach the move target.
            b->SetLinearVelocity(ToB2(rb->restoreVelocity_));
            rb->restore_ = false;
        }
        if (b->GetType() == b2_staticBody) continue;
        Transform* t = rb->transform();
        Vec2 p = FromB2(b->GetPosition());
        if (p != rb->syncedPosition_) {
            t->SetPosition({p.x, p.y, t->position().z});
            // Read back instead of storing `p`, since a Transform below a parent may return a
            // slightly different value, and the next step would take that for a move. The angle
            // below is handled alike.
            rb->syncedPosition_ = t->position().xy();
        }
        if (!rb->freezeRotation) {
            float angle = b->GetAngle() * kDegrees;
            if (angle != rb->syncedAngle_) {
                t->SetRotation(angle);
                rb->syncedAngle_ = t->rotation();
            }
        }
    }
}

// --- contacts ------------------------------------------------------------------------------------

void PhysicsWorld::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ContactEvent e{true, fa->IsSensor() || fb->IsSensor(), ColliderOf(fa), ColliderOf(fb), {}, {}};
    e.relativeVelocity = FromB2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
    // Sensors have no contact points in Box2D, so trigger events carry none.
    if (!e.trigger) {
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i)
            e.points.push_back({FromB2(m.points[i]), FromB2(m.normal)});
    }
    // Marked fresh so that Deliver sends no stay callback in the step that sends the enter. This
    // precedes the push below, which moves `e` away.
    touching_.push_back({e.a, e.b, e.trigger, true});
    events_.push_back(std::move(e));
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    // The order of the two fixtures stays the same for the life of a contact, so comparing a with
    // a and b with b finds the pair.
    std::erase_if(touching_, [&](const Pair& p) { return p.a == a && p.b == b; });
    events_.push_back({false, trigger, a, b, {}, {}});
}

namespace {
// Describes a contact from the side of `self`, so `collider` is the other one and `otherCollider`
// is the receiver's own.
Collision2D CollisionFor(Collider2D* self, Collider2D* other, Vec2 otherMinusSelf,
                         std::vector<ContactPoint2D> points) {
    Collision2D c;
    c.collider = other;
    c.otherCollider = self;
    c.rigidbody = other->attachedRigidbody();
    c.otherRigidbody = self->attachedRigidbody();
    c.gameObject = other->gameObject();
    c.transform = other->transform();
    c.relativeVelocity = otherMinusSelf;
    c.contacts = std::move(points);
    return c;
}
} // namespace

void PhysicsWorld::Deliver() {
    // The queue is taken out first: a callback that disables a collider causes new EndContact
    // events, and those must wait for the next delivery instead of growing the list being walked.
    auto events = std::move(events_);
    events_.clear();
    for (ContactEvent& e : events) {
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b) continue; // one of them is gone: nobody to name as the other
        if (e.trigger) {
            if (e.begin) {
                Send(a, "OnTriggerEnter2D", [&](Component* c) { c->OnTriggerEnter2D(b); });
                Send(b, "OnTriggerEnter2D", [&](Component* c) { c->OnTriggerEnter2D(a); });
            } else {
                Send(a, "OnTriggerExit2D", [&](Component* c) { c->OnTriggerExit2D(b); });
                Send(b, "OnTriggerExit2D", [&](Component* c) { c->OnTriggerExit2D(a); });
            }
            continue;
        }
        std::vector<ContactPoint2D> flipped = e.points;
        // The stored normal points from a to b. For b the other object lies the opposite way, so
        // (0, 1) becomes (0, -1), and the relative velocity changes sign likewise.
        for (auto& p : flipped)
            p.normal = -p.normal;
        Collision2D forA = CollisionFor(a, b, e.relativeVelocity, e.points);
        Collision2D forB = CollisionFor(b, a, -e.relativeVelocity, flipped);
        if (e.begin) {
            Send(a, "OnCollisionEnter2D", [&](Component* c) { c->OnCollisionEnter2D(forA); });
            Send(b, "OnCollisionEnter2D", [&](Component* c) { c->OnCollisionEnter2D(forB); });
        } else {
            Send(a, "OnCollisionExit2D", [&](Component* c) { c->OnCollisionExit2D(forA); });
            Send(b, "OnCollisionExit2D", [&](Component* c) { c->OnCollisionExit2D(forB); });
        }
    }
    // Pairs that were already touching before this step and still are.
    auto pairs = touching_;
    // Clears the flags in touching_ but not in the copy, so a pair that began in this step is
    // skipped below and gets its first stay in the next one.
    for (Pair& p : touching_)
        p.fresh = false;
    // Walks the copy because a stay callback may detach a collider, which erases pairs from
    // touching_.
    for (const Pair& p : pairs) {
        Collider2D* a = p.a.get();
        Collider2D* b = p.b.get();
        if (p.fresh || !a || !b) continue;
        if (p.trigger) {
            Send(a, "OnTriggerStay2D", [&](Component* c) { c->OnTriggerStay2D(b); });
            Send(b, "OnTriggerStay2D", [&](Component* c) { c->OnTriggerStay2D(a); });
        } else {
            // Stay callbacks name the objects but carry no contact points and a zero relative
            // velocity, as neither is kept in touching_.
            Collision2D forA = CollisionFor(a, b, {}, {});
            Collision2D forB = CollisionFor(b, a, {}, {});
            Send(a, "OnCollisionStay2D", [&](Component* c) { c->OnCollisionStay2D(forA); });
            Send(b, "OnCollisionStay2D", [&](Component* c) { c->OnCollisionStay2D(forB); });
        }
    }
}

} // namespace engine

// Physics settings, layer matrix and queries.
#include "engine/world/physics/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/world/physics/PhysicsWorld.h"

#include <cmath>

namespace engine {
namespace {
// Answers spatial queries and forwards settings to the one PhysicsWorld. A query hands Box2D a
// bounding box or a ray; Box2D reports candidate fixtures to one of the callback classes below,
// which filters them through Seen, makes the exact test where one is needed, and tells Box2D by
// its return value whether to go on. The colliders found come from the user data that PhysicsWorld
// stored in each fixture.
bool LayerOk(int layer) {
    if (layer >= 0 && layer < Physics2D::kLayerCount) return true;
    LogError("physics", Str("layer ", layer, " is outside 0 to 15"));
    return false;
}

/// Whether a query with this mask sees the fixture.
bool Seen(b2Fixture* f, int layerMask) {
    const auto* c = reinterpret_cast<const Collider2D*>(f->GetUserData().pointer);
    if (!c || (f->IsSensor() && !PhysicsWorld::Get().hitTriggers)) return false;
    // The category holds the single bit of the collider's layer: layer 3 gives 8, which a mask of
    // 0xFFFF lets through and a mask of 4 does not.
    return (layerMask & int(f->GetFilterData().categoryBits)) != 0;
}

// Collects overlapping colliders into the caller's buffer. The query shape is already in world
// coordinates, so its own transform stays the identity.
class OverlapQuery : public b2QueryCallback {
public:
    OverlapQuery(const b2Shape& shape, std::span<Collider2D*> out, int mask)
        : shape_(shape), out_(out), mask_(mask) {
        xf_.SetIdentity();
    }
    bool ReportFixture(b2Fixture* f) override {
        if (count_ >= out_.size()) return false;
        if (!Seen(f, mask_)) return true;
        if (!Overlaps(f)) return true;
        out_[count_++] = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        // Returning false ends the Box2D query, so no further exact tests are made once the buffer
        // is full.
        return count_ < out_.size();
    }
    size_t count() const { return count_; }

protected:
    int mask() const { return mask_; }
    bool Overlaps(b2Fixture* f) const {
        const b2Shape* shape = f->GetShape();
        if (shape->GetType() == b2Shape::e_circle && shape_.GetType() == b2Shape::e_circle) {
            // Circle against circle needs no general distance test.
            const auto& query = static_cast<const b2CircleShape&>(shape_);
            b2Vec2 centre =
                b2Mul(f->GetBody()->GetTransform(), static_cast<const b2CircleShape*>(shape)->m_p);
            float r = query.m_radius + shape->m_radius;
            // Squared distances spare a square root. Circles that only touch do not count: radii 1
            // and 0.5 with centres 1.5 apart compare 2.25 < 2.25, which is false.
            return b2DistanceSquared(centre, query.m_p) < r * r;
        }
        return b2TestOverlap(&shape_, 0, shape, 0, xf_, f->GetBody()->GetTransform());
    }

private:
    const b2Shape& shape_;
    b2Transform xf_;
    std::span<Collider2D*> out_;
    int mask_;
    size_t count_ = 0;
};

/// OverlapQuery's list scanned for the first accepted entry. It gives up once more fixtures of the
/// mask than the list could hold have come by: which of them the list would have kept is known only
/// after exact tests of them all.
class FirstOverlapQuery : public OverlapQuery {
public:
    // The base gets an empty span because this class's ReportFixture never writes to it. `accept`
    // is kept by reference and must outlive the query.
    FirstOverlapQuery(const b2Shape& shape, int mask, size_t limit,
                      const std::function<bool(Collider2D*)>& accept)
        : OverlapQuery(shape, {}, mask), limit_(limit), accept_(accept) {}
    bool ReportFixture(b2Fixture* f) override {
        if (!Seen(f, mask())) return true;
        // Counted before the exact test. Up to `limit` candidates would all fit in the list, so
        // the first accepted overlap is also the first in the list; one more candidate and that no
        // longer follows.
        if (++seen_ > limit_) {
            gaveUp = true;
            return false;
        }
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        // The cheap test comes first, so refused colliders cost no distance test.
        if (!accept_(c) || !Overlaps(f)) return true;
        found = c;
        return false;
    }
    Collider2D* found = nullptr;
    bool gaveUp = false;

private:
    size_t limit_;
    size_t seen_ = 0;
    const std::function<bool(Collider2D*)>& accept_;
};

class PointQuery : public b2QueryCallback {
public:
    PointQuery(b2Vec2 p, int mask) : p_(p), mask_(mask) {}
    bool ReportFixture(b2Fixture* f) override {
        if (!Seen(f, mask_) || !f->TestPoint(p_)) return true;
        found = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        return false;
    }
    Collider2D* found = nullptr;

private:
    b2Vec2 p_;
    int mask_;
};

class RayQuery : public b2RayCastCallback {
public:
    explicit RayQuery(int mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        // To Box2D, -1 means to ignore this fixture and go on with the ray unchanged.
        if (!Seen(f, mask_)) return -1;
        hit.collider = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        hit.point = {point.x, point.y};
        hit.normal = {normal.x, normal.y};
        hit.fraction = fraction;
        // Returning the fraction cuts the ray off at this hit. Fixtures come in no fixed order,
        // but later reports can only be nearer, so the last one stored is the closest.
        return fraction;
    }
    RaycastHit2D hit;

private:
    int mask_;
};
} // namespace

Vec2 Physics2D::gravity() {
    b2Vec2 g = PhysicsWorld::Get().world().GetGravity();
    return {g.x, g.y};
}
void Physics2D::SetGravity(Vec2 g) {
    PhysicsWorld::Get().world().SetGravity({g.x, g.y});
}
bool Physics2D::queriesHitTriggers() {
    return PhysicsWorld::Get().hitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool on) {
    PhysicsWorld::Get().hitTriggers = on;
}
bool Physics2D::queriesStartInColliders() {
    return PhysicsWorld::Get().startInColliders;
}
void Physics2D::SetQueriesStartInColliders(bool on) {
    PhysicsWorld::Get().startInColliders = on;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (LayerOk(a) && LayerOk(b)) PhysicsWorld::Get().SetLayerCollision(a, b, !ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (!LayerOk(a) || !LayerOk(b)) return false;
    // A cleared bit means the layers ignore each other. With a full mask and b = 3, 0xFFFF & 8 is
    // not 0, so the answer is false.
    return (PhysicsWorld::Get().maskOf(a) & (1u << b)) == 0;
}

int Physics2D::OverlapCircle(Vec2 point, float radius, std::span<Collider2D*> results, int layerMask) {
    if (results.empty()) return 0;
    b2CircleShape circle;
    circle.m_p = {point.x, point.y};
    circle.m_radius = radius;
    OverlapQuery q(circle, results, layerMask);
    // The box only preselects; a fixture near its corner may miss the circle, which Overlaps finds
    // out.
    b2AABB box{{point.x - radius, point.y - radius}, {point.x + radius, point.y + radius}};
    PhysicsWorld::Get().world().QueryAABB(&q, box);
    return int(q.count());
}

Collider2D* Physics2D::OverlapCircleFirst(Vec2 point, float radius, int layerMask, size_t limit,
                                          const std::function<bool(Collider2D*)>& accept) {
    if (limit == 0) return nullptr;
    b2CircleShape circle;
    circle.m_p = {point.x, point.y};
    circle.m_radius = radius;
    FirstOverlapQuery q(circle, layerMask, limit, accept);
    b2AABB box{{point.x - radius, point.y - radius}, {point.x + radius, point.y + radius}};
    PhysicsWorld::Get().world().QueryAABB(&q, box);
    if (!q.gaveUp) return q.found;
    // The scan gave up, so the real list is built and searched. With a limit of 2 and three
    // candidates of which the first misses the circle, the list holds the second and third.
    std::vector<Collider2D*> listed(limit);
    listed.resize(size_t(OverlapCircle(point, radius, listed, layerMask)));
    for (Collider2D* c : listed)
        if (accept(c)) return c;
    return nullptr;
}

int Physics2D::OverlapBox(Vec2 point, Vec2 size, float angle, std::span<Collider2D*> results, int layerMask) {
    // Written as !(x > 0) so that NaN is turned away along with zero and negative sizes.
    if (results.empty() || !(size.x > 0) || !(size.y > 0)) return 0;
    b2PolygonShape box;
    const float radians = angle * b2_pi / 180.f;
    // Centre and angle go into the vertices themselves, which is why the bounds below are computed
    // with an identity transform.
    box.SetAsBox(size.x / 2, size.y / 2, {point.x, point.y}, radians);
    OverlapQuery q(box, results, layerMask);
    b2AABB bounds;
    b2Transform identity;
    identity.SetIdentity();
    box.ComputeAABB(&bounds, identity, 0);
    PhysicsWorld::Get().world().QueryAABB(&q, bounds);
    return int(q.count());
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, int layerMask) {
    std::vector<Collider2D*> out(size_t(std::max(PhysicsWorld::Get().bodyCount(), 1)) * 4);
    out.resize(size_t(OverlapCircle(point, radius, out, layerMask)));
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    PointQuery q({point.x, point.y}, layerMask);
    // QueryAABB needs a box, so the point gets a tiny margin; TestPoint then decides on the exact
    // point.
    b2AABB box{{point.x - 1e-4f, point.y - 1e-4f}, {point.x + 1e-4f, point.y + 1e-4f}};
    PhysicsWorld::Get().world().QueryAABB(&q, box);
    return q.found;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    Vec2 dir = direction.Normalized();
    // Rejects a direction that normalizes to zero, and a negative or NaN distance.
    if (dir == Vec2{} || !(distance >= 0)) return {};
    // A Box2D ray does not report a shape that contains its start, so that case is asked for
    // separately and answered with distance 0 and a normal facing back along the ray.
    if (PhysicsWorld::Get().startInColliders)
        if (Collider2D* inside = OverlapPoint(origin, layerMask)) return {inside, origin, -dir, 0, 0};
    // The default distance is infinite, and infinity times a zero component of `dir` would make
    // the end point NaN.
    float length = std::isfinite(distance) ? distance : 1e6f;
    if (length <= 0) return {};
    RayQuery q(layerMask);
    Vec2 end = origin + dir * length;
    PhysicsWorld::Get().world().RayCast(&q, {origin.x, origin.y}, {end.x, end.y});
    // The fraction is relative to the length cast: 0.25 of a ray of 20 units is a distance of 5.
    if (q.hit) q.hit.distance = q.hit.fraction * length;
    return q.hit;
}

void Physics2D::Step(float dt) {
    PhysicsWorld::Get().Step(dt);
}

int Physics2D::bodyCount() {
    return PhysicsWorld::Get().bodyCount();
}

} // namespace engine

// The 2D physics world: stepped once per fixed step (after FixedUpdate), then trigger and collision
// callbacks run for the components of both objects of each pair, in the order the pairs began and
// ended. Layers 0 to 15 with a collision matrix; queries by layer mask (bit n is layer n).
// Queries see the world as the last step left it.
#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <limits>
#include <span>
#include <vector>

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr int kLayerCount = 16;
    static constexpr int AllLayers = 0xFFFF;

    static Vec2 gravity();
    static void SetGravity(Vec2 g);
    /// Whether queries find sensors (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    /// Whether a ray that starts inside a collider hits it at its origin (default true).
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool on);

    /// Whether colliders of the two layers pass through each other. Layers outside 0 to 15 log an error.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    /// The colliders of the masked layers that overlap the circle, written into `results` in the order
    /// the world finds them, up to its size. Returns how many were written.
    static int OverlapCircle(Vec2 point, float radius, std::span<Collider2D*> results,
                             int layerMask = AllLayers);
    /// The first collider that OverlapCircle with a buffer of `limit` would list and `accept` takes, or
    /// nullptr: the same answer as scanning that list, without testing the exact overlap of those
    /// `accept` refuses. `accept` runs before the exact test, so it must be cheap and change nothing.
    static Collider2D* OverlapCircleFirst(Vec2 point, float radius, int layerMask, size_t limit,
                                          const std::function<bool(Collider2D*)>& accept);
    /// The same for a box of `size` centred on `point`, turned by `angle` degrees (anticlockwise); an
    /// empty or negative size finds nothing.
    static int OverlapBox(Vec2 point, Vec2 size, float angle, std::span<Collider2D*> results,
                          int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, int layerMask = AllLayers);
    /// A collider of the masked layers that contains the point, or nullptr.
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = AllLayers);
    /// The first collider of the masked layers along the ray (direction need not be unit length).
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = AllLayers);

    /// One step of `dt` seconds: bodies take their objects' moves, the world steps, objects take the
    /// bodies' positions, then the queued callbacks run. The loop calls it once per fixed step.
    static void Step(float dt);
    /// Number of bodies in the world (tests and benchmarks).
    static int bodyCount();
};

} // namespace engine

// 2D physics: trigger and collision callbacks on both objects, walls that stop movers, colliders
// switched off, the layer matrix and the queries.
#include "Probes.h"

#include "engine/core/Loop.h"
#include "engine/world/physics/BoxCollider2D.h"
#include "engine/world/physics/CircleCollider2D.h"
#include "engine/world/physics/Physics2D.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "engine/world/scene/Prefab.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>

using namespace engine;
using worldtest::Probe;
using Lines = std::vector<std::string>;

namespace {
// Builds small sets of colliders and bodies, steps the loop, and compares positions, query results
// and callbacks. Probe components write the callbacks into one list shared by all tests, and
// worldtest::TakeCalls empties it, so a test that takes the calls at each stage sees what came
// since the last one. SetUp empties it too, so nothing from an earlier test is counted. Physics
// works in fixed steps, so the tests step the loop after they build, move or switch objects and
// before they look at the outcome.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { worldtest::TakeCalls(); }

    /// A dynamic circle without gravity, as the game's movers are.
    static GameObject* Mover(const char* name, Vec2 at, float radius = 0.25f, int layer = 0) {
        GameObject* g = GameObject::Create(name);
        g->SetLayer(layer);
        g->transform()->SetPosition(at);
        g->AddComponent<Probe>();
        auto* rb = g->AddComponent<Rigidbody2D>();
        // Without gravity or rotation a mover keeps the velocity a test gives it, so its place can
        // be worked out as speed times time.
        rb->gravityScale = 0;
        rb->freezeRotation = true;
        g->AddComponent<CircleCollider2D>()->radius = radius;
        return g;
    }
    // The box gets no Rigidbody2D, so it stays where it is put. The size is the full width and
    // height: a box 1 wide reaches 0.5 to either side.
    static GameObject* Box(const char* name, Vec2 at, Vec2 size, bool trigger, int layer = 0) {
        GameObject* g = GameObject::Create(name);
        g->SetLayer(layer);
        g->transform()->SetPosition(at);
        g->AddComponent<Probe>();
        auto* box = g->AddComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return g;
    }
    // The part may be a hook or an object name. "Exit" catches trigger and collision exits alike,
    // and "Bystander" would match on either side of a call. The order of the calls is kept.
    static Lines Only(const Lines& calls, const std::string& part) {
        Lines out;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
                     [&](const std::string& s) { return s.find(part) != std::string::npos; });
        return out;
    }
};

TEST_F(PhysicsTest, AMoverPassingASensorEntersAndLeavesItOnceOnBothObjects) {
    // Built from a file, as the game's prefabs are.
    Prefab sensor = Prefab::FromJson(R"({"name": "Sensor", "position": [3, 0, 0], "components": [
        {"type": "Probe"}, {"type": "BoxCollider2D", "fields": {"size": [1, 1], "isTrigger": true}}]})");
    sensor.Instantiate();
    GameObject* mover = Mover("Mover", {0, 0});
    // This one has a probe but no collider, so any line with its name would mean that callbacks
    // reach objects outside the pair.
    GameObject::Create("Bystander")->AddComponent<Probe>();
    // Building the objects has written their Awake and OnEnable lines, which are dropped here.
    worldtest::TakeCalls();

    mover->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    // At speed 5 the mover's centre is near 2.5 after half a second. The sensor spans 2.5 to 3.5
    // and the radius is 0.25, so the mover touches it from 2.25 on and is inside now.
    Loop::StepSeconds(0.5);
    Lines mid = worldtest::TakeCalls();
    EXPECT_EQ(std::count(mid.begin(), mid.end(), "Sensor.TriggerEnter(Mover)"), 1);
    EXPECT_EQ(std::count(mid.begin(), mid.end(), "Mover.TriggerEnter(Sensor)"), 1);
    EXPECT_TRUE(Only(mid, "Exit").empty()) << "still inside after 0.5 s";
    EXPECT_TRUE(Only(mid, "Bystander").empty());

    // The mover clears the sensor once its centre passes 3.75. After 1.5 s in all it is near 7.5,
    // well beyond the 6 checked below.
    Loop::StepSeconds(1.0);
    Lines after = worldtest::TakeCalls();
    EXPECT_EQ(std::count(after.begin(), after.end(), "Sensor.TriggerExit(Mover)"), 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), "Mover.TriggerExit(Sensor)"), 1);
    EXPECT_TRUE(Only(after, "Enter").empty());
    EXPECT_TRUE(Only(after, "Collision").empty()) << "a sensor blocks nothing";
    EXPECT_GT(mover->transform()->position().x, 6.f) << "the body moved its object";
}

// One way of driving a mover at the wall, with the expected outcome. The name becomes part of the
// test's name.
struct WallCase {
    const char* name;
    bool byMovePosition;
    int moverLayer;
    bool blocked;
};

class WallTest : public PhysicsTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, WallsStopMoversUnlessTheirLayersIgnoreEachOther) {
    // The wall is on layer 9, so a mover on layer 5 passes through it and one on layer 0 is
    // stopped.
    Physics2D::IgnoreLayerCollision(5, 9);
    Box("Wall", {2, 0}, {0.5f, 4}, false, 9);
    GameObject* mover = Mover("Mover", {0, 0});
    // The collider already exists when the layer changes, so the ignored case also needs SetLayer
    // to reach colliders made earlier.
    mover->SetLayer(GetParam().moverLayer);
    auto* rb = mover->GetComponent<Rigidbody2D>();
    // The push is renewed each frame, so the mover keeps pressing on the wall after it arrives.
    // The MovePosition target lies one fixed step's travel at speed 4 ahead of where the body is
    // now.
    for (int frame = 0; frame < 120; ++frame) {
        if (GetParam().byMovePosition)
            rb->MovePosition(rb->position() + Vec2{4 * Time::fixedDeltaTime(), 0});
        else
            rb->SetVelocity({4, 0});
        Loop::StepFrames(1);
    }
    float x = mover->transform()->position().x;
    Lines calls = worldtest::TakeCalls();
    if (GetParam().blocked) {
        // The wall's near face is at 2 - 0.25 and the circle's radius takes off another 0.25, so
        // the centre stops near 1.5.
        EXPECT_NEAR(x, 2 - 0.25f - 0.25f, 0.05f) << "stopped against the wall's face";
        // Pressing on for the rest of the run keeps one contact alive and begins no new one.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Mover.CollisionEnter(Wall)"), 1);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Wall.CollisionEnter(Mover)"), 1);
    } else {
        EXPECT_GT(x, 5.f);
        EXPECT_TRUE(Only(calls, "Collision").empty());
    }
    if (GetParam().byMovePosition) {
        EXPECT_EQ(rb->velocity(), Vec2{}) << "a move leaves no velocity behind";
    }
}

// The last argument names each test after its row, so the names must differ and hold just letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Movers, WallTest,
                         ::testing::Values(WallCase{"Velocity", false, 0, true},
                                           WallCase{"MovePosition", true, 0, true},
                                           WallCase{"IgnoredLayers", false, 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ADisabledColliderLeavesItsPairsAndReportsNothingMore) {
    GameObject* sensor = Box("Sensor", {0, 0}, {1, 1}, true);
    GameObject* mover = Mover("Mover", {0, 0});
    Loop::StepFrames(2);
    // Both objects sit at the origin, so the pair begins without any movement, with one line from
    // each side.
    EXPECT_EQ(Only(worldtest::TakeCalls(), "TriggerEnter").size(), 2u);
    auto* sensorProbe = sensor->GetComponent<Probe>();
    EXPECT_EQ(sensorProbe->stays, 0) << "no stay in the step that began the pair";
    Loop::StepSeconds(0.1);
    // Five stays in 0.1 s means fixed steps of 0.02 s.
    EXPECT_EQ(sensorProbe->stays, 5) << "one stay per later step";
    EXPECT_EQ(mover->GetComponent<Probe>()->stays, 5);

    // The collider alone is switched off. The object and its probe stay active and can still hear
    // the exit.
    sensor->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Loop::StepFrames(1);
    Lines exits = worldtest::TakeCalls();
    EXPECT_EQ(Only(exits, "TriggerExit").size(), 2u) << "switching off ends the pair";

    // Out and back in while it is off: nothing.
    mover->GetComponent<Rigidbody2D>()->SetPosition({5, 0});
    Loop::StepFrames(2);
    mover->GetComponent<Rigidbody2D>()->SetPosition({0, 0});
    Loop::StepFrames(2);
    EXPECT_TRUE(worldtest::TakeCalls().empty());
    EXPECT_EQ(sensorProbe->stays, 5);
    // The point is inside the sensor's box, which reaches 0.5 each way, but about 0.57 from the
    // origin and so outside the mover's 0.25 circle. The mover cannot answer in the sensor's
    // place.
    EXPECT_FALSE(Physics2D::OverlapPoint({0.4f, 0.4f}, 1)) << "queries no longer see it";

    // The mover has not moved since it came back, so the enters below come from switching on
    // alone.
    sensor->GetComponent<BoxCollider2D>()->SetEnabled(true);
    Loop::StepFrames(2);
    EXPECT_EQ(Only(worldtest::TakeCalls(), "TriggerEnter").size(), 2u);
}

TEST_F(PhysicsTest, OverlapCircleFindsOnlyMaskedLayersUpToTheBufferSize) {
    // The Hunters lie along x on layer 14 and the Others along y on layer 3. Others 0, 2 and 4 are
    // sensors, and 1 and 3 are solid.
    for (int i = 0; i < 5; ++i) {
        Box("Hunter", {0.1f * i, 0}, {0.2f, 0.2f}, false, 14);
        Box("Other", {0, 0.1f * i}, {0.2f, 0.2f}, i % 2 == 0, 3);
    }
    Box("Far", {10, 10}, {0.2f, 0.2f}, false, 14);
    Loop::StepFrames(2); // one fixed step: the sizes and sensor flags set after AddComponent take effect

    std::array<Collider2D*, 3> small{};
    // The mask 0x4000 is 1 << 14. Five Hunters match, but the count returned is that of the
    // entries written, which the buffer limits to 3.
    ASSERT_EQ(Physics2D::OverlapCircle({0, 0}, 1, small, 0x4000), 3);
    for (Collider2D* c : small)
        EXPECT_EQ(c->gameObject()->layer(), 14);

    std::array<Collider2D*, 16> big{};
    int n = Physics2D::OverlapCircle({0, 0}, 1, big, 0x4000);
    EXPECT_EQ(n, 5) << "the far one is outside the circle";
    EXPECT_TRUE(
        std::all_of(big.begin(), big.begin() + n, [](Collider2D* c) { return c->name() == "Hunter"; }));
    // Without a mask both rows count, 5 + 5, sensors included.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1).size(), 10u);
    Physics2D::SetQueriesHitTriggers(false);
    // Of the five on layer 3, the three sensors drop out and two remain.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1, 1 << 3).size(), 2u) << "sensors left out on request";
}

TEST_F(PhysicsTest, OverlapCircleFirstGivesWhatScanningTheBufferedListGives) {
    // A packed crowd of boxes and circles on two layers, some just outside the circle's reach (their
    // boxes' corners are what the exact test must decide), far more than the smaller buffers hold.
    std::mt19937 random(7);
    // Positions reach 1.4 from the middle while the query's radius is 0.8, so the crowd lies on
    // both sides of its edge. The fixed seed lets a failure be repeated.
    std::uniform_real_distribution<float> at(-1.4f, 1.4f);
    for (int i = 0; i < 60; ++i) {
        // Every third object is a circle, 20 of the 60, and the even ones among them go to layer
        // 3. That leaves 50 colliders on layer 14 for the mask to find and 10 for it to skip.
        GameObject* g = i % 3 ? Box("Crowd", {at(random), at(random)}, {0.3f, 0.2f}, false, 14)
                              : Mover("Crowd", {at(random), at(random)}, 0.15f, i % 2 ? 14 : 3);
        g->SetName("Crowd" + std::to_string(i));
    }
    Loop::StepFrames(2);
    // The limit serves both as the buffer's size and as the limit given to OverlapCircleFirst, so
    // both sides may consider equally many colliders.
    struct Case {
        const char* what;
        size_t limit;
        std::function<bool(Collider2D*)> accept;
    };
    // Names compare as text, not as numbers: "Crowd6" and "Crowd50" come after "Crowd5", while
    // "Crowd10" comes before "Crowd2".
    const std::vector<Case> cases = {
        {"everything, big buffer", 64, [](Collider2D*) { return true; }},
        {"nothing", 64, [](Collider2D*) { return false; }},
        {"a late one, big buffer", 64, [](Collider2D* c) { return c->name() > "Crowd5"; }},
        {"a late one past a small buffer", 4, [](Collider2D* c) { return c->name() > "Crowd5"; }},
        {"an early one, small buffer", 4, [](Collider2D* c) { return c->name() < "Crowd2"; }},
        {"right of the middle, tiny buffer", 1,
         [](Collider2D* c) { return c->transform()->position().x > 0; }},
    };
    // The centre (3, 3) is more than 2.2 from the nearest place a crowd member can have, so
    // nothing is listed there and null is expected.
    for (const Case& c : cases)
        for (Vec2 centre : {Vec2{0, 0}, Vec2{0.7f, -0.3f}, Vec2{3, 3}}) {
            // The expected answer comes from the buffered query, cut to its count and scanned for
            // the first accepted entry. A match beyond the limit is not in the list, so
            // OverlapCircleFirst must miss it too, and it must visit colliders in the same order.
            std::vector<Collider2D*> listed(c.limit);
            listed.resize(size_t(Physics2D::OverlapCircle(centre, 0.8f, listed, 0x4000)));
            auto it = std::find_if(listed.begin(), listed.end(), c.accept);
            Collider2D* expected = it == listed.end() ? nullptr : *it;
            EXPECT_EQ(Physics2D::OverlapCircleFirst(centre, 0.8f, 0x4000, c.limit, c.accept), expected)
                << c.what << " at " << centre.x << "," << centre.y;
        }
}

TEST_F(PhysicsTest, OverlapBoxFindsWhatTheTurnedBoxCoversOnTheMaskedLayers) {
    // A long thin box from the origin up and to the right at 45 degrees.
    Mover("Along", {1.4f, 1.4f}, 0.1f, 11);
    Mover("Beside", {1.4f, -1.4f}, 0.1f, 11);
    Mover("OtherLayer", {0.7f, 0.7f}, 0.1f, 3);
    Loop::StepFrames(2);
    std::array<Collider2D*, 8> out{};
    // Half the length is 1.5, which at 45 degrees is about 1.06 along each axis, so the box runs
    // from the origin to about (2.12, 2.12). It stands upright before turning, and a negative
    // angle leans it to the right.
    const Vec2 centre{1.06f, 1.06f}, size{0.5f, 3};
    const int n = Physics2D::OverlapBox(centre, size, -45, out, 1 << 11);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(out[0]->name(), "Along");
    // Turned this way, the box's long axis passes about 0.48 from Along, more than the half width
    // of 0.25 plus the radius of 0.1.
    EXPECT_EQ(Physics2D::OverlapBox(centre, size, 45, out, 1 << 11), 0) << "turned the other way";
    // All layers add OtherLayer, which lies on the diagonal. Beside is still well off it.
    EXPECT_EQ(Physics2D::OverlapBox(centre, size, -45, out, Physics2D::AllLayers), 2);
    // A box without width finds nothing, although its line runs through Along.
    EXPECT_EQ(Physics2D::OverlapBox(centre, {0, 3}, -45, out), 0);
}

TEST_F(PhysicsTest, RaysAndPointsFindTheNearestColliderWhereItsObjectNowIs) {
    GameObject* wall = Box("Wall", {3, 0}, {1, 2}, false, 2);
    Box("Behind", {6, 0}, {1, 2}, false, 0);
    Loop::StepFrames(2);
    // The direction is 2 long, yet the distance comes out as 2.5, from the origin to the wall's
    // face at 3 - 0.5. The direction's length does not scale it.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "Wall");
    EXPECT_NEAR(hit.distance, 2.5f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    // The mask leaves out layer 2, so the ray passes the wall and hits the box behind it.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, ~(1 << 2)).collider->name(), "Behind");
    // The ray ends at 2, short of the face at 2.5.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2));

    EXPECT_EQ(Physics2D::Raycast({3, 0}, {1, 0}).distance, 0) << "a ray starting inside hits at once";
    Physics2D::SetQueriesStartInColliders(false);
    EXPECT_EQ(Physics2D::Raycast({3, 0}, {1, 0}).collider->name(), "Behind");

    // The move is made on the transform, not through the physics calls, and the steps after it
    // must carry it to the collider.
    wall->transform()->SetPosition({3, 5});
    Loop::StepFrames(2);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 5.5f}), wall->GetComponent<BoxCollider2D>());
    // The mask is the wall's own layer, so this asks whether the wall is still found at its old
    // place.
    EXPECT_FALSE(Physics2D::OverlapPoint({3, 0}, 1 << 2));
}

TEST_F(PhysicsTest, CollidersJoinTheBodyAboveThemWhateverTheirOrderAndCallBothObjects) {
    // The collider comes before the body on the root, and a second one sits on a child.
    Prefab p = Prefab::FromJson(R"({"name": "Cart", "components": [
        {"type": "CircleCollider2D", "fields": {"radius": 0.2}}, {"type": "Probe"},
        {"type": "Rigidbody2D", "fields": {"gravityScale": 0, "freezeRotation": true}}],
        "children": [{"name": "Hook", "position": [1, 0, 0], "components": [
            {"type": "Probe"}, {"type": "CircleCollider2D", "fields": {"radius": 0.2, "isTrigger": true}}]}]})");
    GameObject* cart = p.Instantiate();
    Box("Gate", {1, 3}, {1, 0.2f}, true);
    // The hook's collider adds no body of its own, while the gate counts as one without having a
    // Rigidbody2D.
    EXPECT_EQ(Physics2D::bodyCount(), 2) << "one body for the cart, one for the gate";
    auto* rb = cart->GetComponent<Rigidbody2D>();
    EXPECT_EQ(cart->transform()->Find("Hook")->gameObject()->GetComponent<Collider2D>()->attachedRigidbody(),
              rb);
    worldtest::TakeCalls();

    // The gate spans x from 0.5 to 1.5. The cart's own circle reaches just 0.2 and misses it, so
    // the enters come from the hook at x = 1.
    rb->SetVelocity({0, 4});
    Loop::StepSeconds(1);
    Lines calls = worldtest::TakeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Hook.TriggerEnter(Gate)"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Cart.TriggerEnter(Gate)"), 1)
        << "the body's object hears it too";
    // The gate is told of the object that holds the collider, not of the one that holds the body.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Gate.TriggerEnter(Hook)"), 1);
    EXPECT_NEAR(cart->transform()->Find("Hook")->position().y, 4, 0.1f);
}

TEST_F(PhysicsTest, ClonesAndDestroyedObjectsTakeTheirBodiesWithThem) {
    GameObject* mover = Mover("Mover", {0, 0});
    GameObject* copy = Instantiate(mover);
    EXPECT_EQ(Physics2D::bodyCount(), 2);
    // The clone starts on top of the mover, so it is moved 5 away before any step lets the two
    // touch.
    copy->transform()->SetPosition({0, 5});
    copy->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    Loop::StepSeconds(1);
    EXPECT_NEAR(copy->transform()->position().x, 1, 0.05f);
    EXPECT_EQ(copy->transform()->position().y, 5);
    // The mover stays put, which shows that the velocity went to the clone's own body.
    EXPECT_EQ(mover->transform()->position().x, 0);
    Destroy(copy);
    // The count is read a frame after Destroy, when the body has gone with its object.
    Loop::StepFrames(1);
    EXPECT_EQ(Physics2D::bodyCount(), 1);
}

} // namespace

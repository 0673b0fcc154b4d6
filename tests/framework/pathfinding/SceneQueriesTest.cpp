// The scene-facing path-finding helpers: components at a cell through 2D physics, ray casts that
// ignore the collider they start in, and debug crosses on walls.
#include "framework/pathfinding/SceneQueries.h"
#include "framework/pathfinding/GridTilemap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/view/Debug.h"
#include "engine/world/physics/BoxCollider2D.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Has no behaviour; it only gives the lookup a type to search for.
class Marker : public Component {};
} // namespace

TEST(SceneQueries, ComponentAtCellIsTheColliderOrItsNearestParent) {
    auto map = Toolbox::GridTilemap::FromAscii("...\n...\n");
    auto* owner = GameObject::Create("owner");
    owner->AddComponent<Marker>();
    // The collider sits on the child and the marker on its parent, so the lookup has to climb from
    // the collider it hits to find the component.
    auto* part = GameObject::Create("part", owner->transform());
    part->transform()->SetPosition(map.GetCellCenterWorld({1, 0, 0}));
    part->AddComponent<BoxCollider2D>();
    Loop::StepFrames(2);
    EXPECT_EQ(Toolbox::SceneQueries::GetComponentAtCell<Marker>(map, {1, 0, 0}),
              owner->GetComponent<Marker>());
    // No collider covers this cell, so there is nothing to climb from.
    EXPECT_EQ(Toolbox::SceneQueries::GetComponentAtCell<Marker>(map, {0, 1, 0}), nullptr);
}

TEST(SceneQueries, RaycastSkipsTheColliderItStartsInAndRestoresTheSetting) {
    auto* inside = GameObject::Create("inside");
    inside->AddComponent<BoxCollider2D>();
    auto* ahead = GameObject::Create("ahead");
    ahead->transform()->SetPosition({5, 0, 0});
    ahead->AddComponent<BoxCollider2D>();
    Loop::StepFrames(2);
    // With this setting on, a plain ray from the origin would report `inside`, whose box it starts
    // in. The helper must pass over it and reach `ahead` at x = 5.
    Physics2D::SetQueriesStartInColliders(true);
    auto hit = Toolbox::SceneQueries::Raycast2D(Vec2{0, 0}, Vec2{10, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), ahead);
    // Still on after the call, as the test had set it: other queries share this setting.
    EXPECT_TRUE(Physics2D::queriesStartInColliders());
}

TEST(SceneQueries, DebugDrawPutsThreeLinesOnEveryWallCell) {
    auto map = Toolbox::GridTilemap::FromAscii("#.\n.#\n");
    Toolbox::SceneQueries::DebugDraw(map, 0.5f, Color::White(), 1.f);
    // Two walls, at (0,1) and (1,0), with three lines each.
    EXPECT_EQ(Debug::Lines().size(), 6u);
    // Longer than the one second the lines were asked to last, so they must be gone.
    Loop::StepSeconds(1.2);
    EXPECT_TRUE(Debug::Lines().empty());
}

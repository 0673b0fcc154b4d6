// Role buffs and the stats over them; health, its floor, invincibility, death and bars.
#include "MatchFixture.h"
#include "match/characters/DistributeManager.h"
#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "match/characters/RoleController.h"
#include "engine/core/Loop.h"
#include "engine/motion/FeedbackGroup.h"

#include <gtest/gtest.h>

namespace {

// Exercises the sums and products a role draws from its buffs, and the rules by which Health takes
// damage, dies and reports hits. Buff fills a default RoleBuff through a callback, so a test names
// just the fields it cares about, and Role and NewHealth build bare objects to work on. Timed
// buffs and stuns run out through engine::Loop, so those tests step the loop between checks, while
// damage is read straight after the call.
std::shared_ptr<RoleBuff> Buff(std::function<void(RoleBuff&)> set) {
    auto b = std::make_shared<RoleBuff>();
    set(*b);
    return b;
}

RoleController* Role() {
    return engine::GameObject::Create("role")->AddComponent<RoleController>();
}

TEST(RoleBuffs, ProductsSkipZeroFactorsAndSumsAdd) {
    kmtest::MatchRecorders rec;
    RoleController* r = Role();
    // Without buffs the factors rest at 1 and the speed at 100, the base for the later figures: a
    // runSpeed of 1.5 gives 100 x 1.5 = 150.
    EXPECT_FLOAT_EQ(r->Discount(), 1);
    EXPECT_FLOAT_EQ(r->HealthProp(), 1);
    EXPECT_FLOAT_EQ(r->AttackProp(), 1);
    EXPECT_FLOAT_EQ(r->RunSpeed(), 100);
    r->AddRoleBuff(1, Buff([](RoleBuff& b) { b.discount = 0.8f, b.startGold = 50, b.runSpeed = 1.5f; }), -1);
    r->AddRoleBuff(
        2, Buff([](RoleBuff& b) { b.attackSpeedTime = 0.5f, b.startGold = 10, b.healthProp = 0.25f; }), -1);
    EXPECT_FLOAT_EQ(r->Discount(), 0.8f); // buff 2's discount 0 counts as none
    EXPECT_FLOAT_EQ(r->attackSpeedTime(), 0.5f);
    // Start gold is a plain sum, 50 + 10 = 60, while the health share is added to 1, so 0.25 gives
    // 1.25.
    EXPECT_EQ(r->StartGold(), 60);
    EXPECT_FLOAT_EQ(r->HealthProp(), 1.25f);
    EXPECT_FLOAT_EQ(r->RunSpeed(), 150);
    // Unclamped, the health factor would be 1.25 - 5 = -3.75.
    r->AddRoleBuff(3, Buff([](RoleBuff& b) { b.healthProp = -5, b.attackProp = -3; }), -1);
    EXPECT_FLOAT_EQ(r->HealthProp(), 0); // never below 0
    EXPECT_FLOAT_EQ(r->AttackProp(), 0);
}

TEST(RoleBuffs, ARepeatedIdOnlyResetsItsTimeAndPermanentOnesStay) {
    kmtest::MatchRecorders rec;
    RoleController* r = Role();
    r->AddRoleBuff(7, Buff([](RoleBuff& b) { b.addGold = 3; }), 1.0f);
    // Under an id already present the new buff's values are dropped and just its time is taken:
    // gold stays 3, neither 99 nor 102.
    r->AddRoleBuff(7, Buff([](RoleBuff& b) { b.addGold = 99; }), 2.0f);
    // A duration of -1 marks a permanent buff. It is not counted down, so it still reads -1 at the
    // end.
    r->AddRoleBuff(8, Buff([](RoleBuff& b) { b.addPower = 1; }), -1);
    EXPECT_EQ(r->AddGold(), 3);
    EXPECT_FLOAT_EQ(r->BuffDuration[7], 2.0f);
    // 1.5 s lies past the first duration of 1 s but short of the renewed 2 s, so gold that still
    // counts proves the reset. Another 0.6 s makes 2.1 s and ends the buff.
    engine::Loop::StepSeconds(1.5);
    EXPECT_EQ(r->AddGold(), 3);
    engine::Loop::StepSeconds(0.6);
    EXPECT_EQ(r->AddGold(), 0);
    EXPECT_FALSE(r->Buffs.count(7));
    EXPECT_EQ(r->AddPower(), 1);
    EXPECT_FLOAT_EQ(r->BuffDuration[8], -1);
}

TEST(RoleBuffs, DoorRoomBuffsAddToTheDoorFactor) {
    kmtest::MatchRecorders rec;
    RoleController* r = Role();
    auto door = std::make_shared<RoomBuff>();
    door->TypeId = 3;
    door->Door = DoorBuff{0.3f};
    auto tower = std::make_shared<RoomBuff>();
    tower->TypeId = 4;
    tower->Tower = TowerBuff{};
    r->AddRoomBuff(8101, door, -1);
    r->AddRoomBuff(8102, tower, -1);
    // The door part adds its 0.3 to a base of 1; the tower buff leaves this factor alone.
    EXPECT_FLOAT_EQ(r->DoorHealthAddPro(), 1.3f);
}

TEST(RoleBuffs, StunsAddUpAndStopTheRoleUntilTheyEnd) {
    kmtest::MatchRecorders rec;
    RoleController* r = Role();
    // Two stuns of 0.5 s make 1 s, so the role is held at 0.9 s and free at 1.1 s. If the second
    // merely replaced the first, it would be free by 0.9 s.
    r->DoDizzy(0.5f);
    r->DoDizzy(0.5f);
    engine::Loop::StepSeconds(0.9);
    EXPECT_TRUE(r->IsStop());
    engine::Loop::StepSeconds(0.2);
    EXPECT_FALSE(r->IsStop());
    // The counter ends at exactly 0, so no negative remainder shortens the next stun.
    EXPECT_FLOAT_EQ(r->dizzyTime, 0);
}

Health* NewHealth(float hp) {
    auto* h = engine::GameObject::Create("target")->AddComponent<Health>();
    h->SetHealth(hp);
    return h;
}

TEST(HealthRules, DamageStopsAtTheFloorAndKillsOnce) {
    kmtest::MatchRecorders rec;
    Health* h = NewHealth(50);
    int deaths = 0;
    h->HealthDeadEvent.Add([&] { ++deaths; });
    // Hurt returns whether the hit was taken. 80 points against 50 leave 0, not -30, and a dead
    // object refuses further hits.
    EXPECT_TRUE(h->Hurt(80, nullptr, true));
    EXPECT_FLOAT_EQ(h->CurrentHealth, 0);
    EXPECT_FALSE(h->Hurt(10, nullptr, true));
    // The first Hurt has already raised the death event; a direct DoDead afterwards must not raise
    // it again.
    h->DoDead();
    EXPECT_EQ(deaths, 1);
    h->Heal(20); // healing a dead object raises its points; it stays dead
    EXPECT_FLOAT_EQ(h->CurrentHealth, 20);
    EXPECT_FALSE(h->Hurt(5, nullptr, true));

    Health* floored = NewHealth(50);
    // With a floor of 1, health cannot reach 0, so death does not come however often the object is
    // hit.
    floored->SetMinHealthLimit(1);
    floored->Hurt(500, nullptr, true);
    floored->Hurt(500, nullptr, true);
    EXPECT_FLOAT_EQ(floored->CurrentHealth, 1);
    EXPECT_FALSE(floored->IsDead);
}

TEST(HealthRules, TheHurtEffectShowsOnAHitAndGoesAtTheDeath) {
    kmtest::MatchRecorders rec;
    Health* h = NewHealth(50);
    engine::GameObject* effect = engine::GameObject::Create("Hurt", h->transform());
    h->HurtEffect = effect->AddComponent<engine::FeedbackGroup>();
    // Switched off first, so that its being active later can only come from Hurt.
    effect->SetActive(false);
    h->Hurt(10, nullptr, true);
    EXPECT_TRUE(effect->activeSelf());
    h->Hurt(100, nullptr, true);
    engine::Loop::StepFrames(2);
    EXPECT_FALSE(effect->activeSelf());
}

TEST(HealthRules, InvincibilityNests) {
    kmtest::MatchRecorders rec;
    Health* h = NewHealth(50);
    // Invincibility is a count, not a flag: after two raises and one drop a hit is still refused.
    // Each holder has to take back exactly the one it added.
    h->SetInvincible(h->Invincible() + 1);
    h->SetInvincible(h->Invincible() + 1);
    h->SetInvincible(h->Invincible() - 1);
    EXPECT_FALSE(h->Hurt(10, nullptr, true));
    EXPECT_FLOAT_EQ(h->CurrentHealth, 50);
    h->SetInvincible(h->Invincible() - 1);
    h->Hurt(10, nullptr, true);
    EXPECT_FLOAT_EQ(h->CurrentHealth, 40);
}

TEST(HealthRules, BarsOfMoreDamagedObjectsDrawAbove) {
    // The order is the number of tenths lost, as a whole number: 0.91 has lost 0.9 of a tenth and
    // gives 1, 0.05 has lost 9.5 and gives 10, the same as an empty bar.
    struct Case {
        float ratio;
        int order;
    } cases[] = {{1, 0}, {0.91f, 1}, {0.5f, 5}, {0.05f, 10}, {0, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(Health::BarOrder(c.ratio), c.order) << c.ratio;
}

TEST(HealthRules, ATowerHitOnAHunterRaisesTheHubAlsoWhenItKills) {
    kmtest::MatchRecorders rec;
    DistributeManager::Instance()->Init();
    std::vector<HunterController*> hit;
    DistributeManager::Instance()->hurtEventDic[EventDef::HurtEvent::hunterHurt].Add(
        [&](AbilityTower*, HunterController* h) { hit.push_back(h); });
    engine::GameObject* g = engine::GameObject::Create("hunter");
    auto* hunter = g->AddComponent<HunterController>();
    auto* h = g->AddComponent<Health>();
    h->SetHealth(10);
    // Health only hands the tower on to the hub's handlers; any distinct pointer stands for one.
    int towerStandIn = 0;
    // Must not be read through, since an int lies behind it; the handler above ignores this
    // argument.
    auto* tower = reinterpret_cast<AbilityTower*>(&towerStandIn);
    // 20 points on 10 kill with this very hit, so an event raised just for survivors would leave
    // the list empty.
    h->Hurt(20, tower, true);
    h->Hurt(1, nullptr, true); // a hit without a tower never raises it
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0], hunter);
}

} // namespace

// Skill buildings on a match map: the capped timers, the door guards, the chills and the trap, the
// bullet-firing buildings and their pools, the counted members as the towers read them, and a
// dismantled building that no longer reacts.
#include "MatchFixture.h"
#include "match/abilities/AbilityTower.h"
#include "match/abilities/Bullet.h"
#include "match/abilities/SkillBuildBullets.h"
#include "match/abilities/SkillBuildCounted.h"
#include "match/abilities/SkillBuildDoorGuards.h"
#include "match/abilities/SkillBuildSlows.h"
#include "match/characters/DistributeManager.h"
#include "match/characters/HunterController.h"
#include "engine/core/Random.h"
#include "engine/world/tilemap/Tilemap.h"
#include "match/MatchEvents.h"

#include <cmath>
#include <functional>

namespace {

// Counts matching lines over the whole event log, one per line however often the text occurs in
// it. The total keeps earlier matches, so a check on one action takes a count before it and
// compares the difference.
int LogCount(const std::string& part) {
    int n = 0;
    for (const auto& l : MatchEvents::Lines())
        n += l.find(part) != std::string::npos;
    return n;
}

/// A single-player match with the farmer in bed, its room's spots built and the first hunter out and
/// standing still.
class SkillBuildings : public kmtest::MatchOnMap {
protected:
    void SetUp() override { Start("StageOMap", 1); }
    // Modes other than 1 return before a hunter is fetched, so `hunter` stays null there. In mode
    // 1 the hunter is parked at a fixed place, so that later distances do not depend on where it
    // came out.
    void Start(const std::string& scene, int mode) {
        DistributeManager::Instance()->Init();
        Load(scene, mode);
        room = mode == 1 ? gm->RoomList().front() : FreeRoom();
        FarmerToBed(room);
        Settle();
        if (mode != 1) return;
        hunter = FirstHunterHeld();
        ASSERT_TRUE(hunter);
        Place(hunter, {0, -3, 0});
    }
    // Moves the transform and the physics body together. With just one of them set, distance
    // checks and physics would work from two different places.
    void Place(HunterController* h, engine::Vec3 p) {
        h->transform()->SetPosition(p);
        h->RigidBody->SetPosition({p.x, p.y});
    }
    BuildingGround* Spot(size_t i) { return room->FloorGrounds.at(i).get(); }
    /// Builds `id` on floor spot `i` as the build list does and returns its behaviour.
    template <class T = SkillBuilding> T* Build(int id, size_t i = 0) {
        // The row and the ID go onto the spot before InitData, which builds from them; Settle then
        // gives the ability time to appear under BuildingAbility.
        BuildingGround* spot = Spot(i);
        spot->BuildingData = DataManager::Instance().GetBuildingDataById(id);
        spot->ID = id;
        spot->InitData();
        Settle();
        // T may be a base class such as SkillBuilding or BulletSkillBuilding, so the component
        // type alone does not prove that the right building came up. The exact type name does. A
        // mismatch records a failure and gives null, which callers assert on before they use the
        // result.
        for (auto* a : spot->BuildingAbility->GetComponentsInChildren<T>())
            if (a->TypeName() == "Ability" + std::to_string(id)) return a;
        ADD_FAILURE() << "no Ability" << id;
        return nullptr;
    }
    // Same steps as Build, for building 3001, but found by component type and without a recorded
    // failure: a missing tower shows up only as null, so callers assert on the result.
    AbilityTower* BuildTower(size_t i) {
        BuildingGround* spot = Spot(i);
        spot->BuildingData = DataManager::Instance().GetBuildingDataById(3001);
        spot->ID = 3001;
        spot->InitData();
        Settle();
        return spot->BuildingAbility->GetComponentInChildren<AbilityTower>();
    }
    Health* Door() { return room->Door->GetComponent<Health>(); }
    float HunterHealth() const { return hunter->CurrentHealth->CurrentHealth; }
    // Writes the health field directly instead of going through Hurt, so no hit is dealt and
    // nothing that listens for hits reacts while a test sets up its starting point.
    void SetRatio(HunterController* h, float ratio) {
        h->CurrentHealth->CurrentHealth = h->CurrentHealth->MaxHealth * ratio;
    }

    Room* room = nullptr;
    HunterController* hunter = nullptr;
};

class SkillBuildingsMultiLevel : public SkillBuildings {
protected:
    // Runs the same set-up on a multi-level map in mode 2, where Start leaves `hunter` null. Tests
    // on this fixture must work with the room and its buildings alone.
    void SetUp() override { Start("MultiMap1", 2); }
};

// ---- the family frame ----

TEST_F(SkillBuildings, TimersCountAtMostHalfASecondAFrameAndTheTrapCarriesItsExcess) {
    auto* trap = Build<Ability6013>(6013);
    ASSERT_TRUE(trap);
    // With cd at 2 and 0.45 s frames, four frames give 1.8 and no hit, five give 2.25 and one hit
    // with 0.25 kept. Nine frames total 4.05 and hit twice; had the count gone back to zero at the
    // fifth frame, the last four would add up to just 1.8. Fourteen frames total 6.3, so three
    // hits. With 2 s frames, three count 1.5 and four count exactly 2, which is enough to hit.
    trap->BuildData->Setcd(2);
    struct Case {
        double frame;
        int frames;
        int hits;
    } cases[] = {{0.45, 4, 0}, {0.45, 5, 1}, {0.45, 9, 2}, {0.45, 14, 3}, // 9 frames: 2 only with the excess
                 {2.0, 3, 0},  {2.0, 4, 1}};                              // 2 s frames count 0.5 each
    for (const Case& c : cases) {
        // Each case starts from an empty timer; the excess left by the case before would otherwise
        // bring its first hit forward.
        trap->timeCount = 0;
        const int before = LogCount("Ability6013 trap hits");
        for (int i = 0; i < c.frames; ++i)
            engine::Loop::Step(c.frame);
        EXPECT_EQ(LogCount("Ability6013 trap hits") - before, c.hits) << c.frames << " frames of " << c.frame;
    }
}

TEST_F(SkillBuildings, TheTrapShowsTheMapsTrapLayerAndHurtsHuntersAnywhere) {
    engine::GameObject* grid = engine::GameObject::Find("Grid");
    ASSERT_TRUE(grid);
    engine::Transform* layer = grid->transform()->Find("Trap");
    ASSERT_TRUE(layer) << "the map has no trap layer";
    auto* tiles = layer->gameObject()->GetComponent<engine::Tilemap>();
    ASSERT_TRUE(tiles);
    // The layer exists but is hidden until the trap is built. Without this check the later one
    // could pass on a layer that was visible all along.
    EXPECT_FALSE(tiles->visible);
    auto* trap = Build<Ability6013>(6013);
    ASSERT_TRUE(trap);
    EXPECT_TRUE(layer->gameObject()->activeInHierarchy());
    EXPECT_TRUE(tiles->visible);
    Place(hunter, {40, 40, 0}); // far from the room
    const float before = HunterHealth();
    // Leaves 0.01 s on the timer, less than one frame at 60 frames a second, so two frames are
    // sure to cross it once and are far too short for a second hit.
    trap->timeCount = trap->BuildData->cd() - 0.01f;
    engine::Loop::StepFrames(2);
    // The loss is a share of the hunter's maximum health, not a fixed number and not a share of
    // what it has left.
    EXPECT_NEAR(HunterHealth(), before - hunter->CurrentHealth->MaxHealth * trap->BuildData->healthDamage(),
                1e-3);
}

TEST_F(SkillBuildings, CountedMembersCountInTheRoomAndChangeTheTowers) {
    AbilityTower* tower = BuildTower(0);
    ASSERT_TRUE(tower);
    DataManager& dm = DataManager::Instance();
    // The values without any skill building. Each case below is measured against them, and the
    // tower must return to them once the building is gone.
    const float baseRange = tower->range();
    const float baseInterval = tower->attackSpeedTime();
    // Puts the hunter 1.8 units from the tower and hands the tower that distance by hand, because
    // the bonus of 6011 depends on how near the hunter is and no frame has run to refresh it.
    Place(hunter, tower->transform()->position() + engine::Vec3{0, -1.8f, 0});
    tower->_hunterDistance = gm->MatchHunterDistance(tower->transform(), 0);
    struct Case {
        int id;
        std::function<void()> check;
    } cases[] = {
        {6009, [&] { EXPECT_FLOAT_EQ(tower->range(), baseRange + dm.GetBuildingDataById(6009)->range()); }},
        {6010,
         [&] {
             EXPECT_FLOAT_EQ(tower->attackSpeedTime(),
                             baseInterval * dm.GetBuildingDataById(6010)->attackSpeedTime());
         }},
        {6011,
         [&] {
             // The nearer the hunter, the shorter the interval. With a share of 0.5, a range of 4
             // cells and a hunter 1 cell away, the factor would be 1 - 0.5 * (1 - 1/4) = 0.625; at
             // the edge of the range it becomes 1 and the bonus is gone.
             auto row = dm.GetBuildingDataById(6011);
             const float cells = 1.8f / gm->CellSize;
             EXPECT_NEAR(tower->attackSpeedTime(),
                         baseInterval * (1 - row->attackSpeedTime() * (1 - cells / row->range())), 1e-4);
         }},
        {6004,
         [&] {
             // Income from the bed would blur the sum: the gold may rise by nothing but the reward
             // for this one shot.
             rec.screens->SetPause(true); // no bed income meanwhile
             const int gold = dm.Gold();
             tower->Fire();
             engine::Loop::StepFrames(2);
             EXPECT_EQ(dm.Gold(), gold + Spot(0)->BuildingData->level()); // the tower's level
             rec.screens->SetPause(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(Build(c.id, 1));
        EXPECT_EQ(room->SkillBuilds[c.id], 1);
        c.check();
        // Emptying the spot must take the id out of the room's counts altogether, not leave it at
        // zero. The check uses count() since reading through [] would itself put the entry back.
        // The tower's values are then compared with the base ones, which also keeps the cases
        // independent of each other.
        Spot(1)->Reset();
        EXPECT_EQ(room->SkillBuilds.count(c.id), 0u);
        EXPECT_FLOAT_EQ(tower->range(), baseRange);
        EXPECT_FLOAT_EQ(tower->attackSpeedTime(), baseInterval);
    }
    // Two of one id count 2.
    Build(6009, 1);
    Build(6009, 2);
    EXPECT_EQ(room->SkillBuilds[6009], 2);
}

// ---- door guards ----

TEST_F(SkillBuildingsMultiLevel, TheHealGivesOneShareOfTheDoorPerCountedSecondAndDropsTheExcess) {
    Health* door = Door();
    // Round numbers for the sums below: with a maximum of 1000 and a heal share of 0.05, one heal
    // is worth 50.
    door->SetHealth(1000);
    door->CurrentHealth = 500;
    auto* heal = Build<Ability6001>(6001);
    ASSERT_TRUE(heal && heal->DoorHealth);
    heal->BuildData->Setheal(0.05f);
    // Health and timer are set again after the build, because the frames spent settling may
    // already have moved both.
    door->CurrentHealth = 500;
    heal->duringHealTimeCount = 0;
    // 1.05 s passes one full second and stays well short of two, so exactly one heal of 50 falls
    // in it: 500 becomes 550.
    engine::Loop::StepSeconds(1.05);
    EXPECT_NEAR(door->CurrentHealth, 550, 1e-3);
    // 0.6 plus the counted 0.5 makes 1.1, enough for one heal. The timer then goes to 0 instead of
    // keeping 0.1, unlike the trap's timer, which carries its excess into the next round.
    heal->duringHealTimeCount = 0.6f;
    engine::Loop::Step(3.0); // counts 0.5: one heal, not three
    EXPECT_NEAR(door->CurrentHealth, 600, 1e-3);
    EXPECT_FLOAT_EQ(heal->duringHealTimeCount, 0);
    // A full heal would give 1040, so the result shows the cap at work.
    door->CurrentHealth = 990;
    engine::Loop::StepSeconds(1.05);
    EXPECT_FLOAT_EQ(door->CurrentHealth, 1000); // capped at the maximum
}

TEST_F(SkillBuildings, TheHealNeverWorksInSinglePlayer) {
    auto* heal = Build<Ability6001>(6001);
    ASSERT_TRUE(heal);
    EXPECT_FALSE(heal->DoorHealth);
    // Half health leaves plenty of room for healing, and three seconds would bring several heals
    // if the building worked. The unset DoorHealth above is what marks it as idle in this mode.
    Door()->CurrentHealth = Door()->MaxHealth / 2;
    engine::Loop::StepSeconds(3.0);
    EXPECT_FLOAT_EQ(Door()->CurrentHealth, Door()->MaxHealth / 2);
}

TEST_F(SkillBuildings, TheShieldGuardsOnceForItsCountedTimeThenEmptiesItsSpot) {
    Health* door = Door();
    // Invincibility is a count, not a flag. Starting at 1 shows that the shield adds its own 1,
    // giving 2, and later takes back just that, leaving the other protection standing.
    door->SetInvincible(1); // already protected by something else
    auto* shield = Build<Ability6003>(6003);
    ASSERT_TRUE(shield);
    shield->BuildData->Setduration(2);
    EXPECT_FALSE(shield->doEffect);
    // Just under the share of health at which the shield reacts, so the next frame must raise it.
    // Before this the door was above that share and doEffect was false.
    door->CurrentHealth = door->MaxHealth * shield->BuildData->targetHealth() * 0.99f;
    engine::Loop::StepFrames(1);
    ASSERT_TRUE(shield->doEffect);
    EXPECT_EQ(door->Invincible(), 2);
    EXPECT_TRUE(Spot(0)->isActiveEffect);
    ASSERT_TRUE(shield->Effect);
    EXPECT_TRUE(shield->Effect->activeSelf());
    const float hp = door->CurrentHealth;
    door->Hurt(50, nullptr, false);
    EXPECT_FLOAT_EQ(door->CurrentHealth, hp);
    rec.screens->SetPause(true); // a paused match does not count shield time
    // Three seconds is longer than the shield's duration of 2, so it would have ended here if
    // paused time counted.
    engine::Loop::StepSeconds(3.0);
    EXPECT_TRUE(shield->doEffect);
    rec.screens->SetPause(false);
    // Past the 2 s with a margin for the frames already counted. The end of the shield also clears
    // the spot: its ID returns to 0, the building is hidden and the room stops counting it.
    engine::Loop::StepSeconds(2.2);
    EXPECT_FALSE(shield->doEffect);
    EXPECT_EQ(door->Invincible(), 1);
    EXPECT_FALSE(Spot(0)->isActiveEffect);
    EXPECT_EQ(Spot(0)->ID, 0);
    EXPECT_FALSE(shield->gameObject()->activeSelf());
    EXPECT_EQ(room->SkillBuilds.count(6003), 0u);
}

TEST_F(SkillBuildings, AShieldBuiltOnALowDoorGoesUpAtOnceAndShowsOverTheDoor) {
    Health* door = Door();
    door->CurrentHealth = door->MaxHealth * 0.1f;
    auto* shield = Build<Ability6003>(6003); // its effect is still loading on its first frame
    ASSERT_TRUE(shield);
    // The door was low before the build, so the guard is up by the time Build returns. The effect
    // may load later than the guard starts, and it must still be shown once it is there.
    EXPECT_TRUE(shield->doEffect);
    ASSERT_TRUE(shield->Effect);
    EXPECT_TRUE(shield->Effect->activeInHierarchy());
    const engine::Vec3 d = shield->Effect->transform()->position() - room->Door->transform()->position();
    // The effect sits straight below the door's own position by half a unit, measured in world
    // space, so it fits whichever room the farmer took.
    EXPECT_NEAR(d.x, 0, 1e-4);
    EXPECT_NEAR(d.y, -0.5f, 1e-4);
}

TEST_F(SkillBuildings, ThornsHurtOnlyHuntersSwingingAtTheDoor) {
    auto* thorns = Build<Ability6007>(6007);
    ASSERT_TRUE(thorns);
    // What one swing should cost the hunter, worked out from its maximum health, so it is the same
    // however much health earlier cases took away.
    const float share = hunter->CurrentHealth->MaxHealth * thorns->BuildData->healthDamage();
    struct Case {
        engine::Transform* target;
        bool invincible;
        float loss;
    } cases[] = {{room->Door->transform(), false, share},
                 {room->Bed->transform(), false, 0},
                 {room->Door->transform(), true, 0}};
    for (const Case& c : cases) {
        // Target and invincibility are set per case, then the room's event is raised by hand in
        // place of a real swing. A swing at the bed costs nothing, and neither does one by an
        // invincible hunter.
        hunter->Target = c.target;
        hunter->CurrentHealth->SetInvincible(c.invincible ? 1 : 0);
        const float before = HunterHealth();
        room->TargetHunterAttackActive.Invoke(hunter);
        EXPECT_NEAR(before - HunterHealth(), c.loss, 1e-4) << c.target->gameObject()->name();
    }
}

// ---- chills ----

TEST_F(SkillBuildings, ChillsGiveTheBuildingsBuffWithOneIceObjectPerId) {
    auto* onAttack = Build<Ability6005>(6005, 0);
    auto* onTowerHit = Build<Ability6012>(6012, 1);
    AbilityTower* tower = BuildTower(2);
    ASSERT_TRUE(onAttack && onTowerHit && tower);
    // Each chill has its own trigger: 6005 answers the room's attack event, 6012 a hit by a tower.
    // Three frames then give the ice objects time to appear.
    room->TargetHunterAttackActive.Invoke(hunter);
    hunter->CurrentHealth->Hurt(1, tower, false);
    engine::Loop::StepFrames(3);
    ASSERT_TRUE(hunter->Buffs.count(6005));
    ASSERT_TRUE(hunter->Buffs.count(6012));
    // The tolerance covers the three frames stepped since the hit, about 0.05 s of the buff's
    // time.
    EXPECT_NEAR(hunter->BuffDuration[6012], onTowerHit->BuildData->duration(), 0.1);
    // Compares pointers: the hunter carries the building's own buff object, not an equal copy of
    // it.
    EXPECT_EQ(hunter->Buffs[6005].get(), onAttack->Buff.get());
    engine::Transform* fx = hunter->transform()->Find("Effect");
    ASSERT_TRUE(fx);
    ASSERT_TRUE(fx->Find("Effect6005"));
    ASSERT_TRUE(fx->Find("Effect6012"));
    // Later chills reuse the objects.
    const int children = fx->childCount();
    // Both triggers again while both buffs still run. An unchanged number of children shows that
    // the ice objects are looked up by name and not created a second time.
    room->TargetHunterAttackActive.Invoke(hunter);
    hunter->CurrentHealth->Hurt(1, tower, false);
    engine::Loop::StepFrames(3);
    EXPECT_EQ(fx->childCount(), children);
    // The buff of 6005 lasts 1 s after each swing.
    engine::Loop::StepSeconds(1.2);
    EXPECT_FALSE(hunter->Buffs.count(6005));
}

TEST_F(SkillBuildings, OnlyATowerOfTheSameRoomHittingAVulnerableHunterChills) {
    Build<Ability6012>(6012, 0);
    AbilityTower* tower = BuildTower(1);
    ASSERT_TRUE(tower);
    // Three hits that must not chill: one on an invincible hunter, one from a tower without a room
    // and one without a tower. They are checked together afterwards, so any one of them chilling
    // fails the test.
    hunter->CurrentHealth->SetInvincible(1);
    hunter->CurrentHealth->Hurt(1, tower, false);
    hunter->CurrentHealth->SetInvincible(0);
    tower->CurrentRoom = nullptr; // a tower of no room, or another room's
    hunter->CurrentHealth->Hurt(1, tower, false);
    hunter->CurrentHealth->Hurt(1, nullptr, false); // a hit without a tower
    engine::Loop::StepFrames(2);
    EXPECT_FALSE(hunter->Buffs.count(6012));
    // With the room restored the same tower chills again, so it was the room that made the
    // difference. This hit comes last because it kills the hunter.
    tower->CurrentRoom = room;
    hunter->CurrentHealth->Hurt(hunter->CurrentHealth->MaxHealth, tower, false); // the killing hit chills
    EXPECT_TRUE(hunter->Buffs.count(6012));
}

// ---- bullets ----

TEST_F(SkillBuildings, StunBuildingsFireWhenProbTimesTenBeatsTheDraw) {
    // The shares move in tenths. A prob of 0.3 gives 3, which beats the draws 0, 1 and 2, so three
    // in ten fire. A prob of 0.35 gives 3.5, which beats 3 as well, so four in ten fire. At 0 no
    // draw is beaten, at 1 every draw is.
    struct Case {
        int id;
        float prob;
        double share;
    } cases[] = {{6002, 0, 0}, {6002, 0.3f, 0.3}, {6002, 0.35f, 0.4}, {6006, 0.5f, 0.5}, {6006, 1, 1}};
    // A fixed seed makes the 400 draws of each case the same on every run. With a share of 0.5
    // their standard deviation is 0.025, so the margin of 0.06 is wider than twice that.
    engine::Random::InitState(11);
    for (const Case& c : cases) {
        auto* b = Build<BulletSkillBuilding>(c.id, 0);
        ASSERT_TRUE(b);
        b->BuildData->Setprob(c.prob);
        // The two buildings differ in what sets them off: 6002 fires on a hunter's skill, 6006 on
        // its escape.
        auto& event = c.id == 6002 ? room->TargetHunterSkillActive : room->TargetHunterEscapeActive;
        const std::string line = "Ability" + std::to_string(c.id) + " fire";
        const int before = LogCount(line);
        const int draws = 400;
        for (int i = 0; i < draws; ++i)
            event.Invoke(hunter);
        EXPECT_NEAR(double(LogCount(line) - before) / draws, c.share, 0.06) << c.id << " prob " << c.prob;
        Spot(0)->Reset();
        engine::Loop::StepSeconds(1.0); // the bullets land
    }
}

TEST_F(SkillBuildings, AYellowBulletStunsOnArrivalAndBothStunBuildingsShareItsPool) {
    auto* onSkill = Build<BulletSkillBuilding>(6002, 0);
    auto* onEscape = Build<BulletSkillBuilding>(6006, 1);
    ASSERT_TRUE(onSkill && onEscape);
    // With prob at 1 the draw cannot fail, so each event fires one bullet and the pool counts
    // below are exact.
    onSkill->BuildData->Setprob(1);
    onEscape->BuildData->Setprob(1);
    room->TargetHunterSkillActive.Invoke(hunter);
    engine::Loop::StepSeconds(1.5);
    EXPECT_GT(hunter->dizzyTime, 0);
    EXPECT_EQ(LogCount("Ability6002 stun"), 1);
    ASSERT_EQ(gm->PoolCount("Effect/Bullet_Yellow"), 1);
    EXPECT_EQ(gm->PoolCount("Effect/Bullet_Yellow_Hit"), 1);
    engine::Loop::StepSeconds(1.0); // the hit effect has played out
    // The second building fires after the first bullet and its hit effect are free again. Both
    // pool counts staying at 1 shows that the pool belongs to the effect's path and not to the
    // building that asked for it.
    room->TargetHunterEscapeActive.Invoke(hunter);
    engine::Loop::StepSeconds(1.0);
    EXPECT_EQ(LogCount("Ability6006 stun"), 1);
    EXPECT_EQ(gm->PoolCount("Effect/Bullet_Yellow"), 1);
    EXPECT_EQ(gm->PoolCount("Effect/Bullet_Yellow_Hit"), 1);
}

TEST_F(SkillBuildings, LaunchesTakeTheirBulletAndHitEffectAtLookup) {
    auto* b = Build<BulletSkillBuilding>(6002, 0);
    ASSERT_TRUE(b);
    // Fire is called directly, past the event and the draw. This first shot fills both pools with
    // one free object each.
    b->Fire(HunterDistance{hunter->gameObject(), hunter, 1, {}});
    engine::Loop::StepSeconds(2.0); // one bullet and one hit effect, both free again
    ASSERT_EQ(gm->PoolCount("Effect/Bullet_Yellow"), 1);
    ASSERT_EQ(gm->PoolCount("Effect/Bullet_Yellow_Hit"), 1);
    Place(hunter, {0, -40, 0}); // far: the bullets stay in flight
    // Two launches with no frame between them. The first must claim the free bullet at once, or
    // the second would be given the same one; claimed in time, the second has to create its own
    // and the pool grows from 1 to 2. The hit effects also number 2 while both bullets are still
    // far from the hunter, so they are taken at launch and not on arrival.
    b->Fire(HunterDistance{hunter->gameObject(), hunter, 1, {}});
    b->Fire(HunterDistance{hunter->gameObject(), hunter, 1, {}});
    engine::Loop::StepFrames(3);
    EXPECT_EQ(gm->PoolCount("Effect/Bullet_Yellow"), 2);
    EXPECT_EQ(gm->PoolCount("Effect/Bullet_Yellow_Hit"), 2);
}

TEST_F(SkillBuildings, TheBoltsCooldownBuffBlocksASecondBoltBuilding) {
    auto* first = Build<Ability6008>(6008, 0);
    auto* second = Build<Ability6008>(6008, 1);
    ASSERT_TRUE(first && second);
    // Weak enough for the bolt in each case, so only the attacked room and the distance decide.
    SetRatio(hunter, 0.4f);
    const engine::Vec3 spot = Spot(0)->transform()->position();
    // The case that fires comes last. Once it has, the hunter carries buff 6008 and no later case
    // could fire.
    struct Case {
        bool attackedRoom;
        float cells;
        bool fired;
    } cases[] = {{false, 1, false}, {true, first->BuildData->range() + 1, false}, {true, 1, true}};
    for (const Case& c : cases) {
        room->TargetHunters.clear();
        if (c.attackedRoom) room->TargetHunters.emplace_back(hunter);
        Place(hunter, spot + engine::Vec3{0, -c.cells * gm->CellSize, 0});
        engine::Loop::StepFrames(2);
        EXPECT_EQ(hunter->Buffs.count(6008) == 1, c.fired) << c.attackedRoom << " " << c.cells;
    }
    // The buff lasts as long as the building's cooldown, and the margin covers the two frames
    // stepped. Both buildings look for this buff on the hunter, so the second one, also in place,
    // adds no bolt: one log line and one pooled bullet.
    EXPECT_NEAR(hunter->BuffDuration[6008], first->BuildData->cd(), 0.05);
    engine::Loop::StepSeconds(1.0);
    EXPECT_EQ(LogCount("Ability6008 bolt"), 1);
    EXPECT_EQ(gm->PoolCount("Effect/Bullet_Purple"), 1);
}

TEST_F(SkillBuildings, TheFinisherChoosesEachWeakHunterOnceAndKillsOnlyWhileTheRoomIsHeld) {
    auto* finisher = Build<Ability6014>(6014);
    ASSERT_TRUE(finisher);
    SetRatio(hunter, 0.05f);
    Place(hunter, {0, -6, 0});
    // While its bullet is under way the hunter stays in `targets`, which keeps later passes from
    // choosing it again: six frames, still one target and one bullet.
    engine::Loop::StepFrames(6); // several passes while the bullet flies
    EXPECT_EQ(finisher->targets.size(), 1u);
    EXPECT_EQ(gm->PoolCount(finisher->BuildData->path()), 1);
    SetRatio(hunter, 0.5f); // healed after being chosen: still finished
    // The weakness is judged at the choice and not at the hit, so the hunter dies at half health.
    // The arrival also clears it from `targets`.
    engine::Loop::StepSeconds(1.0);
    EXPECT_TRUE(hunter->CurrentHealth->IsDead);
    EXPECT_TRUE(finisher->targets.empty());
}

TEST_F(SkillBuildings, TheFinishersHitOnAHunterOfAnEmptyRoomLeavesItAlive) {
    auto* finisher = Build<Ability6014>(6014);
    ASSERT_TRUE(finisher);
    // Without a player in the room the bullet still flies, but its arrival does not kill. It does
    // release the target, so the same weak hunter is chosen again and the throws add up with no
    // finish among them.
    room->CurrentPlayer = nullptr;
    SetRatio(hunter, 0.05f);
    engine::Loop::StepSeconds(1.0);
    EXPECT_FALSE(hunter->CurrentHealth->IsDead);
    EXPECT_GE(LogCount("Ability6014 throw"), 2); // chosen again after each arrival
    EXPECT_EQ(LogCount("Ability6014 finish"), 0);
}

// ---- handler lifetime ----

TEST_F(SkillBuildings, ADismantledBuildingNoLongerReactsAndARebuiltSpotActsOnce) {
    AbilityTower* tower = BuildTower(1);
    ASSERT_TRUE(tower);
    // The thorns of 6007 answer only a hunter whose target is the door; with another target their
    // case would log nothing even when built.
    hunter->Target = room->Door->transform();
    struct Case {
        int id;
        std::function<void()> trigger;
        std::string line;
    } cases[] = {
        {6002, [&] { room->TargetHunterSkillActive.Invoke(hunter); }, "Ability6002 fire"},
        {6005, [&] { room->TargetHunterAttackActive.Invoke(hunter); }, "Ability6005 chill"},
        {6006, [&] { room->TargetHunterEscapeActive.Invoke(hunter); }, "Ability6006 fire"},
        {6007, [&] { room->TargetHunterAttackActive.Invoke(hunter); }, "Ability6007 thorns"},
        {6012, [&] { hunter->CurrentHealth->Hurt(0.01f, tower, false); }, "Ability6012 chill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* b = Build(c.id, 0);
        ASSERT_TRUE(b);
        // Takes chance out of 6002 and 6006: with a certain shot, a missing line after the reset
        // can only mean that the building no longer listens.
        b->BuildData->Setprob(1);
        Spot(0)->Reset();
        const int before = LogCount(c.line);
        c.trigger();
        EXPECT_EQ(LogCount(c.line), before);
        auto* again = Build(c.id, 0);
        ASSERT_TRUE(again);
        again->BuildData->Setprob(1);
        c.trigger();
        // Exactly one new line. Two would mean that the handler of the first building was still
        // connected next to that of the rebuilt one.
        EXPECT_EQ(LogCount(c.line), before + 1);
        Spot(0)->Reset();
    }
}

TEST_F(SkillBuildings, ADismantledShieldGivesTheDoorsProtectionBack) {
    auto* shield = Build<Ability6003>(6003);
    ASSERT_TRUE(shield);
    // One point of health is low enough to raise the shield on the next frame. The reset then
    // comes long before the shield's time is up, so lowering the count must be part of taking the
    // building down, or the door would stay protected for good.
    Door()->CurrentHealth = 1;
    engine::Loop::StepFrames(1);
    ASSERT_EQ(Door()->Invincible(), 1);
    Spot(0)->Reset();
    EXPECT_EQ(Door()->Invincible(), 0);
    EXPECT_FALSE(Spot(0)->isActiveEffect);
}

} // namespace

// Role skills in a match: the timers of the skill base, the bullet use, the farmers' auras, builders,
// offers and collision change, the door shield, and the hunters' skills on rooms, doors and spots.
#include "match/abilities/DoorShield.h"
#include "match/abilities/FarmerSkills.h"
#include "match/abilities/HunterSkills.h"
#include "match/characters/HunterController.h"
#include "data/DataFixtures.h"
#include "engine/core/Loop.h"
#include "engine/world/physics/Physics2D.h"

#include "MatchFixture.h"
#include <cmath>
#include <set>

namespace {
using PC = GameManager::PlayerConditions;

/// The shipped RoleSkill sheet with some rows' values replaced (a null patch drops the row).
engine::Json RoleSkillsWith(const std::map<int, engine::Json>& patches) {
    // Parsed anew on each call, so one test's patches cannot reach another. A patch overwrites
    // just the fields it names and leaves the rest of the row as shipped; rows without a patch
    // pass through unchanged.
    engine::Json rows = engine::Json::parse(*ReadTableAsset("Data_RoleSkill_Sheet"));
    engine::Json out = engine::Json::array();
    for (auto& r : rows) {
        auto it = patches.find(r["id"].get<int>());
        if (it != patches.end() && it->second.is_null()) continue; // no row for that id
        if (it != patches.end()) r.update(it->second);
        out.push_back(r);
    }
    return out;
}

/// A single-player room with the farmer in bed and the first hunter out, held still.
class Skills : public kmtest::MatchOnMap {
protected:
    // Called from each test body instead of SetUp because the patched rows differ from test to
    // test. The table source is replaced before Load, so that the match starts with those rows. In
    // modes other than 1 `hunter` stays null.
    void Start(const std::map<int, engine::Json>& patches = {}, const std::string& scene = "StageOMap",
               int mode = 1) {
        DataManager::SetTableSourceForTest(kmtest::TablesWith({{"RoleSkill", RoleSkillsWith(patches)}}));
        Load(scene, mode);
        room = gm->RoomList().front();
        farmer = gm->PlayerController.get();
        FarmerToBed(room);
        Settle();
        if (mode != 1) return;
        hunter = FirstHunterHeld();
        ASSERT_TRUE(hunter);
        Hold(hunter);
        Settle(); // the hunter's skin, and with it its own skills, comes on a later frame
    }
    // Stops the hunter's movement and its own use of skills, so that whatever happens to it comes
    // from the skill under test.
    static void Hold(HunterController* h) {
        h->SetIsStop(true);
        h->IsCanUseSkill = false;
    }
    static void Place(HunterController* h, engine::Vec3 p) {
        h->transform()->SetPosition(p);
        h->RigidBody->SetPosition({p.x, p.y});
    }
    /// A second hunter, held still at `p`.
    HunterController* CloneHunter(engine::Vec3 p) {
        // The clone copies the hunter as it is now, buffs and changed health included. It is added
        // to the match's list by hand because that is where skills find the hunters to act on;
        // left out, it would stand in the scene unnoticed.
        auto* clone = engine::Instantiate(hunter->gameObject(), hunter->transform()->parent())
                          ->GetComponent<HunterController>();
        Hold(clone);
        Place(clone, p);
        gm->HunterControllers.push_back(clone);
        return clone;
    }
    template <class T> T* Attach(RoleController* role, int id) {
        // The skill is created by its type name and cast to T. ID and Role must be in place before
        // the frame that initialises it, since the ID selects its data row and the role is its
        // carrier.
        auto* c = dynamic_cast<T*>(role->SkillAbilities->AddComponent("Skill" + std::to_string(id)));
        EXPECT_TRUE(c) << id;
        c->ID = id;
        c->Role = role;
        engine::Loop::StepFrames(1); // its first frame initialises it
        return c;
    }
    /// Builds every floor spot of the room with `id`.
    void BuildFloors(int id, int count = 99) {
        // Goes through the spots in room order and stops building after `count`, so
        // BuildFloors(3001, 2) fills the first two and leaves the others empty.
        for (const auto& g : room->FloorGrounds)
            if (count-- > 0) {
                g->BuildingData = DataManager::Instance().GetBuildingDataById(id);
                g->InitData();
            }
        Settle();
    }
    // Rounds up to whole frames at 60 a second: 2.5 s is 150 frames, and a part of a frame counts
    // as a full one. Each of these steps is far below the half second at which the timers cut a
    // frame off.
    static void StepSeconds(float s) { engine::Loop::StepFrames(int(std::ceil(s * 60))); }

    Room* room = nullptr;
    PlayerController* farmer = nullptr;
    HunterController* hunter = nullptr;
};

float Dist(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// ---- The skill base ----

TEST_F(Skills, TimersCountClampedFramesAndADurationOfZeroNeverEnds) {
    Start({{7505, {{"cd", 3}, {"duration", 2}}}, {7506, {{"cd", 1}, {"duration", 0}}}});
    auto* buff = Attach<Skill7505>(hunter, 7505);
    buff->DoSkill();
    EXPECT_TRUE(buff->isActive && buff->IsCd() && hunter->Buffs.count(7505));
    // Both timers read 0.5 after a 2 s frame. Three more such frames bring them to 2.0, which ends
    // the duration of 2 while the cooldown of 3 goes on; another two reach 3.0 and free the skill.
    engine::Loop::Step(2.0); // counts as 0.5 s
    EXPECT_FLOAT_EQ(buff->cdCount, 0.5f);
    EXPECT_FLOAT_EQ(buff->durationCount, 0.5f);
    // The unchanged durationCount shows that a use during the cooldown is refused outright and
    // does not extend the running period.
    buff->DoSkill(); // cooling down: nothing restarts
    EXPECT_FLOAT_EQ(buff->durationCount, 0.5f);
    for (int i = 0; i < 3; ++i)
        engine::Loop::Step(2.0);
    EXPECT_FALSE(buff->isActive);
    EXPECT_FALSE(hunter->Buffs.count(7505)); // the end of the period takes the buff off
    EXPECT_TRUE(buff->IsCd());
    for (int i = 0; i < 2; ++i)
        engine::Loop::Step(2.0);
    EXPECT_FALSE(buff->IsCd());

    // The cooldown of 1 s runs out within the 5 s while the skill stays active and its buff stays
    // on, so the two timers do not depend on each other.
    auto* forever = Attach<Skill7506>(hunter, 7506);
    forever->DoSkill();
    StepSeconds(5);
    EXPECT_TRUE(forever->isActive);
    EXPECT_FALSE(forever->IsCd());
    EXPECT_TRUE(hunter->Buffs.count(7506));
}

TEST_F(Skills, ASkillWithoutARowStaysInert) {
    Start({{7505, nullptr}});
    // The skill still attaches and gets its first frame, but without a row it has no buff, and
    // DoSkill must leave activity, cooldown and the hunter's buffs untouched.
    auto* c = Attach<Skill7505>(hunter, 7505);
    EXPECT_FALSE(c->Buff);
    c->DoSkill();
    engine::Loop::StepFrames(1);
    EXPECT_FALSE(c->isActive || c->IsCd() || hunter->Buffs.count(7505));
}

struct CountingShots : BulletSkillAbility {
    std::vector<float> shots;
    // Records the distance in place of launching a bullet, so the number of chosen hunters can be
    // read straight after DoSkill, with no flight to wait for and no hit that changes a hunter.
    void Fire(const HunterDistance& hd) override { shots.push_back(hd.Distance); }
};

TEST_F(Skills, ABulletSkillFiresByModeAndRangeFromTheSkillsPlace) {
    Start();
    auto* skill = farmer->SkillAbilities->AddComponent<CountingShots>();
    // Set before Init, which loads the row for this ID; the reach below is read from that row.
    skill->ID = 7003;
    skill->Init(farmer);
    const engine::Vec3 me = skill->transform()->position();
    const float reach = gm->CellSize * float(skill->Data->range());
    // One hunter stands right at the reach and the other one unit beyond it, so a limit that left
    // out its own edge, or no limit at all, would change the number of shots.
    Place(hunter, me + engine::Vec3{reach, 0, 0});
    CloneHunter(me + engine::Vec3{0, reach + 1, 0});
    engine::Loop::StepFrames(1);
    // Adding positions can round upwards. This makes sure that the first hunter did not slip past
    // the edge, which would spoil the cases below for a reason outside the skill.
    const float atEdge = Dist(me, hunter->transform()->position());
    ASSERT_LE(atEdge, reach);
    struct Case {
        int mode;
        size_t shots;
    } cases[] = {{1, 1}, {2, 1}, {3, 0}, {4, 2}};
    for (const Case& c : cases) {
        DataManager::Instance().SetGameMode(c.mode);
        skill->shots.clear();
        // The use in the case before left the skill cooling down, and DoSkill would refuse this
        // one.
        skill->SetIsCd(false);
        skill->DoSkill();
        EXPECT_EQ(skill->shots.size(), c.shots) << "mode " << c.mode;
        EXPECT_TRUE(skill->IsCd()) << "mode " << c.mode; // also after firing at nobody
    }
}

TEST_F(Skills, HitsPutTheBuffOnAndReuseOneStatusEffectPerHunter) {
    // A range of 0 sets no limit here: the hunter is hit from the bed wherever it stands.
    Start({{7003, {{"range", 0}, {"duration", 3}}}});
    auto* ice = Attach<Skill7003>(farmer, 7003);
    for (int use = 0; use < 2; ++use) {
        ice->SetIsCd(false);
        ice->DoSkill();
        if (use == 0) { // the first bullet leaves from the bed
            // Looks through the pool for a bullet that is switched on. It may take a few frames to
            // leave, so up to ten are allowed, and the place is read on the first frame it is
            // seen, before it has gone far from the bed.
            auto flying = [&]() -> const engine::GameObject* {
                for (const auto& b : gm->EffectPool["Effect/Bullet_Blue"])
                    if (b && b->activeSelf()) return b.get();
                return nullptr;
            };
            for (int i = 0; i < 10 && !flying(); ++i)
                engine::Loop::StepFrames(1);
            ASSERT_TRUE(flying());
            EXPECT_LT(Dist(flying()->transform()->position(), room->Bed->transform()->position()), 0.5f);
        }
        StepSeconds(2);
    }
    EXPECT_TRUE(hunter->Buffs.count(7003));
    EXPECT_GT(hunter->BuffDuration[7003], 0); // timed, restarted by the second hit
    // Counted by name because the hunter's Effect node can hold objects of other skills. Two hits
    // must leave one status object, so the second hit found the first one's object.
    int effects = 0;
    engine::Transform* fx = hunter->transform()->Find("Effect");
    for (int i = 0; i < fx->childCount(); ++i)
        effects += fx->GetChild(i)->gameObject()->name() == "Effect7003";
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(gm->PoolCount("Effect/Bullet_Blue"), 1); // the bullet came back and was reused
}

TEST_F(Skills, EachShotOfOneUseShowsItsOwnHitEffect) {
    Start({{7003, {{"range", 0}, {"duration", 3}}}});
    // A second target gives each use two shots and so two hit effects.
    CloneHunter(hunter->transform()->position() + engine::Vec3{1.5f, 0, 0});
    auto* ice = Attach<Skill7003>(farmer, 7003);
    ice->DoSkill(); // the first use makes the pool's effects
    StepSeconds(3);
    const auto& pool = gm->EffectPool["Effect/Bullet_Blue_Hit"];
    ASSERT_EQ(pool.size(), 2u);
    // The second use must start with both effects free. If one were still playing, the two shots
    // would be kept apart by that alone and the check would prove nothing.
    for (const auto& fx : pool)
        ASSERT_FALSE(fx->activeSelf());
    ice->SetIsCd(false);
    ice->DoSkill(); // both shots find the pool's effects free
    // The two effects may play at different times, so all those seen over three seconds are
    // gathered. If both shots had been given the first free effect, the set would end with one
    // entry.
    std::set<const engine::GameObject*> shown;
    for (int i = 0; i < 180; ++i) {
        engine::Loop::StepFrames(1);
        for (const auto& fx : pool)
            if (fx && fx->activeSelf()) shown.insert(fx.get());
    }
    EXPECT_EQ(shown.size(), 2u);
}

// ---- Farmer skills ----

TEST_F(Skills, TheBurnHurtsTheHunterHitOnceASecondUntilTheActivePeriodEnds) {
    Start({{7015, {{"range", 0}, {"duration", 3}, {"healthProp", 0.05}}}});
    Health* health = hunter->CurrentHealth.get();
    // A lower limit on the hunter's health could stop the burn early; at 0 the full loss can be
    // measured.
    health->SetMinHealthLimit(0);
    auto* fire = Attach<Skill7015>(farmer, 7015);
    const float full = health->CurrentHealth;
    const float tick = health->MaxHealth * 0.05f;
    fire->DoSkill();
    // Waits up to two seconds for the bullet to land. The hunter joins `hunters` on the hit, which
    // itself costs the first tick.
    for (int i = 0; i < 120 && fire->hunters.empty(); ++i)
        engine::Loop::StepFrames(1);
    ASSERT_EQ(fire->hunters.size(), 1u);
    EXPECT_NEAR(health->CurrentHealth, full - tick, 1e-3); // the hit itself
    StepSeconds(4);                                        // the period ends 3 s after the use
    EXPECT_FALSE(fire->isActive);
    const float burnt = health->CurrentHealth;
    // Ticks at 1 s and 2 s after the use (once the bullet has landed); none at 3 s, where the period ends.
    EXPECT_LE(burnt, full - 2 * tick + 1e-3f);
    // A bullet that lands within the first second leaves both later ticks to come, three in all;
    // one that lands between the first and the second tick leaves one, two in all. The loss must
    // lie between these.
    EXPECT_GE(burnt, full - 3 * tick - 1e-3f);
    StepSeconds(2);
    EXPECT_FLOAT_EQ(health->CurrentHealth, burnt); // and stop with it
}

TEST_F(Skills, TheHealthAuraRescalesEachHunterOnceAndCatchesLaterOnes) {
    Start();
    const float max = hunter->CurrentHealth->MaxHealth;
    hunter->CurrentHealth->CurrentHealth = max / 2;
    Attach<Skill7012>(farmer, 7012);
    StepSeconds(1.1f);
    // Maximum and current health shrink by the same factor, so the hunter keeps its share: with
    // 100 health at half, the maximum becomes 90 and the current value 45.
    const float scaled = 0.9f * float(hunter->HunterData.health);
    EXPECT_NEAR(hunter->CurrentHealth->MaxHealth, scaled, 1e-3);
    EXPECT_NEAR(hunter->CurrentHealth->CurrentHealth, scaled / 2, 1e-3);
    HunterController* later = CloneHunter(hunter->transform()->position());
    // The clone brings along the buff and the lowered maximum of the hunter it was copied from.
    // Both are undone, because the buff is what tells the aura that a hunter has been dealt with.
    later->RemoveRoleBuff(7012); // a fresh hunter
    later->CurrentHealth->MaxHealth = float(later->HunterData.health);
    StepSeconds(2.1f);
    // Two more seconds give the aura time for further passes. Scaling this hunter again would
    // leave 0.81 of its health instead of 0.9.
    EXPECT_NEAR(hunter->CurrentHealth->MaxHealth, scaled, 1e-3); // not twice
    EXPECT_NEAR(later->CurrentHealth->MaxHealth, scaled, 1e-3);
}

TEST_F(Skills, TheAutoBuildMakesItsCountOnceThePlayerLiesInBed) {
    Start({{7704, {{"times", 3}, {"doBuild", 3001}}}});
    auto* build = Attach<Skill7704>(farmer, 7704);
    engine::Loop::StepFrames(5);
    // Counts the builds made, and stops at the `times` of the row although more frames follow.
    EXPECT_EQ(build->curCount, 3);
    Settle();
    int built = 0;
    for (const auto& g : room->FloorGrounds)
        built += g->ID == 3001;
    EXPECT_GE(built, 1);
    gm->ChangePlayerCondition(PC::Room);
    // With the count back at 0 the skill has builds left to make, so lying in bed is the one
    // condition missing and a count still at 0 shows that it is required.
    build->curCount = 0;
    engine::Loop::StepFrames(3);
    EXPECT_EQ(build->curCount, 0); // out of bed: nothing
}

TEST_F(Skills, TheOfferOpensAtEachStepOfBedLevels) {
    Start({{7705, {{"skillInfo", 2}}}});
    auto* offer = Attach<Skill7705>(farmer, 7705);
    // The first target is one step of 2 above level 1. Each offer moves it on by the same step,
    // which gives 3, 5 and 7 for beds up to level 8.
    EXPECT_EQ(offer->targetLevel, 3);
    std::vector<int> opened;
    for (int level = 1; level <= 8; ++level) {
        // The bed's row is swapped directly, without a real upgrade; the assertion makes sure that
        // id 1000 + level really has that level before the result is trusted.
        room->BedGround->BuildingData = DataManager::Instance().GetBuildingDataById(1000 + level);
        ASSERT_EQ(room->BedGround->BuildingData->level(), level);
        rec.screens->calls.clear();
        // Two frames at each level: a popup that opened on both would enter the level twice and
        // fail the exact comparison below.
        engine::Loop::StepFrames(2);
        for (const auto& c : rec.screens->calls)
            if (c == "ShowSkillBuildChoosePopup") opened.push_back(level);
    }
    EXPECT_EQ(opened, (std::vector<int>{3, 5, 7}));
}

TEST_F(Skills, TheCollisionChangeIsUndoneWhenTheSkillGoesAndWhenTheMatchEnds) {
    Start();
    const int player = PhysicsLayerByName("Player"), small = PhysicsLayerByName("SmallHunter");
    // The change comes with attaching the skill; no DoSkill is needed.
    auto* ghost = Attach<Skill7708>(farmer, 7708);
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(player, small));
    EXPECT_TRUE(farmer->Buffs.count(7708));
    // Destroyed at once and not at the end of the frame, so the very next line can see whether the
    // collision was restored.
    engine::DestroyImmediate(ghost);
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(player, small));
    Attach<Skill7708>(farmer, 7708);
    // The ignore setting belongs to the physics system and not to the scene, so it would carry
    // over into the next match if the skill did not undo it when its scene is unloaded.
    ASSERT_TRUE(engine::SceneManager::LoadScene("StageOMap"));
    engine::Loop::StepFrames(1);
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(player, small));
}

TEST_F(Skills, DoorHealAndBedUpgradeActOnTheCarriersRoom) {
    Start();
    auto* heal = Attach<Skill7011>(farmer, 7011);
    auto* bed = Attach<Skill7013>(farmer, 7013);
    Health* door = room->DoorGround->Health.get();
    door->CurrentHealth = door->MaxHealth * 0.5f;
    heal->DoSkill();
    // The heal is a share of the door's maximum health, added to the half it has.
    EXPECT_NEAR(door->CurrentHealth, door->MaxHealth * (0.5f + heal->Data->heal()), 1e-3);
    // Two more uses, each with its cooldown cleared first. Three heals reach full health from one
    // half if the row heals at least a sixth, and the door must then stop at its maximum.
    heal->SetIsCd(false);
    heal->DoSkill();
    heal->SetIsCd(false);
    heal->DoSkill();
    EXPECT_FLOAT_EQ(door->CurrentHealth, door->MaxHealth);
    // The bed's level is read before the use, so the check holds whatever level the bed starts at.
    const int level = room->BedGround->BuildingData->level();
    bed->DoSkill();
    Settle();
    EXPECT_EQ(room->BedGround->BuildingData->level(), level + 1);
    EXPECT_TRUE(bed->IsCd());
}

// ---- The door shield ----

TEST_F(Skills, TheShieldRefusesReuseAndLowersExactlyWhatItRaised) {
    // Different durations let the two shields end one after the other, so each one's share of the
    // count can be seen.
    Start({{7699, {{"duration", 5}}}, {7008, {{"duration", 3}}}});
    Health* door = room->DoorGround->Health.get();
    farmer->DoGuard();
    farmer->DoGuard(); // up already: nothing
    EXPECT_EQ(door->Invincible(), 1);
    const float before = door->CurrentHealth;
    // A refused hit reports false and leaves the health as it was.
    EXPECT_FALSE(door->Hurt(50, nullptr, false));
    EXPECT_FLOAT_EQ(door->CurrentHealth, before);

    auto* skin = Attach<Skill7008>(farmer, 7008);
    skin->DoSkill();
    EXPECT_EQ(door->Invincible(), 2);
    // The farmer leaves its bed while both shields are up: each still lowers its own raise.
    farmer->RoleCondition = PC::Room;
    // After 3.2 s the 3 s shield has ended and the 5 s one has not, so the count drops from 2 to
    // 1; two more seconds end the other. A shield that looked for the bed again at its end would
    // leave its raise behind, since the farmer is no longer lying there.
    StepSeconds(3.2f);
    EXPECT_EQ(door->Invincible(), 1);
    StepSeconds(2);
    EXPECT_EQ(door->Invincible(), 0);
    door->Hurt(50, nullptr, false);
    EXPECT_LT(door->CurrentHealth, before);

    // Out of bed a use protects nothing and lowers nothing.
    skin->SetIsCd(false);
    // Waits past the duration again: if the end lowered the count without a raise before it, the
    // result would be -1 and would eat up the next real shield.
    skin->DoSkill();
    EXPECT_EQ(door->Invincible(), 0);
    StepSeconds(3.2f);
    EXPECT_EQ(door->Invincible(), 0);
}

TEST_F(Skills, AHuntersShieldIsLoweredWhenItsSkinIsSetAgain) {
    Start();
    auto* shield = Attach<Skill7504>(hunter, 7504);
    shield->DoSkill();
    shield->SetIsCd(false);
    // The cooldown is cleared, so what refuses this use is the shield that is still up. A second
    // raise would show as 2.
    shield->DoSkill(); // up: refused
    EXPECT_EQ(hunter->CurrentHealth->Invincible(), 1);
    hunter->IsCanUseSkill = true;
    // Even the same skin replaces the hunter's skills. The shield goes before its time is up and
    // must take its raise with it, or the hunter would stay invincible with no skill left to lower
    // it.
    hunter->SetSkin(hunter->SkinId());
    Settle();
    EXPECT_EQ(hunter->CurrentHealth->Invincible(), 0);
}

// ---- Hunter skills ----

TEST_F(Skills, TheTargetRoomIsTheHuntersOwnElseTheNearestAndTheEarlierOnATie) {
    Start({}, "MultiMap1", 2);
    engine::GameObject* g = engine::GameObject::Create("Hunter");
    // Switched off before the component is added, so that the controller does not start to act in
    // the scene.
    g->SetActive(false); // only its place counts
    auto* h = g->AddComponent<HunterController>();
    std::vector<Room*> rooms = gm->RoomList();
    ASSERT_GE(rooms.size(), 3u);
    h->TargetRoom = nullptr;
    h->transform()->SetPosition({0, 0, 0});
    // Both rooms are 2 units from the hunter, so their order in the list decides. The others stand
    // more than 50 units away and cannot interfere.
    rooms[1]->transform()->SetPosition({0, 2, 0});
    rooms[2]->transform()->SetPosition({0, -2, 0});
    for (size_t i = 0; i < rooms.size(); ++i)
        if (i != 1 && i != 2) rooms[i]->transform()->SetPosition({50.f + float(i), 50, 0});
    EXPECT_EQ(HunterSkillTargetRoom(*h), rooms[1]);
    // Moved half a unit further off, the earlier room loses to the later one: order counts only
    // when the distances are equal.
    rooms[1]->transform()->SetPosition({0, 2.5f, 0});
    EXPECT_EQ(HunterSkillTargetRoom(*h), rooms[2]);
    // The hunter's own room wins although it is about 70 units away, since it is taken before any
    // distance is compared.
    h->TargetRoom = rooms[0];
    EXPECT_EQ(HunterSkillTargetRoom(*h), rooms[0]);
}

TEST_F(Skills, TheFogNeverCoolsDownAndHurtsTheDoorOnlyCloserThanACell) {
    Start({{7503, {{"cd", 0}, {"healthProp", 0.1}}}});
    // With a cell of 1 and the room at the origin, the hunter's x is its distance in cells.
    gm->CellSize = 1;
    auto* fog = Attach<Skill7503>(hunter, 7503);
    fog->DoSkill();
    EXPECT_FALSE(fog->IsCd());
    hunter->TargetRoom = room;
    room->TargetHunters.push_back(hunter);
    room->transform()->SetPosition({0, 0, 0});
    Health* door = room->DoorGround->Health.get();
    struct Case {
        float x;
        bool hurts;
    } cases[] = {{0.5f, true}, {1.0f, false}, {1.5f, false}};
    for (const Case& c : cases) {
        hunter->transform()->SetPosition({c.x, 0, 0});
        // Read anew for each case, as the door keeps the damage of the case before.
        const float before = door->CurrentHealth;
        engine::Loop::StepFrames(1);
        EXPECT_EQ(door->CurrentHealth < before, c.hurts) << c.x;
    }
    hunter->transform()->SetPosition({0.5f, 0, 0});
    for (int i = 0; i < 20 && !door->IsDead; ++i)
        engine::Loop::StepFrames(1);
    ASSERT_TRUE(door->IsDead);
    // When the fog breaks the door, the hunter must also leave the room's list of attackers;
    // otherwise the room would go on treating it as one that is at its door.
    EXPECT_TRUE(std::none_of(room->TargetHunters.begin(), room->TargetHunters.end(),
                             [&](const auto& t) { return t.get() == hunter; }));
}

TEST_F(Skills, TheRoomStunSkipsEmptySpotsAndADeadDoorButAlwaysTheBed) {
    Start({{7507, {{"dizziness", 3.0}}}});
    // Fills spots 0 and 1 and leaves spot 2 empty, one spot for each outcome below.
    BuildFloors(3001, 2);
    auto& floors = room->FloorGrounds;
    ASSERT_GE(floors.size(), 3u);
    floors[1]->Health->IsDead = true; // a dead building is stunned all the same
    room->DoorGround->Health->IsDead = true;
    hunter->TargetRoom = room;
    auto* stun = Attach<Skill7507>(hunter, 7507);
    stun->DoSkill();
    // No frame runs between the use and these checks, so the stun time is still the full 3. The
    // dead building gets it and the dead door does not, while the empty spot is passed over.
    EXPECT_FLOAT_EQ(floors[0]->dizzyTime, 3);
    EXPECT_FLOAT_EQ(floors[1]->dizzyTime, 3);
    EXPECT_FLOAT_EQ(floors[2]->dizzyTime, 0);
    EXPECT_FLOAT_EQ(room->DoorGround->dizzyTime, 0);
    EXPECT_FLOAT_EQ(room->BedGround->dizzyTime, 3);
    EXPECT_TRUE(stun->IsCd());
    EXPECT_FALSE(rec.screens->calls.empty()); // the skill-name tip
}

TEST_F(Skills, SlimeLandsOnAtMostThreeSpotsAndBreaksOnTimeOrWhenItsSpotIsEmptied) {
    Start({{7509, {{"dizziness", 2.0}}}});
    BuildFloors(3001);
    // More spots than slimes, so that three is the skill's own limit and not the number of spots
    // there are.
    ASSERT_GE(room->FloorGrounds.size(), 4u);
    hunter->TargetRoom = room;
    auto* slime = Attach<Skill7509>(hunter, 7509);
    slime->DoSkill();
    // A set drops repeats, so a size of 3 also shows that no spot was chosen twice.
    std::set<BuildingGround*> chosen;
    for (const auto& b : slime->buildings)
        chosen.insert(b.get());
    EXPECT_EQ(chosen.size(), 3u);
    std::vector<Mucus*> slimes;
    // The slimes appear at different times after the use, so this waits up to four seconds for all
    // three.
    for (int i = 0; i < 60 * 4 && slimes.size() < 3; ++i) {
        engine::Loop::StepFrames(1);
        slimes = engine::GameObject::Find("Effect")->GetComponentsInChildren<Mucus>();
    }
    ASSERT_EQ(slimes.size(), 3u);
    for (Mucus* m : slimes) {
        EXPECT_TRUE(chosen.count(m->target.get()));
        EXPECT_GT(m->target->dizzyTime, 0);
    }
    // Only this slime breaks early. The next one goes on waiting, so each watches its own spot and
    // not the group.
    slimes[0]->target->ID = 0; // emptied: that slime breaks on its next frame
    engine::Loop::StepFrames(1);
    EXPECT_FALSE(slimes[0]->isWait);
    EXPECT_TRUE(slimes[1]->isWait);
    // Longer than the stun of 2 s, with time left for the broken slimes to hide.
    StepSeconds(2.5f);
    for (Mucus* m : slimes)
        EXPECT_FALSE(m->gameObject()->activeSelf()); // broken and hidden after "flight"
}

TEST_F(Skills, TheFireballEmptiesItsSpotWhenTheExplosionCompletes) {
    Start();
    // One built spot leaves the fireball a single possible target, so the place it must hit is
    // known beforehand.
    BuildFloors(3001, 1);
    BuildingGround* spot = room->FloorGrounds.front().get();
    hunter->TargetRoom = room;
    auto* fire = Attach<Skill7510>(hunter, 7510);
    Settle(); // the pooled fireball has loaded
    fire->DoSkill();
    ASSERT_TRUE(fire->bullet);
    // buildingGround is set when the fireball arrives, which makes it the signal to stop; six
    // seconds is the longest wait.
    for (int i = 0; i < 60 * 6 && !fire->buildingGround; ++i)
        engine::Loop::StepFrames(1);
    ASSERT_EQ(fire->buildingGround.get(), spot);
    EXPECT_EQ(spot->ID, 3001); // still standing while the explosion plays
    // The spot is emptied at the end of the explosion and not on arrival, and the fireball is
    // hidden as well, so that it can be used again.
    StepSeconds(1);
    EXPECT_EQ(spot->ID, 0);
    EXPECT_FALSE(fire->bullet->activeSelf());
}

// ---- Skins ----

TEST_F(Skills, EverySkinAttachesItsSkillsWithoutAnError) {
    Start();
    // Starts after the match has loaded, so only what the skins log is judged.
    kmtest::LogCapture log;
    hunter->IsCanUseSkill = true;
    for (const auto& row : DataManager::Instance().Skins()) {
        // Type 1 rows are farmer skins and the others go to the hunter. Settling after each one
        // lets its skills attach before the next skin replaces them.
        if (row->type() == 1)
            farmer->SetSkin(row->id(), true);
        else
            hunter->SetSkin(row->id());
        Settle();
    }
    for (const auto& l : log.Lines())
        EXPECT_LT(int(l.level), int(engine::LogLevel::Warn)) << l.tag << ": " << l.text;
    // Guards against an empty pass: if no skill had been attached there would be no errors either.
    // It counts the skills with a data row on the hunter after its last skin.
    int skills = 0;
    for (auto* s : hunter->SkillAbilities->GetComponents<SkillAbility>())
        skills += s->Data != nullptr;
    EXPECT_GT(skills, 0);
}

} // namespace

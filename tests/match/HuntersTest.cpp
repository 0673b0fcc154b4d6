// Zombie hunters on a single-player map: the target rules, the walk around walls to a door, the swing
// timing and the hit on the animation's event, break-off, level-up, running to heal, the close-up death;
// towers that shoot from an occupied room and their bullets; one game over per result.
#include "MatchFixture.h"
#include "match/abilities/AbilityDoor.h"
#include "match/abilities/AbilityThrower.h"
#include "match/abilities/AbilityTower.h"
#include "match/abilities/Bullet.h"
#include "match/abilities/DoorBtn.h"
#include "match/characters/HunterController.h"
#include "engine/core/Messenger.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/view/TextMesh.h"
#include "match/MatchEvents.h"
#include "match/SinglePlayer.h"
#include "ui/DemageTextMono.h"

#include <cmath>

namespace {
using PC = GameManager::PlayerConditions;

// Each test starts from a live hunt: the farmer lies in the first room's bed before the hunt
// condition is set, and the first hunter of the wave is kept for the test. Tests then write match
// state straight into its objects, step the loop by frames or seconds, and read the outcome from
// fields and from the lines in MatchEvents. Towers and Throwers reuse this start, build on the
// first floor spot of that same room and fire at the same hunter. Timings count from the moment a
// test resets a counter or builds something, so the order of those steps matters.
class Hunters : public kmtest::MatchOnMap {
protected:
    void SetUp() override {
        Load("StageOMap", 1);
        room = gm->RoomList().front();
        FarmerToBed(room);
        Settle();
        gm->ChangeGameCondition(GameManager::GameConditions::Hunt);
        engine::Loop::StepFrames(2); // the first wave comes out
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs with a
        // null hunter, and front() is not called on an empty list.
        ASSERT_FALSE(gm->HunterControllers.empty());
        hunter = gm->HunterControllers.front().get();
        engine::Loop::StepFrames(1);
    }
    // Transform and rigid body are moved together so that they agree on the new spot before the
    // next step. The body takes only x and y.
    void Place(HunterController* h, engine::Vec3 p) {
        h->transform()->SetPosition(p);
        h->RigidBody->SetPosition({p.x, p.y});
    }
    // Matches a substring in any line recorded so far, so a line from an earlier phase still
    // counts. Tests that need a fresh line compare counts instead.
    static bool Logged(const std::string& part) {
        for (const auto& l : MatchEvents::Lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    Room* room = nullptr;
    HunterController* hunter = nullptr;
};

// Distance in the map plane; z is left out, so objects at different depths still compare
// correctly.
float Dist(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

TEST_F(Hunters, AReplanPlansOnePathAndLogsItOnce) {
    // The space after the name keeps a longer name with the same start, such as Hunter10, out of
    // Hunter1's count. The log is read again at each call.
    const auto paths = [&] {
        return std::count_if(MatchEvents::Lines().begin(), MatchEvents::Lines().end(), [&](const std::string& l) {
            return l.find("HunterPath " + hunter->name() + " ") != std::string::npos;
        });
    };
    const auto before = paths();
    hunter->RePath();
    // An unchanged count would mean that no path was planned, and two more would mean that one
    // request planned twice.
    EXPECT_EQ(paths(), before + 1);
    EXPECT_FALSE(hunter->path.empty());
}

TEST_F(Hunters, AHunterWalksAroundTheWallsToTheShutDoorAndHitsItOnTheAttackEvent) {
    ASSERT_EQ(hunter->Target.get(), room->DoorGround->transform());
    EXPECT_TRUE(hunter->isTargetDoor);
    auto* wall = engine::GameObject::Find("Grid/Wall")->GetComponent<engine::Tilemap>();
    const float doorHealth = room->DoorGround->Health->CurrentHealth;
    // Runs at most 1200 frames and stops on the first logged hit, so the door has taken a single
    // blow when its health is compared below.
    for (int i = 0; i < 60 * 20 && !Logged("HunterHit"); ++i) {
        engine::Loop::StepFrames(1);
        // Checked on every frame of the walk, because a path that cuts a corner would show in a
        // wall tile only briefly.
        EXPECT_EQ(wall->GetTile(wall->WorldToCell(hunter->transform()->position())), 0) << "in a wall";
    }
    ASSERT_TRUE(Logged("HunterHit Hunter1 Door"));
    EXPECT_LE(Dist(hunter->transform()->position(), room->DoorGround->transform()->position()), gm->CellSize);
    // The expected loss is one blow: the attack value of the hunter's data scaled by its attack
    // property.
    EXPECT_FLOAT_EQ(room->DoorGround->Health->CurrentHealth,
                    doorHealth - hunter->AttackProp() * float(hunter->HunterData.attack));
}

TEST_F(Hunters, ASwingStartsAtSevenTenthsOfTheIntervalAndTheHitLandsOnItsEvent) {
    const engine::Vec3 door = room->DoorGround->transform()->position();
    // Starts just below the door, so no walking time mixes into the swing timing.
    Place(hunter, {door.x, door.y - 0.7f, 0});
    // With an interval of 1 s the swing is due at 0.7 s. The checks fall at 0.64 s (not yet), 0.74
    // s (swinging, no hit) and 1.14 s (one hit), which brackets both the start and the event.
    hunter->SetattackSpeedTime(1);
    hunter->attackTimeCount = 0;
    hunter->isShoundAttackTimeCount = true;
    // The counter, its running flag and the idle pose are all set by hand, so the interval starts
    // from zero whatever the hunter did during SetUp.
    hunter->currentAnmi = "await";
    engine::Loop::StepSeconds(0.64);
    EXPECT_NE(hunter->currentAnmi, "attack");
    engine::Loop::StepSeconds(0.1);
    EXPECT_EQ(hunter->currentAnmi, "attack");
    EXPECT_EQ(hunter->hitCount, 0); // the hit waits for the clip's "attack" event
    engine::Loop::StepSeconds(0.4);
    EXPECT_EQ(hunter->hitCount, 1);
}

TEST_F(Hunters, TheFarmersDestroyedDoorDrawsEveryHunterAndAnOpenDoorLetsItPickTheClosestSpot) {
    room->DoorGround->Health->IsDead = true;
    hunter->RandomTarget();
    // With his door gone the farmer himself becomes the target, both as the controller and as the
    // transform to walk to.
    EXPECT_EQ(hunter->TargetController.get(), gm->PlayerController.get());
    EXPECT_EQ(hunter->Target.get(), gm->PlayerController->transform());
    // The door is made alive again, so the second half depends on open or shut alone.
    room->DoorGround->Health->IsDead = false;

    room->DoorAbility->Collider2D()->SetActive(false); // the door stands open
    hunter->RePath();
    EXPECT_FALSE(hunter->isTargetDoor);
    // With the collider off the way in is free and the bed's spot is chosen. Switching it on again
    // and replanning must bring the door back as the target, so the choice is made anew by each
    // RePath here.
    EXPECT_EQ(hunter->Target.get(), room->BedGround->transform());
    room->DoorAbility->Collider2D()->SetActive(true);
    hunter->RePath();
    EXPECT_TRUE(hunter->isTargetDoor);
    EXPECT_EQ(hunter->Target.get(), room->DoorGround->transform());
}

TEST_F(Hunters, GarlicAndMushroomsSetTheOddsOfTheFarmerAgainstARivalWithALiveDoor) {
    // A rival of the test's own, holding the room's door as its door spot.
    engine::GameObject* rivalObj = engine::GameObject::Create("Rival");
    auto* rival = rivalObj->AddComponent<AIController>();
    // Gives the rival a living door, so that it is a valid choice to weigh against the farmer.
    rival->Door = room->DoorGround.get();
    gm->AIs.emplace_back(rival);
    struct Case {
        int garlic, mushroom;
        double lo, hi;
    } cases[] = {{2, 1, 0, 0}, {1, 1, 0.42, 0.58}, {0, 1, 1, 1}, {0, 0, 0.42, 0.58}};
    // The even cases need a tolerance: over 1000 fair draws the share has a standard deviation of
    // about 0.016, so 0.42 to 0.58 allows five deviations either way. The certain cases allow
    // none.
    for (const Case& c : cases) {
        gm->ninnikuCount = c.garlic;
        gm->kinokoCount = c.mushroom;
        int farmer = 0;
        for (int i = 0; i < 1000; ++i)
            farmer += hunter->MatchFindPlayer() == gm->PlayerController.get();
        EXPECT_GE(farmer / 1000.0, c.lo) << c.garlic << " garlic, " << c.mushroom << " mushroom";
        EXPECT_LE(farmer / 1000.0, c.hi) << c.garlic << " garlic, " << c.mushroom << " mushroom";
    }
}

TEST_F(Hunters, RuleSevenGivesUpAfterItsBoundAndKeepsTheTarget) {
    gm->PlayerController = nullptr; // no farmer and no rival: only the random pick is left
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    auto* rival = gone->AddComponent<AIController>();
    gm->AIs.emplace_back(rival);
    // An inactive rival is no fit target, so every draw fails and only the bound on the tries can
    // end the search.
    gone->SetActive(false);
    hunter->Target = gone->transform(); // its last pick too: a draw of "none" keeps an unfit target
    kmtest::LogCapture log;
    hunter->RandomTarget();
    // The message shows that the search ended by giving up and not by finding someone.
    EXPECT_TRUE(log.Has("hunter", "keeping the last one"));
}

TEST_F(Hunters, AHunterBreaksOffAfterItsTriesAndLevelsUpAfterItsHits) {
    hunter->IsCanUseSkill = true;
    // With three tries, the first start arms the counter, the second and third bring it to 1 and
    // 2, and the fourth reaches 3, which resets it to 0 and drops the room.
    hunter->tryHit = 3;
    hunter->TargetRoom = room;
    hunter->SetIsStartAttack(false);
    for (int hit = 1; hit <= 3; ++hit)
        hunter->SetIsStartAttack(true); // the first only starts the count
    EXPECT_EQ(hunter->tryHitCount, 2);
    EXPECT_TRUE(hunter->TargetRoom);
    hunter->SetIsStartAttack(true);
    EXPECT_EQ(hunter->tryHitCount, 0);
    EXPECT_FALSE(hunter->TargetRoom);

    hunter->IsCanLevelUp = true;
    hunter->HunterData.levelCountEnemy = 3;
    // The hit count equals the threshold exactly, so reaching it is enough. The count then returns
    // to 0, and the next level has to be earned from the start.
    hunter->hitCount = 3;
    const int level = hunter->Level;
    hunter->MatchLevelUp(false);
    EXPECT_EQ(hunter->Level, level + 1);
    EXPECT_EQ(hunter->hitCount, 0);
    EXPECT_TRUE(Logged("HunterLevelUp Hunter1"));
}

TEST_F(Hunters, AtItsRunRatioAHunterRunsToTheNearestHealCellAndComesBackHealed) {
    hunter->IsNotRun = false;
    Health& h = *hunter->CurrentHealth;
    // Puts health exactly on the run ratio, which shows that the limit itself already triggers the
    // run.
    h.CurrentHealth = h.MaxHealth * hunter->HunterData.runHp;
    engine::Loop::StepFrames(2);
    ASSERT_TRUE(hunter->isForHeal);
    engine::Transform* cells = engine::GameObject::Find("HunterCells")->transform();
    // Works out the expected cell independently, by straight-line distance from where the hunter
    // stands now. The strict comparison keeps the earlier cell on a tie.
    engine::Transform* nearest = cells->GetChild(0);
    for (int i = 1; i < cells->childCount(); ++i)
        if (Dist(cells->GetChild(i)->position(), hunter->transform()->position()) <
            Dist(nearest->position(), hunter->transform()->position()))
            nearest = cells->GetChild(i);
    EXPECT_EQ(hunter->Target.get(), nearest);
    // Waits for needFind, which marks that the hunter wants a new target after healing. The limit
    // of 1800 frames keeps a hunter that never arrives from hanging the test.
    for (int i = 0; i < 60 * 30 && !hunter->needFind; ++i)
        engine::Loop::StepFrames(1);
    EXPECT_TRUE(Logged("HunterHeal Hunter1"));
    EXPECT_FLOAT_EQ(h.CurrentHealth, h.MaxHealth);
    EXPECT_FALSE(hunter->isHeal);
}

TEST_F(Hunters, ACloseUpDeathInTheMultiLevelMatchLastsOnePointTwoSecondsAtAFifthOfTheSpeed) {
    engine::GameObject::Find("SinglePlayer")->SetActive(false); // no next wave revives it
    hunter->IsCanShowCloseUp = true;
    // Hurt returns true when the blow kills; damage equal to the full health makes sure of it.
    ASSERT_TRUE(hunter->CurrentHealth->Hurt(hunter->CurrentHealth->MaxHealth, nullptr, false));
    // Set before any frame runs, so all the frames of the death pass in mode 2.
    DataManager::Instance().SetGameMode(2);
    int steps = 0;
    double scaled = 0;
    // The hunter's object going inactive marks the end of the close-up; the step limit ends the
    // loop if that does not happen.
    while (hunter->gameObject()->activeSelf() && steps < 1000) {
        engine::Loop::StepFrames(1);
        if (engine::Time::timeScale() < 1) {
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
        }
        // Adds up scaled time. 1.2 scaled seconds at a scale of 0.2 are 6 seconds of real time, or
        // 360 frames at 60 a second, well within the limit of 1000.
        scaled += engine::Time::deltaTime();
        ++steps;
    }
    EXPECT_TRUE(hunter->IsDead);
    EXPECT_NEAR(scaled, 1.2, 0.05);
    // The scale must be back at 1 once the hunter is gone, or the rest of the match would stay
    // slowed.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(DataManager::Instance().Defeat(), 1);
}

TEST_F(Hunters, ASwingTellsTheRoomItsAttackedOnce) {
    const engine::Vec3 door = room->DoorGround->transform()->position();
    Place(hunter, {door.x, door.y - 0.7f, 0});
    hunter->SetattackSpeedTime(1);
    hunter->attackTimeCount = 0;
    hunter->isShoundAttackTimeCount = true;
    hunter->currentAnmi = "await";
    int told = 0;
    engine::Messenger::AddListener("PlayerHurt", [&](const std::any&) { ++told; });
    // Stops just after the swing starts at 0.7 s and before its hit event, so the message is tied
    // to the swing and not to the damage.
    engine::Loop::StepSeconds(0.75);
    ASSERT_EQ(hunter->currentAnmi, "attack");
    EXPECT_EQ(told, 1);
}

TEST_F(Hunters, WhileASlowHunterWaitsForItsNextSwingItsRunningPoseLandsNoHit) {
    // Waiting on a target that is not a door, the hunter holds the looping run-and-swing pose, whose
    // clip carries the same "attack" event as a swing.
    const engine::Vec3 door = room->DoorGround->transform()->position();
    Place(hunter, {door.x, door.y - 0.7f, 0});
    hunter->SetattackSpeedTime(2);
    hunter->attackTimeCount = 0;
    hunter->isShoundAttackTimeCount = true;
    hunter->currentAnmi = "await";
    // Only the target kind differs from a door attack. The hunter still stands in reach, so
    // distance cannot be why no hit lands.
    hunter->isTargetDoor = false;
    const float health = room->DoorGround->Health->CurrentHealth;
    engine::Loop::StepSeconds(1.38); // the swing starts at 1.4 s
    EXPECT_EQ(hunter->currentAnmi, "run_attack");
    // The pose has run for more than a second by now, so the event in its clip must have been
    // ignored for both the hit count and the door's health.
    EXPECT_EQ(hunter->hitCount, 0);
    EXPECT_FLOAT_EQ(room->DoorGround->Health->CurrentHealth, health);
}

TEST_F(Hunters, AHurtCharacterShowsItsDamageNumber) {
    // Covers both kinds of character, a hunter and the farmer, through the same health component.
    for (Health* h : {hunter->CurrentHealth.get(), gm->PlayerController->GetComponent<Health>()}) {
        SCOPED_TRACE(h->gameObject()->name());
        auto* numbers = h->GetComponent<DemageTextMono>();
        ASSERT_TRUE(numbers);
        h->Hurt(5, nullptr, true);
        engine::Loop::StepFrames(2);
        EXPECT_EQ(numbers->LiveCount(), 1);
        ASSERT_EQ(numbers->demageTexts.size(), 1u);
        engine::GameObject* shown = numbers->demageTexts[0].get();
        EXPECT_TRUE(shown->activeSelf());
        EXPECT_EQ(shown->GetComponent<engine::TextMesh>()->text, "5");
    }
}

TEST_F(Hunters, GameOverActsOncePerResultUntilARevival) {
    gm->GameOver(false);
    // Gives the opposite result on purpose: the first call decides, and a later one must not open
    // a second popup, even with another outcome.
    gm->GameOver(true);
    int shown = 0;
    for (const auto& c : rec.screens->calls)
        shown += c.rfind("ShowGameOverPopup", 0) == 0;
    EXPECT_EQ(shown, 1);
    gm->Reborn();
    EXPECT_EQ(gm->PlayerCondition, PC::Bed);
    gm->GameOver(true);
    shown = 0;
    for (const auto& c : rec.screens->calls)
        shown += c.rfind("ShowGameOverPopup", 0) == 0;
    // The recorder still holds the popup from before the revival, so one new popup makes two in
    // all.
    EXPECT_EQ(shown, 2);
}

// ---- towers and bullets ----

class Towers : public Hunters {
protected:
    void BuildTower(BuildingGround* spot, int id = 3001) {
        // Data and ID go in before InitData, which sets the spot up from them. The tower is looked
        // up only after Settle, when the building is in place.
        spot->BuildingData = DataManager::Instance().GetBuildingDataById(id);
        spot->ID = id;
        spot->InitData();
        Settle();
        tower = spot->BuildingAbility->GetComponentInChildren<AbilityTower>(true);
        ASSERT_TRUE(tower);
    }
    /// One shot of the tower at the hunter standing still at `at`; the pool of the tower's bullets.
    std::vector<engine::Ref<engine::GameObject>>& ShootAt(engine::Vec3 at) {
        Place(hunter, at);
        hunter->SetIsStop(true);
        // Hands the tower its target directly and calls Fire, so the shot does not wait for the
        // interval.
        tower->_hunterDistance = gm->MatchHunterDistance(tower->transform(), 0);
        tower->Fire();
        engine::Loop::StepFrames(2);
        // Returned by reference, so a caller that keeps it also sees bullets added by later shots.
        return gm->EffectPool["Tower/tower_head_1"];
    }
    AbilityTower* tower = nullptr;
};

TEST_F(Towers, ATowerShootsTheNearestHunterInRangeAndItsBulletDealsTheTowersDamage) {
    BuildingGround* spot = room->FloorGrounds.front().get();
    BuildTower(spot);
    const engine::Vec3 at = spot->transform()->position();
    Place(hunter, {at.x, at.y - 2.0f, 0});
    hunter->SetIsStop(true); // it stands still for the shot
    const float before = hunter->CurrentHealth->CurrentHealth;
    // One full interval lets the tower fire, and the extra second gives the bullet time to land.
    // The damage check expects exactly one hit.
    engine::Loop::StepSeconds(tower->attackSpeedTime() + 1.0);
    EXPECT_FLOAT_EQ(hunter->CurrentHealth->CurrentHealth,
                    before - float(spot->BuildingData->BaseBuild()->attack()));
    EXPECT_EQ(gm->PoolCount("Tower/tower_head_1"), 1);
}

TEST_F(Towers, ATowerOfAnEmptyRoomOrBeyondRangeNeverFires) {
    BuildingGround* spot = room->FloorGrounds.front().get();
    BuildTower(spot);
    hunter->SetIsStop(true);
    const float before = hunter->CurrentHealth->CurrentHealth;
    const engine::Vec3 at = spot->transform()->position();
    // range() counts cells, so it is scaled to world units; the extra half unit puts the hunter
    // clearly outside.
    Place(hunter, {at.x, at.y - (tower->range() * gm->CellSize + 0.5f), 0});
    engine::Loop::StepSeconds(3);
    EXPECT_FLOAT_EQ(hunter->CurrentHealth->CurrentHealth, before);
    // Now well within range, so only the empty room can hold the tower back. Both the occupant and
    // the flag are cleared to make it empty.
    Place(hunter, {at.x, at.y - 1.0f, 0});
    room->CurrentPlayer = nullptr; // nobody holds the room
    room->IsPlayerIn = false;
    engine::Loop::StepSeconds(3);
    EXPECT_FLOAT_EQ(hunter->CurrentHealth->CurrentHealth, before);
}

TEST_F(Towers, TheIntervalMultipliesTheBaseTheBoostAndTheSkillBuilding) {
    BuildTower(room->FloorGrounds.front().get());
    struct Case {
        float base;
        bool boost;
        float multiple;
        float expected;
    } cases[] = {{1, false, 0, 1}, {1.5f, false, 0, 1.5f}, {1, true, 2, 0.5f}, {2, true, 4, 0.5f}};
    for (const Case& c : cases) {
        tower->SetattackSpeedTime(c.base);
        gm->attackSpeedXn = c.boost;
        gm->attackSpeedmultiple = c.multiple;
        EXPECT_FLOAT_EQ(tower->attackSpeedTime(), c.expected) << c.base << " boost " << c.multiple;
    }
}

TEST_F(Towers, ABulletHomesOnItsHunterAndKeepsFlyingWhileThePauseHolds) {
    BuildingGround* spot = room->FloorGrounds.front().get();
    BuildTower(spot);
    const engine::Vec3 at = spot->transform()->position();
    auto& pool = ShootAt({at.x + 2.5f, at.y, 0});
    ASSERT_EQ(pool.size(), 1u);
    engine::GameObject* b = pool.front().get();
    rec.screens->SetPause(true);
    const float d0 = Dist(b->transform()->position(), hunter->transform()->position());
    engine::Loop::StepFrames(10);
    // Ten frames under pause must close the gap by more than half a unit; a bullet halted by the
    // pause would leave it unchanged.
    EXPECT_LT(Dist(b->transform()->position(), hunter->transform()->position()), d0 - 0.5f);
    Place(hunter, {at.x, at.y + 2.5f, 0}); // it turns after the moved hunter
    engine::Loop::StepSeconds(1.5);
    EXPECT_FALSE(b->activeSelf()); // it hit and went back to the pool
    rec.screens->SetPause(false);
}

TEST_F(Towers, AtTripleSpeedEvenFastBulletsLandOnAStillHunter) {
    BuildingGround* spot = room->FloorGrounds.front().get();
    BuildTower(spot);
    // Stretches the interval far beyond the test, so the tower adds no shots of its own to the
    // ones fired by hand.
    tower->SetattackSpeedTime(1000); // one shot each
    const engine::Vec3 at = spot->transform()->position();
    struct Case {
        float speed, dx;
    };
    std::vector<Case> cases;
    // Five distances, 2.0 to 3.2 in steps of 0.3, for each of two speeds. At triple speed and 60
    // frames a second, speed 24 covers 1.2 units a frame, and the varied distances change where
    // the last step falls relative to the hunter.
    for (float speed : {6.f, 24.f})
        for (int tenths = 20; tenths <= 32; tenths += 3)
            cases.push_back({speed, float(tenths) / 10});
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Str("speed ", c.speed, " at ", c.dx));
        // Retires what earlier cases left flying, so the one active bullet found below belongs to
        // this shot. Pool entries can be empty, hence the check.
        for (auto& b : gm->EffectPool["Tower/tower_head_1"])
            if (b) b->SetActive(false);
        auto& pool = ShootAt({at.x + c.dx, at.y, 0});
        engine::GameObject* b = nullptr;
        for (auto& o : pool)
            if (o && o->activeSelf()) b = o.get();
        ASSERT_TRUE(b);
        b->GetComponent<Bullet>()->Speed = c.speed;
        const float before = hunter->CurrentHealth->CurrentHealth;
        engine::Time::SetTimeScale(3);
        engine::Loop::StepFrames(200);
        engine::Time::SetTimeScale(1);
        EXPECT_FALSE(b->activeSelf());
        EXPECT_LT(hunter->CurrentHealth->CurrentHealth, before);
        // Refills the health so that ten shots in a row do not add up to a kill.
        hunter->CurrentHealth->CurrentHealth = hunter->CurrentHealth->MaxHealth;
    }
}

TEST_F(Towers, TwoShotsInOneFrameDriveTwoBullets) {
    BuildTower(room->FloorGrounds.front().get());
    auto& pool = ShootAt({0, -3, 0});
    ASSERT_EQ(pool.size(), 1u);
    pool.front()->SetActive(false); // back in the pool
    tower->Fire();
    // The pool has a single idle bullet. The first shot takes it and the second, in the same
    // frame, must make another; if both took the same one the pool would stay at one.
    tower->Fire();
    engine::Loop::StepFrames(2);
    EXPECT_EQ(pool.size(), 2u);
}

} // namespace

namespace {

TEST_F(Hunters, GarlicCountsWhileItStandsAndFallsOnceWhateverEmptiesItsSpot) {
    BuildingGround* spot = room->FloorGrounds.front().get();
    auto place = [&] {
        spot->BuildingData = DataManager::Instance().GetBuildingDataById(11001);
        spot->ID = 11001;
        spot->InitData();
        Settle();
    };
    place();
    ASSERT_EQ(gm->ninnikuCount, 1);
    spot->Reset(); // dismantled by hand
    engine::Loop::StepFrames(2);
    EXPECT_EQ(gm->ninnikuCount, 0);
    place();
    // Back to exactly 1: had the dismantled garlic been subtracted twice, the count would fall
    // short here.
    EXPECT_EQ(gm->ninnikuCount, 1);
    engine::Loop::StepSeconds(120); // it runs out
    EXPECT_EQ(gm->ninnikuCount, 0);
    rec.screens->SetPause(true); // placed from a paused window: it counts from its first frame
    place();
    EXPECT_EQ(gm->ninnikuCount, 1);
    rec.screens->SetPause(false);
}

} // namespace

namespace {

TEST_F(Hunters, TheShutDoorOfTheFarmerInBedKeepsTheHunterOutside) {
    // Works the door through its button, so the test covers the state it leaves behind after
    // opening and closing, not just the one it had at the start.
    auto* btn = room->DoorAbility->DoorBtn.get();
    btn->OpenDoor();
    btn->CloseDoor();
    ASSERT_TRUE(room->DoorAbility->Collider2D()->activeInHierarchy());
    const float doorY = room->DoorGround->transform()->position().y;
    for (int i = 0; i < 60 * 25; ++i) {
        engine::Loop::StepFrames(1);
        // The hunter comes from below, so a y under the door's means outside. Every one of the
        // 1500 frames is checked, so a short slip through is caught too.
        ASSERT_LT(hunter->transform()->position().y, doorY) << "inside after " << i << " frames";
    }
    // Proves that the hunter reached the door; one that stayed far away would pass the position
    // check without testing anything.
    EXPECT_TRUE(Logged("HunterHit Hunter1 Door"));
}

} // namespace

namespace {

// ---- ice and flame throwers ----

class Throwers : public Hunters {
protected:
    // This name hides the base fixture's Place, so moving the hunter from here needs the qualified
    // call used in HunterBelow.
    AbilityThrower* Place(int id) {
        spot = room->FloorGrounds.front().get();
        spot->BuildingData = DataManager::Instance().GetBuildingDataById(id);
        spot->ID = id;
        spot->InitData();
        Settle();
        auto* t = spot->BuildingAbility->GetComponentInChildren<AbilityThrower>(true);
        // The function returns a value, and googletest's ASSERT macros work only in void
        // functions. A null result is therefore reported here and stopped by the caller's own
        // ASSERT.
        EXPECT_TRUE(t && t->TypeName() == "Ability" + std::to_string(id));
        return t;
    }
    /// The hunter standing still `cells` cells below the spot.
    void HunterBelow(float cells, float sideways = 0) {
        const engine::Vec3 at = spot->transform()->position();
        // `cells` is scaled by the cell size, while `sideways` is already in world units.
        Hunters::Place(hunter, {at.x + sideways, at.y - cells * gm->CellSize, 0});
        hunter->SetIsStop(true);
    }
    BuildingGround* spot = nullptr;
};

TEST_F(Throwers, TheFirstSprayComesThreeSecondsInAndEveryFourSecondsAfterAtTheHunterInReach) {
    AbilityThrower* t = Place(11005);
    ASSERT_TRUE(t);
    HunterBelow(3);
    const float runSpeed = hunter->RunSpeed();
    // Together with the build time this reaches 2.75 s, short of the first spray at 3 s; the next
    // half second passes it.
    engine::Loop::StepSeconds(2.5); // the spot's build took a quarter of a second of it
    EXPECT_FALSE(Logged("Spray 11005"));
    EXPECT_FALSE(t->fireEffect->activeSelf());
    engine::Loop::StepSeconds(0.5);
    ASSERT_TRUE(Logged("Spray 11005 at Hunter1"));
    EXPECT_TRUE(t->fireEffect->activeSelf());
    // Compares the absolute angle, because 180 and -180 degrees are the same direction.
    EXPECT_NEAR(std::abs(spot->Image->transform()->localEulerAngles().z), 180, 0.5f)
        << "turned straight down";
    engine::Loop::StepSeconds(0.5); // a damage tick
    EXPECT_TRUE(hunter->IceFeedback->IsPlaying());
    EXPECT_FLOAT_EQ(hunter->RunSpeed(), runSpeed * 0.75f);
    const size_t sprays = std::count_if(MatchEvents::Lines().begin(), MatchEvents::Lines().end(),
                                        [](const std::string& l) { return l.find("Spray 11005") != l.npos; });
    // From about 3.75 s to 7.75 s only the spray due at 7 s falls in, so the count must rise by
    // exactly one.
    engine::Loop::StepSeconds(4);
    EXPECT_EQ(std::count_if(MatchEvents::Lines().begin(), MatchEvents::Lines().end(),
                            [](const std::string& l) { return l.find("Spray 11005") != l.npos; }),
              long(sprays + 1));
}

TEST_F(Throwers, TheFlamethrowerSetsTheHunterBurningWhichHurtsOnlyInTheMultiLevelMatch) {
    ASSERT_TRUE(Place(11006));
    HunterBelow(2);
    engine::Loop::StepSeconds(3.5);
    EXPECT_TRUE(Logged("Spray 11006 at Hunter1"));
    EXPECT_TRUE(hunter->flameFeedback->IsPlaying());
    EXPECT_FALSE(hunter->IceFeedback->IsPlaying());
    // The hunter stands still but runs its steps, where the burn is dealt.
    hunter->SetIsStop(false);
    hunter->runSpeed = 0;
    // The same burn runs through both modes; the harmless one comes first, so any loss there
    // cannot be blamed on the multi-level match.
    for (int mode : {1, 2}) {
        DataManager::Instance().SetGameMode(mode);
        const float before = hunter->CurrentHealth->CurrentHealth;
        engine::Loop::StepSeconds(1.3);
        if (mode == 2)
            EXPECT_LT(hunter->CurrentHealth->CurrentHealth, before);
        else
            EXPECT_FLOAT_EQ(hunter->CurrentHealth->CurrentHealth, before);
    }
}

TEST_F(Throwers, NoSprayBeyondReachOrFromARoomWhoseFarmerDied) {
    struct Case {
        const char* what;
        float cells;
        bool farmerDead;
    } cases[] = {{"beyond reach", 5.5f, false}, {"farmer dead", 2, true}};
    // Both cases share one match, and the farmer's death is not undone, so that case has to come
    // last. Its hunter stands two cells away, in reach, leaving the death as the only reason for
    // silence.
    for (const Case& c : cases) {
        ASSERT_TRUE(Place(11006));
        HunterBelow(c.cells);
        if (c.farmerDead) room->CurrentPlayer->RoleCondition = PC::Dead;
        const float before = hunter->CurrentHealth->CurrentHealth;
        // Long enough for the sprays that would come at 3 s and 7 s.
        engine::Loop::StepSeconds(8);
        EXPECT_FALSE(Logged("Spray 11006")) << c.what;
        EXPECT_FLOAT_EQ(hunter->CurrentHealth->CurrentHealth, before) << c.what;
    }
}

TEST_F(Throwers, TheSprayHitsOnlyAlongItsAimAndTheBoostHalvesTheInterval) {
    AbilityThrower* t = Place(11005);
    ASSERT_TRUE(t);
    gm->attackSpeedXn = true;
    gm->attackSpeedXnTime = 100;
    gm->attackSpeedmultiple = 2;
    // The base interval of 4 s divided by the multiple of 2. The first spray comes one second
    // short of the interval: at 3 s normally, at 1 s here.
    EXPECT_FLOAT_EQ(t->attackSpeedTime(), 2);
    HunterBelow(3);
    engine::Loop::StepSeconds(0.85); // sprayed at 1 s, the cone pointing down; no damage tick yet
    ASSERT_TRUE(Logged("Spray 11005"));
    // One cell down and 2.5 across is about 2.7 cells away, nearer than the 3 cells it was sprayed
    // at, so only the direction keeps the hunter out of the cone.
    HunterBelow(1, 2.5f * gm->CellSize); // now well beside the cone
    // Ends before the next spray at 3 s, which could aim at the hunter's new place.
    engine::Loop::StepSeconds(0.8);
    EXPECT_FALSE(hunter->IceFeedback->IsPlaying());
}

} // namespace

namespace {

TEST_F(Towers, ATowerBuiltWhereOneWasDestroyedStandsAndTakesHitsAgain) {
    BuildingGround* spot = room->FloorGrounds.front().get();
    BuildTower(spot);
    ASSERT_TRUE(spot->Health->Hurt(spot->Health->MaxHealth, nullptr, false));
    Settle();
    // An ID of 0 marks the spot as empty again, so the second build starts from a destroyed
    // tower's spot.
    ASSERT_EQ(spot->ID, 0);
    BuildTower(spot);
    EXPECT_FALSE(spot->Health->IsDead);
    EXPECT_FLOAT_EQ(spot->Health->CurrentHealth, spot->Health->MaxHealth);
    // False means that the blow did not kill; the health check after it shows that the damage
    // still counted.
    EXPECT_FALSE(spot->Health->Hurt(1, nullptr, false));
    EXPECT_FLOAT_EQ(spot->Health->CurrentHealth, spot->Health->MaxHealth - 1);
}

} // namespace

namespace {

TEST_F(Hunters, AHunterWaitingToHealIsNotCarriedOffByAPush) {
    hunter->isHeal = true; // standing in a heal cell until its health is full
    // Half health keeps the hunter waiting in the cell instead of finishing its heal at once.
    hunter->CurrentHealth->CurrentHealth = hunter->CurrentHealth->MaxHealth / 2;
    const engine::Vec3 at = hunter->transform()->position();
    // Left alone, this velocity would carry the hunter about 3 units in the second that follows;
    // the check allows a tenth of one.
    hunter->RigidBody->SetVelocity({3, 0}); // what a crowd or a wall pushing it out leaves behind
    engine::Loop::StepSeconds(1);
    EXPECT_LT(Dist(hunter->transform()->position(), at), 0.1f);
}

} // namespace

// Small-zombie swarms on MultiMap1: the wave clock, the placing of a wave near the farmer, the pool and
// its cap, the crowd check of two zombies meeting head on, the cells they hold on the dynamic wall map,
// the rationed dynamic re-plans, the re-targeting on a door revival, the death of a zombie whose plan
// failed, and the towers that shoot small zombies before hunters.
#include "MatchFixture.h"
#include "match/abilities/AbilityTower.h"
#include "match/characters/HunterController.h"
#include "match/characters/SmallHunter.h"
#include "match/characters/SmallHunterManager.h"
#include "data/tables/SmallHunterData.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/world/tilemap/Tilemap.h"
#include "ui/GUIManager.h"
#include "match/screens/DoorRebornPopup.h"

#include <cmath>

namespace {

// Builds a table row in memory, so a test sets its own waves. `first` and `gap` are in seconds,
// `put` is the chance from 0 to 1 that a tile gets a zombie, and `area` is a radius in cells.
std::shared_ptr<const SmallHunterData> Row(int waves, int first, int gap, float put, int area) {
    auto row = std::make_shared<SmallHunterData>();
    SmallHunterData::Fields().FromJson(*row, {{"id", 1},
                                              {"LevelID", 9005},
                                              {"Attack", 2},
                                              {"MaxHealth", 20},
                                              {"WaveCount", waves},
                                              {"FirstComeTime", first},
                                              {"GapTime", gap},
                                              {"PutPercent", put},
                                              {"FromPlayerArea", area}});
    return row;
}

// Flat distance: z is left out, so objects drawn at different depths still compare by their place
// on the map.
float Dist(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Each test starts from a freshly loaded two-player-hall map with the spawner and the dynamic wall
// map at hand. Tests then either run real waves through Arm() or take single zombies out of the
// pool with Zombie(), which needs no wave.
class SmallHunters : public kmtest::MatchOnMap {
protected:
    void SetUp() override {
        // The level is chosen before Load, because the match picks the spawner's row by level
        // while it loads.
        DataManager::Instance().SetMultiLevel(9005);
        Load("MultiMap1", 2);
        spawner = engine::GameObject::Find("Grid/Ground")->GetComponent<SmallHunterManager>();
        ASSERT_TRUE(spawner);
        dynamic = engine::GameObject::Find("GridPathFind/WallDynamic")->GetComponent<engine::Tilemap>();
        ASSERT_TRUE(dynamic);
        engine::Loop::StepSeconds(8); // the rivals have crossed the hall to their beds
    }
    /// Waves of this row from now on, clock at 0.
    void Arm(std::shared_ptr<const SmallHunterData> row) {
        // With firstWave set, the clock runs to FirstComeTime instead of GapTime. nextWave is the
        // number of the wave still to come, so nextWave - 1 is how many have come.
        spawner->smallHunterData = std::move(row);
        spawner->IsInited = true;
        spawner->tempTime = 0;
        spawner->firstWave = true;
        spawner->nextWave = 1;
    }
    /// A zombie from the pool standing at `p`, risen and walking.
    SmallHunter* Zombie(engine::Vec3 p) {
        // Used only when the stage gave no row. A first wave at 999 s with a chance of 0 adds no
        // zombies of its own to the test.
        if (!spawner->smallHunterData) spawner->smallHunterData = Row(1, 999, 999, 0, 0);
        SmallHunter* z = SmallHunterManager::ZombieOf(spawner->smallZombieObjectPool.Get());
        // The place comes before InitSmallHunter and SetActive: the zombie has a target and a path
        // by the time this helper returns, and they must start from `p`.
        z->transform()->SetPosition(p);
        z->InitSmallHunter();
        z->gameObject()->SetActive(true);
        // The body is moved as well as the transform, so that physics and picture agree on the
        // start.
        z->RigidBody->SetPosition({p.x, p.y});
        // Fills the rising timer at once, so tests need not wait for the zombie to come up.
        z->showUnitlMoveAble = SmallHunter::showUnitlMoveAbleTime;
        z->CurrentHealth->SetInvincible(1); // the rivals' towers leave it be; a test that kills clears it
        return z;
    }
    /// Zombies out of the pool and active on the map.
    std::vector<SmallHunter*> Out() const {
        std::vector<SmallHunter*> out;
        // An entry that yields no zombie is skipped, so callers can use the pointers without a
        // check.
        for (const auto& [id, info] : spawner->idSmallHunterInfoDic)
            if (SmallHunter* z = SmallHunterManager::ZombieOf(info)) out.push_back(z);
        return out;
    }
    /// A cell's centre `dx` cells right of the middle of the hunters' den's bottom row.
    engine::Vec3 Den(float dx) const { return {8.55f + dx * gm->CellSize, -4.95f, 0}; }
    SmallHunterManager* spawner = nullptr;
    engine::Tilemap* dynamic = nullptr;
};

TEST_F(SmallHunters, TheMatchGivesTheSpawnerTheStagesRowAndAStageWithoutOneStaysIdle) {
    EXPECT_TRUE(spawner->IsInited);
    ASSERT_TRUE(spawner->smallHunterData);
    EXPECT_EQ(spawner->smallHunterData->LevelID(), 9005);
    // A stage without a row: no waves however long the match runs.
    DataManager::Instance().SetMultiLevel(9001);
    Load("MultiMap1", 2);
    // Looked up again because `spawner` belongs to the map loaded in SetUp.
    auto* idle = engine::GameObject::Find("Grid/Ground")->GetComponent<SmallHunterManager>();
    EXPECT_FALSE(idle->IsInited);
    engine::Loop::StepSeconds(5);
    EXPECT_EQ(idle->nextWave, 1);
}

TEST_F(SmallHunters, WavesStartAtTheFirstTimeThenEveryGapWithPausedTimeLeftOut) {
    // A chance of 0 lets the waves be counted with no zombies on the map. They are due at 30, 50
    // and 70 s of unpaused time.
    Arm(Row(3, 30, 20, 0, 6));
    // Steps the match on by `seconds`, not to that time, and returns how many waves have come by
    // then.
    auto waveAt = [&](double seconds) {
        engine::Loop::StepSeconds(seconds);
        return spawner->nextWave - 1;
    };
    EXPECT_EQ(waveAt(29.9), 0);
    EXPECT_EQ(waveAt(0.2), 1);
    ASSERT_TRUE(spawner->warningUI);
    EXPECT_TRUE(spawner->warningUI->activeSelf()) << "the warning stays up until the wave has risen";
    // Both conditions share one expectation because waveAt moves the clock and may be called only
    // once here.
    EXPECT_FALSE(waveAt(2.2) != 1 || spawner->warningUI->activeSelf());
    rec.screens->SetPause(true);
    EXPECT_EQ(waveAt(30), 1) << "the clock stands while paused";
    rec.screens->SetPause(false);
    // The 30 paused seconds do not count: 29.9 + 0.2 + 2.2 + 17.5 = 49.8 s, just short of the
    // second wave. The next 0.3 s reaches 50.1, and 20 more reach 70.1 for the third.
    EXPECT_EQ(waveAt(17.5), 1);
    EXPECT_EQ(waveAt(0.3), 2);
    EXPECT_EQ(waveAt(20), 3);
    EXPECT_EQ(waveAt(60), 3) << "three waves in all";
}

TEST_F(SmallHunters, AWavePlacesOnPaintedTilesWithinTheRadiusByTheChance) {
    auto* ground = spawner->GetComponent<engine::Tilemap>();
    const engine::Vec3 farmer = gm->PlayerController->transform()->position();
    const engine::BoundsInt b = ground->cellBounds();
    // Counts the tiles a wave may use: painted, with their centre no further than `area` cells
    // from the farmer. The upper bounds are exclusive.
    auto paintedWithin = [&](int area) {
        int n = 0;
        for (int y = b.min.y; y < b.max.y; ++y)
            for (int x = b.min.x; x < b.max.x; ++x)
                if (ground->HasTile({x, y, 0}) &&
                    Dist(ground->GetCellCenterWorld({x, y, 0}), farmer) <= area * gm->CellSize)
                    ++n;
        return n;
    };
    struct Case {
        float put;
        int area;
        bool all;
    };
    // The radii are small enough to stay clear of the pool's cap of 350, since a circle of 5 cells
    // covers only about 80. A shortfall therefore comes from the chance alone.
    for (const Case c : {Case{1, 3, true}, Case{0, 8, false}, Case{0.3f, 5, false}}) {
        SCOPED_TRACE(c.put);
        // Out() returns its own vector, so killing zombies cannot upset a walk over the spawner's
        // dictionary.
        for (SmallHunter* z : Out())
            z->DoDead();
        // A fixed seed makes the 0.3 case draw the same tiles on each run; its bounds below are
        // strict and should not hang on luck.
        engine::Random::InitState(7);
        Arm(Row(1, 1, 1, c.put, c.area));
        engine::Loop::StepSeconds(4);
        const std::vector<SmallHunter*> out = Out();
        for (SmallHunter* z : out) {
            // The 0.01 allows for rounding on a tile that lies right at the radius.
            EXPECT_LE(Dist(z->transform()->position(), farmer), c.area * gm->CellSize + 0.01f);
            EXPECT_TRUE(ground->HasTile(ground->WorldToCell(z->transform()->position())));
            EXPECT_TRUE(z->gameObject()->activeSelf());
        }
        const int painted = paintedWithin(c.area);
        if (c.all) {
            EXPECT_EQ(int(out.size()), painted);
        } else if (c.put == 0) {
            EXPECT_TRUE(out.empty());
        } else {
            EXPECT_GT(int(out.size()), 0);
            EXPECT_LT(int(out.size()), painted);
        }
    }
}

TEST_F(SmallHunters, ThePoolCapsAtItsMaximumAndAReusedZombieDiesSilently) {
    for (const auto& ai : gm->AIs)
        ai->IsDead = true; // their towers stand still
    Arm(Row(5, 1, 1, 1, 60)); // more placements than the pool holds
    engine::Loop::StepSeconds(12);
    EXPECT_EQ(spawner->smallZombieObjectPool.CountActive(), 350);
    EXPECT_EQ(spawner->idSmallHunterInfoDic.size(), 350u);

    SmallHunter* z = Out().front();
    z->showUnitlMoveAble = SmallHunter::showUnitlMoveAbleTime;
    z->CurrentHealth->SetInvincible(0);
    // 1000 is far above a health of 20, so one hit kills.
    z->CurrentHealth->Hurt(1000, nullptr, false);
    engine::Loop::StepSeconds(0.05);
    EXPECT_TRUE(z->OnDieAudioFeedback->IsPlaying());
    engine::Loop::StepSeconds(2.2);
    EXPECT_FALSE(z->gameObject()->activeSelf());
    EXPECT_EQ(spawner->smallZombieObjectPool.CountActive(), 349);
    spawner->ReleaseZombie(z->zombieInfo); // a second release is refused
    // Were the second release accepted, the same zombie would lie in the pool twice and could be
    // handed to two callers.
    EXPECT_EQ(spawner->smallZombieObjectPool.CountInactive(), 1);

    SmallHunter* again = Zombie(Den(0));
    // The pool has just one zombie free, so it must hand back the one that died.
    ASSERT_EQ(again, z);
    // Silences what may be left of the first death's sound, so the check below speaks for the
    // second death only.
    z->OnDieAudioFeedback->Stop();
    z->CurrentHealth->SetInvincible(0);
    z->CurrentHealth->Hurt(1000, nullptr, false);
    engine::Loop::StepSeconds(0.05);
    EXPECT_FALSE(z->OnDieAudioFeedback->IsPlaying());
}

TEST_F(SmallHunters, TwoZombiesMeetingHeadOnWaitFifteenChecksThenWalkThrough) {
    spawner->dynamicDuration = spawner->dynamicTime = 1000; // no re-plan around each other
    SmallHunter* a = Zombie(Den(-0.5f));
    SmallHunter* b = Zombie(Den(0.5f));
    // Replaces the planned paths with one waypoint each, beyond the other zombie. They start one
    // cell apart, at -0.5 and 0.5, and head for 1 and -1, so they have to cross.
    a->path = {Den(1)};
    b->path = {Den(-1)};
    a->step = b->step = 0;
    int waited = 0;
    // Runs for at most 12 s at 60 frames a second, and ends on the frame in which they have passed
    // each other.
    for (int i = 0; i < 60 * 12 && a->transform()->position().x < b->transform()->position().x; ++i) {
        engine::Loop::StepFrames(1);
        // The smaller of the two counts is what both have reached; the largest such value over the
        // run is how long they waited together.
        waited = std::max(waited, std::min(a->cannotMoveCheckCount, b->cannotMoveCheckCount));
        if (!a->canIMove) {
            EXPECT_FALSE(a->forceMoveable);
        }
    }
    EXPECT_EQ(waited, SmallHunter::kCrowdChecks);
    EXPECT_GT(a->transform()->position().x, b->transform()->position().x) << "they passed";
    EXPECT_TRUE(a->forceMoveable && b->forceMoveable);
}

TEST_F(SmallHunters, AZombieHoldsItsCellOnTheDynamicMapAndFreesItAtDeath) {
    SmallHunter* z = Zombie(Den(0));
    z->SetIsStop(true); // it stands still
    z->SetIsStop(false);
    // The stop has been lifted again, so the empty path is what keeps the zombie in place.
    z->path.clear();
    engine::Loop::StepSeconds(0.1);
    const engine::Vec3Int cell = dynamic->WorldToCell(z->transform()->position());
    EXPECT_EQ(z->lastwhiteTilePos, cell);
    EXPECT_EQ(dynamic->GetTile(cell), z->whiteTile);
    engine::Loop::StepSeconds(0.5);
    EXPECT_EQ(dynamic->GetTile(cell), z->whiteTile) << "it keeps holding the cell it stands in";

    z->CurrentHealth->SetInvincible(0);
    z->CurrentHealth->Hurt(1000, nullptr, false);
    engine::Loop::StepSeconds(0.05);
    // A tile of 0 means the cell is empty, so other zombies can plan through it again.
    EXPECT_EQ(dynamic->GetTile(cell), 0u);

    // Within 1.5 cells of its target it holds no cell.
    SmallHunter* near = Zombie(gm->PlayerController->transform()->position() + engine::Vec3{0.9f, 0, 0});
    near->path.clear();
    engine::Loop::StepSeconds(0.2);
    EXPECT_EQ(dynamic->GetTile(dynamic->WorldToCell(near->transform()->position())), 0u);
}

TEST_F(SmallHunters, TheSwarmMakesAtMostOneDynamicReplanPerRationedInterval) {
    // A queue of ten close behind one another: all but the first are blocked every check.
    std::vector<SmallHunter*> queue;
    // The zombies stand 0.2 cells apart, from -2 to -0.2, and all head for -3, so each has the one
    // in front in its way.
    for (int i = 0; i < 10; ++i) {
        SmallHunter* z = Zombie(Den(-2 + 0.2f * float(i)));
        z->path = {Den(-3)};
        z->step = 0;
        queue.push_back(z);
    }
    queue.front()->SetIsStop(true); // the head of the queue stands
    int replans = 0;
    // Starting `last` at -10 makes the gap before the first re-plan too long to count as the
    // closest one.
    float last = -10, closest = 1e9f;
    for (int i = 0; i < 60 * 6; ++i) {
        const float before = spawner->dynamicTime;
        engine::Loop::StepFrames(1);
        // A re-plan sets the shared timer back up. One frame of about 1/60 s cannot move it by
        // 0.1, so a jump of that size marks a re-plan.
        if (spawner->dynamicTime > before + 0.1f) {
            ++replans;
            const float now = float(engine::Time::time());
            closest = std::min(closest, now - last);
            last = now;
        }
    }
    // At least two are needed for `closest` to measure a real gap; with one re-plan the interval
    // check below would pass without testing anything.
    EXPECT_GE(replans, 2);
    EXPECT_LE(replans, 6);
    EXPECT_GE(closest, spawner->dynamicDuration - 0.05f);
}

TEST_F(SmallHunters, ADoorRevivalMakesEveryActiveZombieChooseItsTargetAgain) {
    Room* room = FreeRoom();
    FarmerToBed(room);
    SmallHunter* active = Zombie(Den(0));
    SmallHunter* pooled = Zombie(Den(1));
    // Switched off by hand without ReleaseZombie, so the revival meets a zombie that is inactive
    // but was never given back.
    pooled->gameObject()->SetActive(false);
    active->FindTargetAndPathStatic();
    ASSERT_EQ(active->Target.get(), room->DoorGround->transform());
    // The door was just shown to be the right choice. Clearing both targets lets a new choice be
    // told from a leftover one.
    active->Target = nullptr;
    pooled->Target = nullptr;
    DataManager::Instance().SetCoin(100000);
    auto* popup = GUIManager::Instance()->DoorRebornPopup->GetComponent<DoorRebornPopup>();
    popup->CoinClick();
    // No frame has run since the click, so the re-targeting has to happen within the revival
    // itself.
    EXPECT_EQ(active->Target.get(), room->DoorGround->transform());
    EXPECT_FALSE(pooled->Target);
}

TEST_F(SmallHunters, AZombieWhosePlanFailedIsStillKilledAndReleasedAndPlansAgainWhenReused) {
    SmallHunter* z = Zombie(Den(0));
    // Set directly to stand for a plan that found no way, without having to build a map that has
    // none.
    z->errorStop = true;
    z->CurrentHealth->SetInvincible(0);
    z->CurrentHealth->Hurt(1000, nullptr, false);
    engine::Loop::StepSeconds(2.3);
    EXPECT_FALSE(z->gameObject()->activeSelf());
    EXPECT_EQ(spawner->smallZombieObjectPool.CountInactive(), 1);
    SmallHunter* again = Zombie(Den(0));
    ASSERT_EQ(again, z);
    // Reuse has to clear the flag and plan anew, or the failure of one life would carry over into
    // the next.
    EXPECT_FALSE(z->errorStop);
    EXPECT_FALSE(z->path.empty());
}

TEST_F(SmallHunters, AZombieAtTheShutDoorHitsItWithTheRowsAttack) {
    Room* room = FreeRoom();
    FarmerToBed(room);
    const engine::Vec3 door = room->DoorGround->transform()->position();
    // Picks the side of the door away from the bed. With the door at y = -3 and the bed at -1 this
    // gives -1, and the zombie starts two cells further down, outside the room.
    const float below = door.y < room->Bed->transform()->position().y ? -1.f : 1.f;
    SmallHunter* z = Zombie({door.x, door.y + below * 2 * gm->CellSize, 0});
    ASSERT_EQ(z->Target.get(), room->DoorGround->transform());
    Health* health = room->DoorGround->Health.get();
    const float before = health->CurrentHealth;
    engine::Loop::StepSeconds(14);
    EXPECT_LE(Dist(z->transform()->position(), door), SmallHunter::kAttackReach * gm->CellSize);
    EXPECT_LT(health->CurrentHealth, before);
    const float attack = float(spawner->smallHunterData->Attack());
    // The number of hits is not fixed, only their size: with an Attack of 2 a loss of 6 leaves no
    // remainder, while a loss of 5 would leave 1.
    EXPECT_FLOAT_EQ(std::fmod(before - health->CurrentHealth, attack), 0.f) << "hits of the row's Attack";
}

TEST_F(SmallHunters, ATowerShootsASmallZombieInRangeBeforeAHunterAndADeadOneFallsBack) {
    Room* room = FreeRoom();
    FarmerToBed(room);
    BuildingGround* spot = room->FloorGrounds.front().get();
    spot->BuildingData = DataManager::Instance().GetBuildingDataById(3001);
    spot->ID = 3001;
    spot->InitData();
    // The building's behaviour is attached only once its picture has loaded, so BuildingAbility is
    // read after this.
    Settle();
    auto* tower = spot->BuildingAbility->GetComponentInChildren<AbilityTower>(true);
    ASSERT_TRUE(tower);
    const engine::Vec3 at = spot->transform()->position();
    SmallHunter* z = Zombie({at.x + gm->CellSize, at.y, 0});
    // Standing still one cell from the tower, it cannot walk out of range before the shot.
    z->SetIsStop(true);
    z->CurrentHealth->SetInvincible(0);
    const float before = z->CurrentHealth->CurrentHealth;
    // Waits up to 3 s but stops at the first loss of health, so the amount compared below is that
    // of a single shot.
    for (int i = 0; i < 180 && z->CurrentHealth->CurrentHealth == before; ++i)
        engine::Loop::StepFrames(1);
    EXPECT_FLOAT_EQ(z->CurrentHealth->CurrentHealth,
                    before - float(spot->BuildingData->BaseBuild()->attack()) * tower->AttackProp);
    EXPECT_EQ(tower->_hunterDistance.smallHunter.get(), z);

    z->CurrentHealth->SetInvincible(0);
    z->CurrentHealth->Hurt(1000, nullptr, false);
    // Fills the attack timer so that the tower picks a target in the very next frame; otherwise
    // one frame might pass without a choice.
    tower->attackTimeCount = tower->attackSpeedTime();
    engine::Loop::StepFrames(1);
    EXPECT_FALSE(tower->_hunterDistance.smallHunter) << "a dead zombie is not shot at";
}

} // namespace

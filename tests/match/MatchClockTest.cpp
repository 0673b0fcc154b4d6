// The match controller: its clock and timers, the player states with their cameras and joystick,
// and the rivals placed at the start.
#include "MatchFixture.h"
#include "engine/core/Messenger.h"
#include "engine/core/Time.h"
#include "match/MatchEvents.h"

namespace {
using PC = GameManager::PlayerConditions;
using GC = GameManager::GameConditions;

// Drives the match manager by stepping time and reads back its conditions and timers. Most of the
// tests load a map, set a state or timer on the manager, step, and compare; settings that the
// match start reads, such as the mode, the ad configuration and the guide flag, are written before
// the load. Pausing goes through the screens recorder, and ad requests are counted from the calls
// the social recorder kept.
class MatchClock : public kmtest::MatchOnMap {};

TEST_F(MatchClock, TheHuntStartsAtThirtySecondsAndFifteenInZombieMode) {
    Load("MultiMap1", 2);
    // The frame stepped by Load() adds little, so 29.9 s still ends short of 30 and 0.2 s more
    // passes it.
    engine::Loop::StepSeconds(29.9);
    EXPECT_EQ(gm->GameCondition, GC::Wait);
    engine::Loop::StepSeconds(0.2);
    EXPECT_EQ(gm->GameCondition, GC::Hunt);

    engine::ResetAll();
    kmtest::MatchRecorders again;
    DataManager::Instance().SetGameMode(3);
    ASSERT_TRUE(engine::SceneManager::LoadScene("MultiMap1"));
    engine::Loop::StepFrames(1);
    // The reset ended the first match, so the manager is fetched anew; the pointer set by Load()
    // must not be used past that point.
    gm = GameManager::Instance();
    EXPECT_EQ(gm->PlayerCondition, PC::HunterWait);
    engine::Loop::StepSeconds(15.1);
    EXPECT_EQ(gm->GameCondition, GC::Hunter); // both states change in the same frame
    EXPECT_EQ(gm->PlayerCondition, PC::Hunter);
    EXPECT_EQ(gm->AIs.size(), 6u);
}

TEST_F(MatchClock, ALongFrameCountsHalfASecondOnMatchClocksButWholeOnCountdowns) {
    Load();
    gm->SetDuobleYied(true);
    gm->WarriorsSkillCD[1] = 0;
    gm->attackSpeedXn = true;
    gm->attackSpeedXnTime = 5;
    const float before = gm->GameTime;
    // A single frame of 2 s: the clocks that count up take only 0.5 of it, while attackSpeedXnTime
    // loses the whole, 5 - 2 = 3.
    engine::Loop::Step(2.0);
    EXPECT_NEAR(gm->GameTime - before, 0.5f, 1e-4);
    EXPECT_NEAR(gm->DuobleYieldTime, 0.5f, 1e-4);
    EXPECT_NEAR(gm->WarriorsSkillCD[1], 0.5f, 1e-4);
    EXPECT_NEAR(gm->attackSpeedXnTime, 3.0f, 1e-4);
    gm->SetDuobleYied(true); // on again: a full period from now
    EXPECT_FLOAT_EQ(gm->DuobleYieldTime, 0);
}

TEST_F(MatchClock, NoClockRunsWhilePausedOrAfterTheLoss) {
    Load();
    rec.screens->SetPause(true);
    const float t = gm->GameTime;
    engine::Loop::StepSeconds(1);
    EXPECT_FLOAT_EQ(gm->GameTime, t);
    rec.screens->SetPause(false);
    gm->PlayerCondition = PC::Dead;
    engine::Loop::StepSeconds(1);
    EXPECT_FLOAT_EQ(gm->GameTime, t);
}

TEST_F(MatchClock, TimedInterstitialsNeedAPositiveInterval) {
    // In 10 s an interval of 4 comes due at 4 and 8, hence two requests. Intervals of 0 and -3
    // must mean no ads, not an ad that is due on every frame.
    struct Case {
        int interval;
        int noAds;
        int ads; // requested in 10 s
    } cases[] = {{0, 0, 0}, {-3, 0, 0}, {4, 0, 2}, {4, 1, 0}};
    for (const Case& c : cases) {
        engine::ResetAll();
        kmtest::MatchRecorders r;
        // With the country listed, no remote error and the switch on, only the interval and the
        // no-ads flag can decide the outcome of a case.
        r.social->country = "DE";
        DataManager& dm = DataManager::Instance();
        dm.RemoteError = false;
        dm.RemoteConfig.IswInterstitialAdIntervalOpen = 1;
        dm.RemoteConfig.InterstitialAdControlCountry = {"DE"};
        dm.RemoteConfig.ShowInterstitialAdInterval = c.interval;
        dm.SetNoAds(c.noAds);
        Load();
        engine::Loop::StepSeconds(10);
        EXPECT_EQ(std::count(r.social->calls.begin(), r.social->calls.end(), "Interstitial"), c.ads)
            << "interval " << c.interval << " no ads " << c.noAds;
    }
}

TEST_F(MatchClock, PlayerStatesSwitchCamerasAndJoystickOnce) {
    Load();
    EXPECT_TRUE(gm->CameraFollow->activeSelf());
    EXPECT_FALSE(gm->CameraMove->activeSelf());
    int inBed = 0;
    engine::Messenger::AddListener("PlayerInBed", std::function<void()>([&] { ++inBed; }));
    gm->ChangePlayerCondition(PC::Bed);
    EXPECT_TRUE(gm->CameraMove->activeSelf());
    EXPECT_FALSE(gm->CameraFollow->activeSelf());
    EXPECT_FALSE(gm->Joystick->activeSelf());
    // Asking for the state the player is already in must send no second message, so the count
    // stays 1.
    gm->ChangePlayerCondition(PC::Bed);
    EXPECT_EQ(inBed, 1);
    gm->ChangePlayerCondition(PC::Dead);
    EXPECT_FALSE(gm->Player->activeSelf());
}

TEST_F(MatchClock, FiveRivalsTakeDistinctRoomsAndTheGuidedStageLeavesItsRoomFree) {
    // Set before Load(), because the rivals have their rooms by the end of its first frame.
    DataManager::Instance().SetIsDoGameGuide(1);
    Load();
    ASSERT_EQ(gm->AIs.size(), 5u);
    std::set<Room*> rooms;
    for (const auto& ai : gm->AIs) {
        rooms.insert(ai->TargetRoom.get());
        EXPECT_NE(ai->TargetRoom->name(), "Room8");
        EXPECT_EQ(ai->Target.get(), ai->TargetRoom->Bed.get());
    }
    EXPECT_EQ(rooms.size(), 5u);
    EXPECT_EQ(gm->AIs[4]->name(), "AI5");
    EXPECT_NEAR(gm->AIs[4]->transform()->localPosition().x, 0.45f, 1e-4);
    EXPECT_NEAR(gm->AIs[4]->transform()->localPosition().y, 0.45f, 1e-4);
}

} // namespace

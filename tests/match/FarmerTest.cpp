// The farmer steered by the joystick.
#include "MatchFixture.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/motion/SkeletonData.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/view/Input.h"
#include "engine/view/KeyCode.h"

namespace {

class Farmer : public kmtest::MatchOnMap {};

TEST_F(Farmer, WalksAtTwoUnitsASecondStopsAtOnceAndStaysInBed) {
    Load();
    PlayerController* farmer = gm->PlayerController.get();
    const float x0 = farmer->transform()->position().x;
    engine::Input::QueueKey(engine::KeyCode::RightArrow, true);
    engine::Loop::StepSeconds(1.0);
    EXPECT_NEAR(farmer->transform()->position().x - x0, 2.0f, 0.15f);
    EXPECT_EQ(farmer->currentAnmi, "walk");
    engine::Input::QueueKey(engine::KeyCode::RightArrow, false);
    engine::Loop::StepFrames(2);
    const float x1 = farmer->transform()->position().x;
    engine::Loop::StepSeconds(0.5);
    EXPECT_FLOAT_EQ(farmer->transform()->position().x, x1); // no drift
    EXPECT_EQ(farmer->currentAnmi, "await");

    Room* room = FreeRoom();
    FarmerToBed(room);
    const engine::Vec3 bed = farmer->transform()->position();
    engine::Input::QueueKey(engine::KeyCode::LeftArrow, true);
    engine::Loop::StepSeconds(0.5);
    EXPECT_NEAR(farmer->transform()->position().x, bed.x, 1e-3);
    EXPECT_EQ(farmer->GuideStep, 2);
    EXPECT_FALSE(farmer->Mode->activeSelf()); // the sleeper on the bed shows instead
}

// Warriors mode puts the farmer to bed at once, before the skeleton of its skin (Builder, 10002, its
// own Farmer02) has loaded: the sleeper first wears what the farmer wears, then its skin, and never
// asks a skeleton for a skin it lacks.
TEST_F(Farmer, LyingDownBeforeItsSkinHasLoadedTheSleeperChangesIntoItOnceLoaded) {
    Load();
    PlayerController* farmer = gm->PlayerController.get();
    kmtest::LogCapture log;
    farmer->SetSkin(10002);
    ASSERT_NE(farmer->skeletonAnmi->skeletonData()->name, "Farmer02"); // still loading
    Room* room = FreeRoom();
    ASSERT_TRUE(room->BedGround);
    room->BedGround->ShowSleeper(*farmer);
    engine::Transform* sk = room->BedGround->Image->transform()->Find("RoleImage")->Find("RoleSkeleton");
    auto* sleeper = sk->gameObject()->GetComponent<engine::SkeletonAnimation>();
    EXPECT_NE(sleeper->initialSkinName, "farmer_02");
    engine::Loop::StepSeconds(0.5);
    EXPECT_EQ(sleeper->skeletonData()->name, "Farmer02");
    EXPECT_EQ(sleeper->initialSkinName, "farmer_02");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace

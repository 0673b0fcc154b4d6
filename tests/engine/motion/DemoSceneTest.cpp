// The motion demo scene: it builds from its file, the hunter's attack events play its hit feedback,
// and the popup springs in.
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/motion/SkeletonAnimation.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(MotionDemoScene, ShowsAWalkingFarmerAnAttackingHunterAndAPopup) {
    kmtest::LogCapture log;
    ASSERT_NE(SceneManager::LoadScene("MotionDemo"), nullptr);
    auto* farmer = GameObject::Find("Farmer")->GetComponent<SkeletonAnimation>();
    auto* hunter = GameObject::Find("Hunter/Model")->GetComponent<SkeletonAnimation>();
    auto* hit = GameObject::Find("Hunter/Feedbacks/Hit")->GetComponent<FeedbackGroup>();
    Transform* popup = GameObject::Find("Canvas/Popup")->transform();
    ASSERT_TRUE(farmer && hunter && hit);
    EXPECT_EQ(farmer->CurrentAnimationName(0), "walk");
    EXPECT_EQ(hunter->CurrentAnimationName(0), "attack");
    EXPECT_EQ(farmer->skeleton().skinName(), "farmer01");

    const float farmerX = farmer->transform()->position().x;
    Loop::StepFrames(17);
    EXPECT_FALSE(hit->IsPlaying());
    Loop::StepFrames(1); // 0.3 s: the attack event
    EXPECT_TRUE(hit->IsPlaying());
    Loop::StepFrames(42); // 1 s in: the popup has sprung in
    EXPECT_NEAR(popup->localScale().x, 1, 1e-3);
    EXPECT_GT(farmer->transform()->position().x, farmerX);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

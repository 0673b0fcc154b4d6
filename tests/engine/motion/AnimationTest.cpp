// Simple clips: keyed values between and outside keys, a step for "active", events called by name when
// the play head crosses them, and a replay from the start.
#include "engine/motion/Animation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class EndCounter : public Component {
public:
    int ends = 0;
    void OnEnd() { ++ends; }
};
KM_REGISTER_COMPONENT(EndCounter);
KM_REGISTER_METHODS(EndCounter, KM_METHOD(EndCounter, OnEnd));

Animation* MakeAnimated(GameObject*& child) {
    GameObject* g = GameObject::Create("Animated");
    child = GameObject::Create("Part", g->transform());
    child->SetActive(false);
    g->AddComponent<EndCounter>();
    auto* a = g->AddComponent<Animation>();
    AnimationClip clip;
    clip.name = "Show";
    clip.length = 1;
    clip.tracks = {{"Part", "active", {{0, 1}, {1, 0}}}, {"", "localPosition", {{0.5f, 0, 0}, {1, 0, 10}}}};
    clip.events = {{1, "OnEnd"}};
    a->clips = {clip};
    return a;
}
} // namespace

TEST(Animation, KeysEventsAndReplay) {
    GameObject* part = nullptr;
    Animation* a = MakeAnimated(part);
    ASSERT_TRUE(a->Play("Show"));
    EXPECT_TRUE(part->activeSelf()) << "time 0 is applied at once";
    Loop::StepFrames(15); // 0.25 s: before the first position key the value holds
    EXPECT_FLOAT_EQ(a->transform()->localPosition().y, 0);
    Loop::StepFrames(30); // 0.75 s
    EXPECT_NEAR(a->transform()->localPosition().y, 5, 0.2f);
    EXPECT_EQ(a->GetComponent<EndCounter>()->ends, 0);
    Loop::StepFrames(30);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(part->activeSelf());
    EXPECT_FLOAT_EQ(a->transform()->localPosition().y, 10);
    EXPECT_EQ(a->GetComponent<EndCounter>()->ends, 1);

    a->Play();
    EXPECT_TRUE(part->activeSelf());
    EXPECT_FLOAT_EQ(a->transform()->localPosition().y, 0);
    EXPECT_FALSE(a->Play("Nope"));

    // A looping clip keeps playing and fires its event once a lap.
    a->clips[0].loop = true;
    a->Play();
    Loop::StepFrames(150); // 2.5 laps
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(a->GetComponent<EndCounter>()->ends, 3);
    EXPECT_NEAR(a->time(), 0.5f, 0.02f);
}

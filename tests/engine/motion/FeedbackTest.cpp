// Feedback groups: declared in a prefab, found by path, their playing window, stop and intensity.
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/motion/SoundManager.h"
#include "engine/world/scene/Prefab.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// A hunter with a hit feedback: a sound at 0.1 s, a punch of its model from 0.2 s for 0.3 s, and a
// spark shown from 0.1 s to 0.5 s.
const char* kHunter = R"({
  "name": "Hunter",
  "children": [
    {"name": "Model"},
    {"name": "Spark", "active": false},
    {"name": "Feedbacks", "children": [
      {"name": "Hit", "components": [{"type": "FeedbackGroup", "fields": {"feedbacks": [
        {"kind": "Sound", "clip": "click", "volume": 0.8, "initialDelay": 0.1},
        {"kind": "ScalePunch", "target": "../../Model", "punch": [0.5, 0.5, 0], "initialDelay": 0.2,
         "duration": 0.3, "vibrato": 1},
        {"kind": "SetActive", "target": "../../Spark", "state": true, "initialDelay": 0.1, "duration": 0.4},
        {"kind": "Sound", "clip": "alarm", "loop": true, "active": false}
      ]}}]}
    ]}
  ]})";

struct Hunter {
    GameObject* root;
    FeedbackGroup* hit;
    Transform* model;
    GameObject* spark;
};

// Builds the prefab anew for each test, so a test may edit the feedback list without touching the
// others. The hit pointer comes back null when the path leads nowhere or the object has no
// FeedbackGroup; Spark starts inactive and is reached through the root's transform.
Hunter MakeHunter() {
    GameObject* root = Prefab::FromJson(kHunter).Instantiate();
    EXPECT_NE(root, nullptr);
    Transform* hit = root->transform()->Find("Feedbacks/Hit");
    return {root, hit ? hit->gameObject()->GetComponent<FeedbackGroup>() : nullptr,
            root->transform()->Find("Model"), root->transform()->Find("Spark")->gameObject()};
}
} // namespace

TEST(Feedback, APrefabDeclaresTheGroupAndItsEffects) {
    Hunter h = MakeHunter();
    ASSERT_NE(h.hit, nullptr);
    ASSERT_EQ(h.hit->feedbacks.size(), 4u);
    EXPECT_EQ(h.hit->feedbacks[1].kind, FeedbackKind::ScalePunch);
    EXPECT_EQ(h.hit->feedbacks[1].punch, Vec3(0.5f, 0.5f, 0));
    EXPECT_FALSE(h.hit->feedbacks[3].active);
    // The latest end counts, not the sum: the punch ends at 0.2 + 0.3 = 0.5 s and the spark at 0.1
    // + 0.4 = 0.5 s. The inactive looping alarm adds nothing.
    EXPECT_FLOAT_EQ(h.hit->TotalDuration(), 0.5f);
    ASSERT_NE(h.hit->GetFeedback(FeedbackKind::SetActive), nullptr);
    EXPECT_FLOAT_EQ(h.hit->GetFeedback(FeedbackKind::SetActive)->duration, 0.4f);
}

TEST(Feedback, PlaysFromPlayUntilItsLastEffectEnds) {
    Hunter h = MakeHunter();
    auto& sound = SoundManager::Instance();
    h.hit->Play();
    EXPECT_TRUE(h.hit->IsPlaying());
    // Play starts the window at once, but the click waits out its 0.1 s delay.
    EXPECT_EQ(sound.PlayingCount(), 0);
    struct Check {
        int frame;
        bool playing, spark;
    };
    int at = 0;
    // The delays fall on frames 6 (0.1 s) and 30 (0.5 s). The checks sit one frame to either side,
    // so a rounding difference on the boundary frame cannot decide the result. Frame 31 also shows
    // that the spark's state is undone when its duration ends.
    for (Check c :
         {Check{5, true, false}, Check{7, true, true}, Check{29, true, true}, Check{31, false, false}}) {
        Loop::StepFrames(c.frame - at);
        at = c.frame;
        EXPECT_EQ(h.hit->IsPlaying(), c.playing) << "frame " << c.frame;
        EXPECT_EQ(h.spark->activeSelf(), c.spark) << "frame " << c.frame;
        // One sound only: the click began around frame 6 and is still running, while the alarm is
        // switched off by its active flag.
        if (c.frame == 7) {
            EXPECT_EQ(sound.PlayingCount(), 1);
        }
    }
    EXPECT_EQ(h.model->localScale(), Vec3::One()); // the punch is over and at rest
}

TEST(Feedback, RepeatedPassesFollowEachOtherBackToBack) {
    Hunter h = MakeHunter();
    h.hit->repeatCount = 2;
    EXPECT_FLOAT_EQ(h.hit->TotalDuration(), 1.0f);
    h.hit->Play();
    int at = 0;
    // The second pass begins at 0.5 s (frame 30) and waits its own 0.1 s delay again, so the spark
    // is off at frame 33, on from about frame 36, and still on at 58, just before the end at frame
    // 60.
    for (auto [frame, spark] : {std::pair{20, true}, {33, false}, {40, true}, {58, true}}) {
        Loop::StepFrames(frame - at);
        at = frame;
        EXPECT_EQ(h.spark->activeSelf(), spark) << "frame " << frame;
    }
    Loop::StepFrames(4);
    EXPECT_FALSE(h.hit->IsPlaying());
    EXPECT_FALSE(h.spark->activeSelf());
}

TEST(Feedback, ThePunchSwingsTheModelAndStopPutsItBack) {
    Hunter h = MakeHunter();
    h.hit->Play();
    Loop::StepFrames(21); // 0.35 s: halfway through the punch, at its peak for one swing
    // The bound is loose on purpose: it asks for a clear swing towards the 0.5 punch, not for an
    // exact curve. Z stays at 1 because the punch has no z part.
    EXPECT_GT(h.model->localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(h.model->localScale().z, 1);
    h.hit->Stop();
    EXPECT_FALSE(h.hit->IsPlaying());
    EXPECT_EQ(h.model->localScale(), Vec3::One());
    // Which state the spark is left in is not prescribed here. What matters is that the switch
    // back due at 0.5 s no longer happens once the group is stopped.
    const bool sparkAtStop = h.spark->activeSelf();
    Loop::StepFrames(60); // nothing more happens after a stop
    EXPECT_EQ(h.spark->activeSelf(), sparkAtStop);
    EXPECT_EQ(h.model->localScale(), Vec3::One());
}

TEST(Feedback, IntensityScalesTheEffectsAndLoopingSoundsEndWithStop) {
    Hunter h = MakeHunter();
    // The reference cast throws std::bad_cast if another backend is in use, which ends the test
    // before any volume is read.
    auto& silent = dynamic_cast<NullAudioBackend&>(SoundManager::Instance().backend());
    h.hit->feedbacks[0].initialDelay = 0;
    h.hit->feedbacks[3].active = true; // the looping alarm
    h.hit->Play(0.25f);
    // Both sounds started inside Play: the first at 0.8 x 0.25.
    ASSERT_EQ(SoundManager::Instance().PlayingCount(), 2);
    // Voices are numbered from 1 in the order they start, so this needs a sound manager that has
    // played nothing before. Voice 1 is the click, 0.8 x 0.25 = 0.2; voice 2 is the alarm, at full
    // volume times 0.25.
    EXPECT_FLOAT_EQ(silent.VoiceVolume(1), 0.2f);
    EXPECT_FLOAT_EQ(silent.VoiceVolume(2), 0.25f);
    Loop::StepFrames(21);
    // Same moment as in the full-strength punch test, which demands more than 1.2. A quarter of
    // the 0.5 punch adds only about 0.125, so the scale stays below that bound but above rest.
    EXPECT_LT(h.model->localScale().x, 1.2f);
    EXPECT_GT(h.model->localScale().x, 1.0f);
    h.hit->Stop();
    EXPECT_EQ(SoundManager::Instance().PlayingCount(), 0); // the click had ended; the alarm is stopped
}

TEST(Feedback, PlayingAgainStartsOverAndTheGroupDiesWithItsObject) {
    Hunter h = MakeHunter();
    h.hit->Play();
    Loop::StepFrames(24);
    // By the check below, 48 frames (0.8 s) have passed since the first Play, beyond its 0.5 s
    // window, but only 0.4 s since this one. The group still plays only if the window was
    // restarted.
    h.hit->Play(); // the window starts again
    Loop::StepFrames(24);
    EXPECT_TRUE(h.hit->IsPlaying());
    EXPECT_EQ(h.model->localScale().z, 1);
    Destroy(h.root);
    Loop::StepFrames(2);
    // The object was destroyed 0.4 s into the pass, in the middle of the punch. The count covers
    // all tweens, so a punch left behind would show up here.
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST(Feedback, AMissingTargetIsLoggedAndTheRestPlays) {
    kmtest::LogCapture log;
    auto* g = GameObject::Create("g")->AddComponent<FeedbackGroup>();
    Feedback punch;
    punch.kind = FeedbackKind::ScalePunch;
    punch.target = "Nowhere";
    Feedback show;
    show.kind = FeedbackKind::SetActive;
    show.state = false;
    // The second effect names no target and therefore acts on the group's own object. It comes
    // after the failing one to show that a missing target does not end the pass.
    g->feedbacks = {punch, show};
    g->Play();
    EXPECT_TRUE(log.Has("feedback", "Nowhere"));
    EXPECT_FALSE(g->gameObject()->activeSelf()); // a set-active effect may hide its own group
    // The group's object is inactive by now, yet the playing window must still run out.
    Loop::StepFrames(30);
    EXPECT_FALSE(g->IsPlaying());
}

TEST(Feedback, ACameraShakeIsAnOffsetOverTheCamerasOwnMoves) {
    auto* camera = GameObject::Create("Camera")->transform();
    camera->SetLocalPosition({5, 5, -10});
    // The finder is shared by all groups and this one captures a transform that belongs to this
    // test, so the previous finder is kept and put back at the end.
    auto previous = FeedbackGroup::SetActiveCameraFinder([camera] { return camera; });
    auto* g = GameObject::Create("g")->AddComponent<FeedbackGroup>();
    Feedback shake;
    shake.kind = FeedbackKind::CameraShake;
    shake.amplitude = 0.5f;
    shake.duration = 0.5f;
    g->feedbacks = {shake};
    g->Play();
    Loop::StepFrames(10);
    EXPECT_NE(camera->localPosition(), Vec3(5, 5, -10));
    camera->SetLocalPosition(camera->localPosition() + Vec3(1, 0, 0)); // the camera follows someone
    Loop::StepFrames(30);
    // The shake ended at 0.5 s and took away only its own offset. Restoring the position saved at
    // the start would give 5 and lose the move made in between; 5 + 1 = 6 keeps it.
    EXPECT_NEAR(camera->localPosition().x, 6, 1e-4);
    EXPECT_NEAR(camera->localPosition().y, 5, 1e-4);
    // Stopped half way, the offset goes too.
    g->Play();
    Loop::StepFrames(10);
    g->Stop();
    EXPECT_NEAR(camera->localPosition().x, 6, 1e-4);
    EXPECT_NEAR(camera->localPosition().y, 5, 1e-4);
    FeedbackGroup::SetActiveCameraFinder(previous);
}

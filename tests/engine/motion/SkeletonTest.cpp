// Skeletons: event and completion times over frames, interruption, skins, unknown names, mixing,
// copies, and the farmer and hunter files the game ships.
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/motion/SkeletonGraphic.h"
#include "engine/world/scene/Prefab.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
// The numbers are chosen to land on whole frames at 60 per second: 0.25 s is frame 15, 0.5 s frame
// 30. The run has an event at time 0 to test lap starts, idle keys no part and has no events, and
// each skin changes just one field of the arm so that inheritance from the part shows.
const char* kFixture = R"({
  "parts": [ {"name": "root"},
             {"name": "arm", "parent": "root", "x": 1, "width": 0.1, "height": 0.5, "color": "#ff0000"} ],
  "skins": { "red": {"arm": {"color": "#00ff00"}}, "blue": {"arm": {"sprite": "arm_blue"}} },
  "animations": {
    "attack": {"duration": 0.5, "events": [{"name": "attack", "time": 0.25}],
               "parts": {"arm": {"rotate": [[0, 0], [0.5, 90]]}}},
    "run": {"duration": 1.0, "loop": true, "events": [{"name": "step", "time": 0}, {"name": "step", "time": 0.5}]},
    "idle": {"duration": 1.0, "loop": true}
  } })";

// Parses the text on every call, so no two skeletons share data through this helper. A failed
// parse gives null with the reason in the error string, which the expectation prints.
std::shared_ptr<const SkeletonData> Fixture() {
    std::string error;
    auto d = SkeletonData::FromJson(Json::parse(kFixture), "fixture", error);
    EXPECT_TRUE(d) << error;
    return d;
}

// A world skeleton on its own object, with every callback written to `log` as "<frame> <what>".
SkeletonAnimation* MakeSkeleton(std::vector<std::string>& log) {
    // The order matters: Initialize builds the state and drops the listeners of an earlier one, so
    // the callbacks can only be added after it. A test that calls Initialize again loses this
    // recording from then on.
    auto* s = GameObject::Create("hunter")->AddComponent<SkeletonAnimation>();
    s->SetSkeletonDataAsset(Fixture());
    s->Initialize(true);
    // Gives the number of the latest frame, so a call made between two steps is logged under the
    // frame before it. The expected lists count from 1 and need a frame count that starts at zero
    // in each test. The log is held by reference and must outlive the stepping.
    auto frame = [] { return std::to_string(Time::frameCount()); };
    s->state().OnEvent.Add(
        [&log, frame](TrackEntry&, const SkeletonEvent& e) { log.push_back(frame() + " " + e.name); });
    s->state().OnComplete.Add(
        [&log, frame](TrackEntry& t) { log.push_back(frame() + " complete " + t.animationName()); });
    s->state().OnEnd.Add(
        [&log, frame](TrackEntry& t) { log.push_back(frame() + " end " + t.animationName()); });
    return s;
}

// One pair of speeds, for the whole view and for a single track entry, with the log lines they
// should give.
struct ScaleCase {
    float viewScale, trackScale;
    std::vector<std::string> expected;
};
} // namespace

class SkeletonTimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SkeletonTimeScale, FiresTheEventAndCompletionAtTheAuthoredTimes) {
    std::vector<std::string> log;
    SkeletonAnimation* s = MakeSkeleton(log);
    s->timeScale = GetParam().viewScale;
    // The entry's scale is set on the pointer SetAnimation returns, before any frame has run, so
    // the whole animation plays at that speed.
    s->state().SetAnimation(0, "attack", false)->timeScale = GetParam().trackScale;
    // 1.5 s leaves room for the half-speed cases, which complete at frame 60, and would also
    // reveal a second completion of the one-shot.
    Loop::StepFrames(90);
    EXPECT_EQ(log, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Scales, SkeletonTimeScale,
                         ::testing::Values(ScaleCase{1, 1, {"15 attack", "30 complete attack"}},
                                           ScaleCase{0.5f, 1, {"30 attack", "60 complete attack"}},
                                           ScaleCase{1, 0.5f, {"30 attack", "60 complete attack"}},
                                           ScaleCase{2, 0.5f, {"15 attack", "30 complete attack"}},
                                           ScaleCase{0, 1, {}}, ScaleCase{1, 0, {}}));

TEST(Skeleton, ALoopCompletesAtEveryLoopEndAndRefiresItsEvents) {
    std::vector<std::string> log;
    SkeletonAnimation* s = MakeSkeleton(log);
    s->state().SetAnimation(0, "run", true);
    Loop::StepFrames(150);
    // The event at time 0 fires in the first frame that advances the entry, not inside
    // SetAnimation. On a lap boundary the completion comes first, then the new lap's event at time
    // 0, both in frame 60.
    EXPECT_EQ(log, (std::vector<std::string>{"1 step", "30 step", "60 complete run", "60 step", "90 step",
                                             "120 complete run", "120 step", "150 step"}));
    EXPECT_EQ(s->state().GetCurrent(0)->completedCount(), 2);
}

TEST(Skeleton, ALongFrameCrossesEveryLoopInOrder) {
    std::vector<std::string> log;
    SkeletonAnimation* s = MakeSkeleton(log);
    s->state().SetAnimation(0, "run", true);
    // The step covers the events at 0, 0.5, 1, 1.5 and 2 s and the lap ends at 1 and 2 s. None may
    // be skipped or merged, and the order must be the same as with short frames, though all carry
    // frame number 1.
    Loop::Step(2.25); // one frame of 2.25 s
    EXPECT_EQ(log, (std::vector<std::string>{"1 step", "1 step", "1 complete run", "1 step", "1 step",
                                             "1 complete run", "1 step"}));
}

TEST(Skeleton, EndFiresOnInterruptionAndReinitialiseDropsListeners) {
    std::vector<std::string> log;
    SkeletonAnimation* s = MakeSkeleton(log);
    s->state().SetAnimation(0, "attack", false);
    // Ten frames are 0.167 s, short of the attack's event at 0.25 s, so its end is the only thing
    // the attack logs.
    Loop::StepFrames(10);
    s->state().SetAnimation(0, "run", true); // the attack never completes
    Loop::StepFrames(10);
    s->AnimationName = "idle";
    s->Initialize(true); // ends "run" for the listeners of the old state, then forgets them
    EXPECT_EQ(s->CurrentAnimationName(0), "idle");
    // Two laps of idle would log two completions if the old listeners had been carried over to the
    // new state.
    Loop::StepFrames(120);
    EXPECT_EQ(log, (std::vector<std::string>{"10 end attack", "11 step", "20 end run"}));
}

TEST(Skeleton, HandlersMayReplaceTheEntryThatCalledThem) {
    std::vector<std::string> log;
    SkeletonAnimation* s = MakeSkeleton(log);
    s->state().OnEvent.Add([s](TrackEntry&, const SkeletonEvent& e) {
        // Replaces the current entry while that entry's event is still being delivered. The
        // recorder was added first, in MakeSkeleton, so the attack event is logged before the end
        // this call causes. The run's event at time 0 waits for the next frame, 16.
        if (e.name == "attack") s->state().SetAnimation(0, "run", true);
    });
    s->state().SetAnimation(0, "attack", false);
    Loop::StepFrames(30);
    // The attack was cut short by its own event: no completion, and the run goes on from there.
    EXPECT_EQ(log, (std::vector<std::string>{"15 attack", "15 end attack", "16 step"}));
    EXPECT_EQ(s->CurrentAnimationName(0), "run");
}

TEST(Skeleton, SkinsChangeWhatThePartsShow) {
    std::vector<std::string> log;
    SkeletonAnimation* s = MakeSkeleton(log);
    Skeleton& sk = s->skeleton();
    const int arm = sk.data()->FindPart("arm");
    EXPECT_EQ(sk.skinName(), "default");
    EXPECT_EQ(sk.attachment(arm).color, (Color{1, 0, 0, 1}));
    // Skins are laid over the part's own look, not over the skin worn before. After red and then
    // blue the arm is back to its own #ff0000, with no green left from the red skin.
    sk.SetSkin("red");
    EXPECT_EQ(sk.attachment(arm).color, (Color{0, 1, 0, 1}));
    sk.SetSkin("blue"); // a skin keeps the default's fields it does not name
    EXPECT_EQ(sk.attachment(arm).sprite, "arm_blue");
    EXPECT_EQ(sk.attachment(arm).color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(sk.attachment(arm).width, 0.1f);
}

TEST(Skeleton, UnknownNamesThrowAndChangeNothing) {
    std::vector<std::string> log;
    SkeletonAnimation* s = MakeSkeleton(log);
    s->skeleton().SetSkin("red");
    s->state().SetAnimation(0, "attack", false);
    // The name is looked up before anything changes, so the red skin set above stays on.
    EXPECT_THROW(s->skeleton().SetSkin("farmer09"), SkeletonError);
    EXPECT_EQ(s->skeleton().skinName(), "red");
    EXPECT_THROW(s->state().SetAnimation(0, "fly", true), SkeletonError);
    EXPECT_EQ(s->CurrentAnimationName(0), "attack");
    EXPECT_TRUE(log.empty()); // no end for the attack: the failed call touched nothing

    // Thrown inside a frame callback, the error is logged with its origin and the loop goes on.
    struct Bad : Component {
        SkeletonAnimation* s = nullptr;
        // Throws in every frame. The error must stop only this callback; the attack on the same
        // skeleton has to keep its timing.
        void Update() override { s->state().SetAnimation(0, "fly", true); }
    };
    kmtest::LogCapture capture;
    // The pointer is filled in before the first step, since Update uses it without a check.
    GameObject::Create("bad")->AddComponent<Bad>()->s = s;
    Loop::StepFrames(20);
    EXPECT_TRUE(capture.Has("", "animation not found: fly"));
    // The event still comes at frame 15, and there is no end line: twenty failed calls neither
    // delayed nor replaced the attack.
    EXPECT_EQ(log, (std::vector<std::string>{"15 attack"}));
}

TEST(Skeleton, InitialiseLogsUnknownStartingNamesAndCarriesOn) {
    kmtest::LogCapture capture;
    // Unlike a direct call to SetSkin or SetAnimation, Initialize does not throw on an unknown
    // name. The view stays usable with the default skin and nothing playing on track 0. The
    // capture is set up first so that it sees what Initialize logs.
    auto* s = GameObject::Create("g")->AddComponent<SkeletonGraphic>();
    s->SetSkeletonDataAsset(Fixture());
    s->initialSkinName = "zombie09";
    s->AnimationName = "fly";
    s->Initialize(true);
    EXPECT_TRUE(s->valid());
    EXPECT_EQ(s->skeleton().skinName(), "default");
    EXPECT_EQ(s->CurrentAnimationName(0), "");
    EXPECT_TRUE(capture.Has("skeleton", "skin not found: zombie09"));
    EXPECT_TRUE(capture.Has("skeleton", "animation not found: fly"));
}

TEST(Skeleton, PosesFollowTheKeysAndMixOutToTheSetupPose) {
    std::vector<std::string> log;
    SkeletonAnimation* s = MakeSkeleton(log);
    const int arm = s->skeleton().data()->FindPart("arm");
    s->state().SetAnimation(0, "attack", false);
    Loop::StepFrames(15);
    // The arm's keys run from 0 to 90 degrees over 0.5 s, so 15 frames (0.25 s) give 45.
    EXPECT_NEAR(s->skeleton().pose()[size_t(arm)].rotation, 45, 1e-3);
    Loop::StepFrames(30); // a finished one-shot holds its last pose
    EXPECT_NEAR(s->skeleton().pose()[size_t(arm)].rotation, 90, 1e-3);
    // The arm sits at x = 1 from the root, turned by 90 degrees: its own x axis now points up.
    const PartTransform& m = s->skeleton().partTransform(arm);
    // The point (1, 0) turned by 90 degrees becomes (0, 1); adding the arm's offset of (1, 0) from
    // the root gives (1, 1).
    EXPECT_NEAR(m.Apply({1, 0}).x, 1, 1e-4);
    EXPECT_NEAR(m.Apply({1, 0}).y, 1, 1e-4);

    // Mixes from the held 90 degrees to the setup pose over 0.5 s. After 0.25 s half of the weight
    // is left, 45 degrees, which happens to equal the value checked earlier.
    s->state().SetEmptyAnimation(0, 0.5f);
    Loop::StepFrames(15);
    EXPECT_NEAR(s->skeleton().pose()[size_t(arm)].rotation, 45, 1e-2);
    // 31 frames in all, one more than the mix needs. The empty entry is then removed, so the track
    // has no current entry at all.
    Loop::StepFrames(16);
    EXPECT_NEAR(s->skeleton().pose()[size_t(arm)].rotation, 0, 1e-3);
    EXPECT_EQ(s->state().GetCurrent(0), nullptr);
}

TEST(Skeleton, ThePoseIsThatOfTheLastAdvanceWhateverTheStateDoesAfterIt) {
    std::vector<std::string> log;
    SkeletonAnimation* s = MakeSkeleton(log);
    const int arm = s->skeleton().data()->FindPart("arm");
    s->state().SetAnimation(0, "attack", false);
    Loop::StepFrames(15);
    s->state().SetAnimation(0, "idle", true); // idle keys nothing: posed now, the arm would be at rest
    EXPECT_NEAR(s->skeleton().pose()[size_t(arm)].rotation, 45, 1e-3);
    // The next advance poses from idle, and with no key for the arm it falls back to its setup
    // rotation of 0.
    Loop::StepFrames(1);
    EXPECT_NEAR(s->skeleton().pose()[size_t(arm)].rotation, 0, 1e-3);
}

TEST(Skeleton, ACopyHasItsOwnStateAndListeners) {
    std::vector<std::string> log;
    SkeletonAnimation* s = MakeSkeleton(log);
    s->AnimationName = "run";
    // Starting the run through the field and Initialize, not through SetAnimation, lets the copy
    // start it from the copied field. It also drops the recorder, so the log stays out of this
    // test.
    s->Initialize(true);
    int originalSteps = 0;
    s->state().OnEvent.Add([&](TrackEntry&, const SkeletonEvent&) { ++originalSteps; });
    GameObject* copy = Instantiate(s->gameObject());
    auto* c = copy->GetComponent<SkeletonAnimation>();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c, s);
    EXPECT_EQ(c->CurrentAnimationName(0), "run");
    Loop::StepFrames(30);
    // In 30 frames the original's run fires at 0 and at 0.5 s. The copy runs the same animation,
    // so a listener shared with it would have counted 4.
    EXPECT_EQ(originalSteps, 2);
    c->state().SetAnimation(0, "idle", true);
    EXPECT_EQ(s->CurrentAnimationName(0), "run");
}

TEST(SkeletonData, BadFilesAreReportedAndMissingOnesLogged) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Four rules of the format, one broken per case: a parent must be listed before its child, a
    // skin may only name known parts, a colour cannot be a plain word such as red, and an event
    // must lie within the duration (2 is past 1).
    for (Case c :
         {Case{R"({"parts": [{"name": "a", "parent": "b"}]})", "not listed before it"},
          Case{R"({"parts": [{"name": "a"}], "skins": {"x": {"z": {}}}})", "unknown part z"},
          Case{R"({"parts": [{"name": "a", "color": "red"}]})", "colour 'red'"},
          Case{R"({"parts": [], "animations": {"x": {"duration": 1, "events": [{"name": "e", "time": 2}]}}})",
               "outside the animation"}}) {
        std::string error;
        EXPECT_EQ(SkeletonData::FromJson(Json::parse(c.json), "bad", error), nullptr);
        // Only a part of the message is compared, so the text around it may change.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    kmtest::LogCapture capture;
    // Load has no error string to fill: a missing file gives null and a log line that names the
    // file.
    EXPECT_EQ(SkeletonData::Load("SkeletonAnmi/SkeletonAsset/nobody"), nullptr);
    EXPECT_TRUE(capture.Has("skeleton", "nobody.json"));
}

TEST(SkeletonData, TheFarmerAndHunterHaveEveryRoleAnimation) {
    for (const char* name : {"farmer", "hunter"}) {
        // Loads by the full path under the asset folder; further down the bare name is used, so
        // both forms have to be understood.
        auto d = SkeletonData::Load(std::string("SkeletonAnmi/SkeletonAsset/") + name);
        ASSERT_NE(d, nullptr) << name;
        for (const char* anim : {"attack", "await", "dead", "role", "run", "run_attack", "walk", "working"})
            EXPECT_NE(d->FindAnimation(anim), nullptr) << name << " " << anim;
        for (const char* anim : {"attack", "run_attack"}) {
            const auto& events = d->FindAnimation(anim)->events;
            // Exactly one event per attack animation: a second would trigger whatever listens to
            // the attack twice in one swing. The size is asserted because the next line reads the
            // first element.
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].name, "attack");
        }
        EXPECT_FALSE(d->FindAnimation("attack")->loop);
        EXPECT_TRUE(d->FindAnimation("run_attack")->loop);
    }
    auto farmer = SkeletonData::Load("farmer");
    auto hunter = SkeletonData::Load("hunter");
    for (int i = 1; i <= 6; ++i) {
        EXPECT_NE(farmer->FindSkin("farmer0" + std::to_string(i)), nullptr);
        EXPECT_NE(hunter->FindSkin("zombie0" + std::to_string(i)), nullptr);
    }
}

// The test never calls Initialize. Skin and animation are read as the component wakes, so the
// prefab's fields have to be set before that.
TEST(Skeleton, APrefabSetsTheViewsFieldsAndTheirBasesFields) {
    GameObject* g = Prefab::FromJson(R"({"name": "Hunter", "components": [
        {"type": "SkeletonAnimation", "fields": {"skeletonDataAsset": "hunter", "initialSkinName": "zombie03",
            "AnimationName": "run", "timeScale": 0.5, "sortingLayerName": "Default", "sortingOrder": 7}},
        {"type": "SkeletonGraphic", "fields": {"skeletonDataAsset": "farmer", "AnimationName": "role",
            "color": [1, 0, 0, 1], "pixelsPerUnit": 80}}]})")
                        .Instantiate();
    ASSERT_NE(g, nullptr);
    auto* s = g->GetComponent<SkeletonAnimation>();
    EXPECT_EQ(s->skeleton().skinName(), "zombie03"); // built when it woke
    EXPECT_EQ(s->CurrentAnimationName(0), "run");
    EXPECT_FLOAT_EQ(s->timeScale, 0.5f);
    EXPECT_EQ(s->sortingOrder, 7);
    // Both views sit on one object, each with its own data asset, so the farmer's settings must
    // not leak into the hunter's view or the other way round.
    auto* ui = g->GetComponent<SkeletonGraphic>();
    EXPECT_EQ(ui->color(), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(ui->pixelsPerUnit, 80);
    EXPECT_EQ(ui->CurrentAnimationName(0), "role");
}

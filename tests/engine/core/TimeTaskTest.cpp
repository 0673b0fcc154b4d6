// Frame time, routines, tasks, messages and the random source.
#include "engine/core/Event.h"
#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Messenger.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Steps the loop by hand and checks what each stretch of simulated time brings about. The first
// tests compare scaled and real time, and the next ones follow routines tied to a component and
// tasks that belong to none. Messages, events, the random source and the frame figures are then
// checked on their own. Time advances only through Loop calls, so waits and timeouts can be tested
// with exact amounts and without sleeping.
class Stepper : public Component {
public:
    int fixed = 0;
    void FixedUpdate() override {
        ++fixed;
        // Inside a fixed step deltaTime gives the fixed length, whatever the scale. After the
        // frame the same call gives the scaled frame time, as the test below checks.
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    }
};

struct ScaleCase {
    float scale;
    int stepsPerRealSecond;
};
} // namespace

class TimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TimeScale, ChangesTheNumberOfFixedStepsNotTheirLength) {
    auto* s = GameObject::Create("s")->AddComponent<Stepper>();
    Time::SetTimeScale(GetParam().scale);
    Loop::StepFrames(60); // one real second
    // One step of slack allows for rounding where 60 frame times are added up and cut into fixed
    // steps.
    EXPECT_NEAR(s->fixed, GetParam().stepsPerRealSecond, 1);
    EXPECT_NEAR(Time::time(), GetParam().scale, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime(), GetParam().scale / 60.f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1 / 60.f);
}
INSTANTIATE_TEST_SUITE_P(Scales, TimeScale,
                         ::testing::Values(ScaleCase{1, 50}, ScaleCase{0, 0}, ScaleCase{0.2f, 10},
                                           ScaleCase{3, 150}));

namespace {
class Owner : public Component {
public:
    std::vector<std::string>* log = nullptr;
    // Never finishes by itself, so it ends only with its owner. The list is passed by pointer and
    // must outlive the suspended routine.
    Routine Blink(std::vector<std::string>* out) {
        out->push_back("first step");
        for (int i = 0;; ++i) {
            co_await WaitForSeconds(0.1f);
            out->push_back("tick");
        }
    }
    Routine Inner(std::vector<std::string>* out) {
        out->push_back("inner start");
        co_await NextFrame();
        out->push_back("inner end");
    }
    Routine Outer(std::vector<std::string>* out) {
        co_await Inner(out);
        out->push_back("outer after inner");
    }
};

// Starts running when called, so "task before" is written before the caller gets the task. The
// delay is in milliseconds.
Task<int> Later(std::vector<std::string>* out) {
    out->push_back("task before");
    co_await Delay(100);
    out->push_back("task after");
    co_return 42;
}

Task<> Throws() {
    // Waiting a frame first makes the exception arise while the loop resumes the task, not in the
    // caller.
    co_await DelayFrame(1);
    throw std::runtime_error("task boom");
}
} // namespace

TEST(Routines, StopWithTheirOwnerWhileTasksGoOn) {
    std::vector<std::string> out;
    auto* g = GameObject::Create("g");
    auto* o = g->AddComponent<Owner>();
    o->StartCoroutine(o->Blink(&out));
    Task<int> t = Later(&out);
    EXPECT_EQ(out, (std::vector<std::string>{"first step", "task before"}));
    Loop::StepSeconds(0.25);
    // Waits of 0.1 s end near 0.1 and 0.2 s, so two ticks fit into 0.25 s.
    EXPECT_EQ(std::count(out.begin(), out.end(), "tick"), 2);
    // Deactivating the object stops its routine for good, so another 0.5 s adds no tick.
    g->SetActive(false);
    Loop::StepSeconds(0.5);
    EXPECT_EQ(std::count(out.begin(), out.end(), "tick"), 2);
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), 42);
}

TEST(Routines, NestedRoutineRunsToItsEndInsideTheOuter) {
    std::vector<std::string> out;
    auto* o = GameObject::Create("g")->AddComponent<Owner>();
    o->StartCoroutine(o->Outer(&out));
    EXPECT_EQ(out, (std::vector<std::string>{"inner start"}));
    Loop::Step(1 / 60.0);
    // The outer routine goes on in the same frame in which the inner one ends, so one step yields
    // both lines.
    EXPECT_EQ(out, (std::vector<std::string>{"inner start", "inner end", "outer after inner"}));
}

TEST(Routines, ScaledWaitsFreezeAtTimeScaleZeroRealtimeOnesDoNot) {
    int scaled = 0, real = 0;
    struct R : Component {
        Routine Wait(int* n, bool realtime) {
            if (realtime)
                co_await WaitForSecondsRealtime(0.5f);
            else
                co_await WaitForSeconds(0.5f);
            ++*n;
        }
    };
    auto* r = GameObject::Create("g")->AddComponent<R>();
    r->StartCoroutine(r->Wait(&scaled, false));
    r->StartCoroutine(r->Wait(&real, true));
    // Both routines are already waiting when the scale changes. The 60 frames are one real second,
    // enough for the realtime wait of 0.5 s, while game time stands still.
    Time::SetTimeScale(0);
    Loop::StepFrames(60);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
}

TEST(Tasks, ThrowingTaskIsLoggedAndTheLoopGoesOn) {
    kmtest::LogCapture log;
    // Nobody awaits this task, so its exception can only surface in the log.
    Throws().Named("Throws").Forget();
    Loop::StepFrames(3);
    EXPECT_TRUE(log.Has("task", "task boom"));
    int frames = 0;
    auto counter = Loop::AddFrameHook([&] { ++frames; });
    Loop::StepFrames(2);
    // The hook captures a local by reference, so it must be removed before the test returns.
    Loop::RemoveHook(counter);
    EXPECT_EQ(frames, 2);
}

TEST(Tasks, CancellationAndTimeoutsInGameTime) {
    CancellationTokenSource cts;
    cts.CancelAfter(3000);
    // The token is a parameter and not a capture, because parameters are kept in the coroutine's
    // own frame while captures would live in the lambda object.
    auto waitLong = [](CancellationToken t) -> Task<bool> {
        try {
            co_await Delay(10000, t);
            co_return true;
        } catch (const OperationCanceled&) {
            co_return false;
        }
    };
    Task<bool> t = waitLong(cts.Token());
    Loop::StepSeconds(2.9);
    EXPECT_FALSE(t.IsCompleted());
    // The total is now 3.1 s, past the 3 s limit but far from the 10 s delay, so the false can
    // only come from the cancellation.
    Loop::StepSeconds(0.2);
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_FALSE(t.Result());

    TaskCompletionSource<int> never;
    Task<int> timed = TimeoutAfter(never.GetTask(), 500);
    Loop::StepSeconds(0.6);
    // The source is never completed, so after 0.6 s the 500 ms limit has passed, and reading the
    // result throws the timeout.
    ASSERT_TRUE(timed.IsFaulted());
    EXPECT_THROW(timed.Result(), TimeoutError);

    TaskCompletionSource<int> soon;
    Task<int> ok = TimeoutAfter(soon.GetTask(), 500);
    soon.TrySetResult(5);
    // No step lies between setting the value and reading it: completion passes through the timeout
    // wrapper at once.
    EXPECT_EQ(ok.Result(), 5);
}

TEST(Messages, DeliveredInOrderWhileAListenerRemovesItself) {
    std::vector<std::string> got;
    // Declared ahead of the listener so that the lambda can refer to its own id, which is known
    // only after AddListener returns.
    Messenger::ListenerId second = 0;
    Messenger::AddListener("Ping", [&] { got.push_back("first"); });
    second = Messenger::AddListener("Ping", [&] {
        got.push_back("second");
        Messenger::RemoveListener(second);
    });
    Messenger::AddListener<int>("Ping",
                                std::function<void(int)>([&](int v) { got.push_back(std::to_string(v)); }));
    // Listeners without a parameter hear a broadcast that carries a value. The second one removes
    // itself during delivery, and the int listener behind it must still be called.
    Messenger::Broadcast("Ping", 7);
    Messenger::Broadcast("Ping", 8);
    EXPECT_EQ(got, (std::vector<std::string>{"first", "second", "7", "first", "8"}));

    auto* g = GameObject::Create("listener");
    int heard = 0;
    // Passing g ties the listener to that object, so destroying it ends the subscription without a
    // RemoveListener call.
    Messenger::AddListener(
        "Owned", [&] { ++heard; }, g);
    Messenger::Broadcast("Owned");
    DestroyImmediate(g);
    Messenger::Broadcast("Owned");
    EXPECT_EQ(heard, 1);
}

TEST(Events, SameHandlerTwiceAndRemovalRemovesOne) {
    struct H {
        int n = 0;
        void On(int v) { n += v; }
    } h;
    Event<int> e;
    e.Add(&h, &H::On);
    e.Add(&h, &H::On);
    e.Invoke(1);
    EXPECT_EQ(h.n, 2);
    // Two identical entries were called twice, giving 2. Removing takes away just one of them, so
    // the next call adds 1 and makes 3.
    e.Remove(&h, &H::On);
    e.Invoke(1);
    EXPECT_EQ(h.n, 3);
}

TEST(RandomSource, RangesFollowTheGameRules) {
    Random::InitState(1);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, while the float range below may return it.
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        float f = Random::Range(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LE(f, 2.f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // With the bounds reversed, both versions return the first argument.
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::Range(2.f, 1.f), 2.f);
    Random::InitState(9);
    int a = Random::Range(0, 1000);
    Random::InitState(9);
    EXPECT_EQ(Random::Range(0, 1000), a);
}

// The frame figures: nearest-rank median and 99th percentile, a phase run twice in a frame summed,
// and nothing kept while off.
TEST(FrameStats, GivesMedianP99AndMaxOfEachPhase) {
    FrameStats::Clear();
    FrameStats::Enable(false);
    // While recording is off, neither the added time nor the closed frame may be kept.
    FrameStats::Add(FrameStats::Phase::Update, 5);
    FrameStats::EndFrame();
    EXPECT_EQ(FrameStats::Summary(), "0 frames");

    FrameStats::Enable(true);
    for (int i = 100; i >= 1; --i) { // out of order: the figures must not depend on it
        FrameStats::Add(FrameStats::Phase::Update, i);
        FrameStats::Add(FrameStats::Phase::DrawList, 0.25);
        // Two entries of 0.25 in one frame add up to the 0.500 ms expected for the draw list.
        FrameStats::Add(FrameStats::Phase::DrawList, 0.25);
        FrameStats::EndFrame();
    }
    // With 100 frames holding 1 to 100, the nearest ranks are the 50th and 99th values, so no
    // averaging takes place. The present phase was never added and counts as zero.
    EXPECT_EQ(FrameStats::Summary(), "100 frames; update median 50.000 ms, p99 99.000 ms, max 100.000 ms; "
                                     "draw list median 0.500 ms, p99 0.500 ms, max 0.500 ms; "
                                     "present median 0.000 ms, p99 0.000 ms, max 0.000 ms");
    FrameStats::Clear();
    Loop::StepFrames(3); // the loop closes its own frames
    // Only the frame count is compared, because the measured times differ from run to run.
    EXPECT_EQ(FrameStats::Summary().substr(0, 9), "3 frames;");
    // The figures are static state, so recording is switched off and cleared for whatever runs
    // next.
    FrameStats::Enable(false);
    FrameStats::Clear();
}

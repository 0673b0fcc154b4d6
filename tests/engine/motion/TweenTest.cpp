// Tweens: eased values at chosen times, start values, loops, sequences, targets and time scale.
#include "engine/motion/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/motion/TweenShortcuts.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
// Frames of 1/60 s; tweens advance at the start of each frame.
void Seconds(double s) {
    // Rounds to the nearest frame, because a product such as 45.99999 would otherwise be cut down
    // to one frame too few. 0.25 s gives 15 frames.
    Loop::StepFrames(int(s * 60 + 0.5));
}

// A curve, the point on it from 0 to 1, and the value expected there.
struct EaseCase {
    Ease ease;
    float at;
    float expected;
};
} // namespace

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchTheCurve) {
    EXPECT_NEAR(Evaluate(GetParam().ease, GetParam().at), GetParam().expected, 1e-4);
}
// Each value follows from the curve's formula: OutQuad at 0.5 is 1 - 0.5 x 0.5 = 0.75, InCirc at
// 0.6 is 1 - sqrt(1 - 0.36) = 0.2. InBack dips below 0 and OutElastic passes 1, so results are not
// clamped, but the input is: Linear at 1.7 gives 1.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InSine, 0.5f, 0.29289f},
                      EaseCase{Ease::OutSine, 0.5f, 0.70711f}, EaseCase{Ease::InCirc, 0.6f, 0.2f},
                      EaseCase{Ease::OutCirc, 0.4f, 0.8f}, EaseCase{Ease::InBack, 0.5f, -0.08770f},
                      EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::InBounce, 0.5f, 0.234375f},
                      EaseCase{Ease::OutElastic, 0.1f, 1.25f}, EaseCase{Ease::Linear, 1.7f, 1.f}));

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number from Linear to InOutBounce. A curve added after InOutBounce would
    // not be covered until this bound is moved.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(Evaluate(Ease(e), 0), 0, 1e-5) << "ease " << e;
        EXPECT_NEAR(Evaluate(Ease(e), 1), 1, 1e-5) << "ease " << e;
    }
}

TEST(Tween, ValuesFollowTheEaseAtChosenTimes) {
    float lin = 0, quad = 0, back = 0;
    // The returned handles are dropped; a tween runs without anyone holding it. The setters refer
    // to locals, so all three must finish before the test ends.
    Tween::To<float>([&] { return lin; }, [&](float v) { lin = v; }, 10, 1).SetEase(Ease::Linear);
    Tween::To<float>([&] { return quad; }, [&](float v) { quad = v; }, 10, 1).SetEase(Ease::InQuad);
    Tween::To<float>([&] { return back; }, [&](float v) { back = v; }, 10, 1).SetEase(Ease::OutBack);
    Seconds(0.25);
    EXPECT_NEAR(lin, 2.5, 1e-4);
    // InQuad squares the time: 0.25 x 0.25 x 10 = 0.625, and after 0.75 s 0.5625 x 10 = 5.625.
    EXPECT_NEAR(quad, 0.625, 1e-4);
    Seconds(0.5);
    EXPECT_NEAR(lin, 7.5, 1e-4);
    EXPECT_NEAR(quad, 5.625, 1e-4);
    EXPECT_GT(back, 10); // back overshoots the end before settling
    Seconds(0.25);
    EXPECT_FLOAT_EQ(lin, 10);
    EXPECT_FLOAT_EQ(back, 10);
    // Finished tweens leave the active list by themselves.
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST(Tween, DefaultEaseIsOutQuad) {
    float v = 0;
    Tween::To<float>([&] { return v; }, [&](float x) { v = x; }, 1, 1);
    Seconds(0.5);
    // Halfway, OutQuad gives 1 - 0.5 x 0.5 = 0.75 where a linear tween would give 0.5.
    EXPECT_NEAR(v, 0.75, 1e-4);
}

TEST(Tween, ReadsItsStartValueWhenItStartsAfterItsDelay) {
    auto* t = GameObject::Create("t")->transform();
    TweenLocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(t->localPosition().x, 0); // still waiting
    t->SetLocalPosition({4, 2, 0});           // moved before the start: the tween runs from 4
    // The first 0.25 s use up the rest of the delay, the other 0.5 s are half of the tween: 4 +
    // (10 - 4) / 2 = 7. Had the start been read on creation, x would be 5.
    Seconds(0.25 + 0.5);
    EXPECT_NEAR(t->localPosition().x, 7, 1e-4);
    EXPECT_FLOAT_EQ(t->localPosition().y, 2); // an x move leaves y alone
}

TEST(Tween, RelativeEndIsAnOffsetFromTheStart) {
    auto* t = GameObject::Create("t")->transform();
    t->SetLocalPosition({1, 5, 0});
    // The target is added to the start position, so x stays at 1 and y ends at 5 + 100 = 105.
    TweenLocalMove(t, {0, 100, 0}, 0.5f).SetRelative().SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_EQ(t->localPosition(), Vec3(1, 105, 0));
}

TEST(Tween, LoopsRestartOrGoBackAndForth) {
    struct Case {
        LoopType type;
        float at125, at25;
    };
    // After 1.25 s the second loop is a quarter done: Restart is at 0.25 again, Yoyo runs back
    // from 1 and is at 0.75. After 2.5 s both are halfway through a forward third loop.
    for (Case c : {Case{LoopType::Restart, 0.25f, 0.5f}, Case{LoopType::Yoyo, 0.75f, 0.5f}}) {
        float v = 0;
        int steps = 0, done = 0;
        Tween::To<float>([&] { return v; }, [&](float x) { v = x; }, 1, 1)
            .SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++done; });
        Seconds(1.25);
        EXPECT_NEAR(v, c.at125, 1e-4);
        EXPECT_EQ(steps, 1);
        Seconds(1.25);
        EXPECT_NEAR(v, c.at25, 1e-4);
        Seconds(0.5);
        // The last loop counts as a step too, so there are three step callbacks but just one
        // completion.
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(done, 1);
        EXPECT_FLOAT_EQ(v, 1); // three loops end forwards in both kinds
        // The next pass has new locals, and the callbacks refer to those of this one, so no tween
        // may live on into it.
        Tween::KillAll();
    }
}

TEST(Tween, RotationTakesTheShortestWayOrTheWholeAngle) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    a->SetLocalRotation(170);
    TweenLocalRotate(a, -170, 1).SetEase(Ease::Linear);
    TweenLocalRotate(b, -3486, 3, RotateMode::Full).SetEase(Ease::Linear);
    Seconds(0.5);
    // From 170 to -170 the short way is 20 degrees up through 180, so the middle is 180. Turning
    // the long way would pass through 0.
    EXPECT_NEAR(a->localRotation(), 180, 1e-3);
    Seconds(1.0);
    // Full mode keeps every turn: 1.5 s of 3 s is half of -3486. The shortest way would drop the
    // whole turns.
    EXPECT_NEAR(b->localRotation(), -1743, 1e-2);
    // The difference is taken across the wrap, from 350 up to 370, which is 20. An exact half turn
    // comes out as +180.
    EXPECT_NEAR(DeltaAngle(350, 10), 20, 1e-5);
    EXPECT_NEAR(DeltaAngle(10, 190), 180, 1e-5);
}

TEST(Tween, DiesWithItsTargetWithoutCompleting) {
    auto* g = GameObject::Create("g");
    bool completed = false, killed = false;
    Tween t =
        TweenScale(g->transform(), 3, 1).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    Seconds(0.5);
    // Destroyed halfway through. The tween must not write to the transform any more; it reports
    // the kill and leaves the completion out, so code waiting for the end does not run for a dead
    // object.
    Destroy(g);
    Seconds(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
}

TEST(Tween, KillByTargetStopsOnlyThatTargetsTweens) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    TweenScale(a, 2, 1);
    TweenLocalMoveY(a, 2, 1);
    Tween other = TweenScale(b, 2, 1);
    EXPECT_TRUE(Tween::IsTweening(a));
    // Returns how many tweens it ended. No frame has run yet and completion was not asked for, so
    // the scale stays at its start value.
    EXPECT_EQ(Tween::Kill(a), 2);
    Seconds(0.5);
    EXPECT_EQ(a->localScale(), Vec3::One());
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(other.IsActive());
    // Killing with completion jumps to the end first.
    bool done = false;
    // Callbacks can still be added while a tween is running; this one is halfway through.
    other.OnComplete([&] { done = true; });
    Tween::Kill(b, true);
    EXPECT_EQ(b->localScale(), Vec3(2, 2, 2));
    EXPECT_TRUE(done);
}

TEST(Tween, UnscaledTweensRunAtTimeScaleZero) {
    float scaled = 0, real = 0;
    Tween::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1).SetEase(Ease::Linear);
    Tween::To<float>([&] { return real; }, [&](float v) { real = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Time::SetTimeScale(0);
    // Only the tween marked with SetUpdate(true) moves while game time stands still.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_NEAR(real, 0.5, 1e-4);
    Time::SetTimeScale(0.5f);
    // One real second at scale 0.5 is 0.5 s for the scaled tween. The other reaches 1.5 s in total
    // and stops at its end value of 1.
    Seconds(1);
    EXPECT_NEAR(scaled, 0.5, 1e-4);
    EXPECT_FLOAT_EQ(real, 1);
}

TEST(Tween, ASetterThatThrowsIsLoggedAndOnlyThatTweenDies) {
    kmtest::LogCapture log;
    float v = 0;
    // The setter throws the first time it is called. It is created before the good tween so that
    // the good one only advances if the error does not end the whole update.
    Tween bad = Tween::Virtual(0, 1, 1, [](float) { throw std::runtime_error("gone"); });
    Tween good = Tween::To<float>([&] { return v; }, [&](float x) { v = x; }, 1, 1);
    Seconds(0.1);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
    EXPECT_GT(v, 0);
    EXPECT_TRUE(log.Has("tween", "gone"));
}

TEST(Sequence, RunsItsItemsInTimeOrder) {
    std::vector<std::string> log;
    float a = 0, b = 0, c = 0;
    // Makes a callback that logs one name. The name is copied as a pointer, which is fine for
    // string literals, and the log is held by reference.
    auto rec = [&](const char* s) { return [&log, s] { log.push_back(s); }; };
    auto seq = Sequence::Create();
    // Timeline: a runs from 0 to 0.5 s, b joins it at 0 and ends at 0.25 s, the interval lasts
    // until 0.75 s, then come the callback and c until 1 s. The inserted callback has an absolute
    // time, 0.1 s, and does not move the others.
    seq.Append(Tween::To<float>([&] { return a; }, [&](float v) { a = v; }, 1, 0.5f)
                   .SetEase(Ease::Linear)
                   .OnComplete(rec("a done")))
        .Join(Tween::To<float>([&] { return b; }, [&](float v) { b = v; }, 2, 0.25f)
                  .SetEase(Ease::Linear)
                  .OnComplete(rec("b done")))
        .AppendInterval(0.25f)
        .AppendCallback(rec("callback"))
        .Append(Tween::To<float>([&] { return c; }, [&](float v) { c = v; }, 1, 0.25f)
                    .SetEase(Ease::Linear)
                    .OnStart(rec("c start")))
        .InsertCallback(0.1f, rec("inserted"));
    seq.OnComplete(rec("sequence done"));
    // 0.5 + 0.25 + 0.25 = 1; the joined tween runs beside the first and adds nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);

    Seconds(0.25);
    EXPECT_NEAR(a, 0.5, 1e-4);
    EXPECT_FLOAT_EQ(b, 2);
    EXPECT_FLOAT_EQ(c, 0);
    Seconds(0.5 + 1.0 / 60);
    // One frame into c: (1/60) / 0.25 = 1/15.
    EXPECT_NEAR(c, 1.0 / 15, 1e-3); // c started at 0.75
    Seconds(0.25);
    EXPECT_FLOAT_EQ(c, 1);
    // Sorted by time, not by the order of the calls: the inserted callback was added last but
    // fires first. The callback and c share 0.75 s, and there the one added first goes first.
    EXPECT_EQ(log, (std::vector<std::string>{"inserted", "b done", "a done", "callback", "c start",
                                             "sequence done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, ChainedStepsStartWhereThePreviousEnded) {
    // The padlock shake: each step turns to an absolute angle from wherever the last one stopped.
    auto* lock = GameObject::Create("lock")->transform();
    auto seq = Sequence::Create();
    seq.Append(TweenLocalRotate(lock, -10, 0.05f).SetEase(Ease::Linear));
    for (float a : {10.f, -20.f, 20.f})
        seq.Append(TweenLocalRotate(lock, a, 0.1f).SetEase(Ease::Linear));
    seq.Append(TweenLocalRotate(lock, 0, 0.05f).SetEase(Ease::Linear));
    // 0.05 + 3 x 0.1 + 0.05 = 0.4 s.
    EXPECT_NEAR(seq.Duration(), 0.4, 1e-6);
    Seconds(0.1); // 0.05 into the 0.1 s step from -10 to 10
    EXPECT_NEAR(lock->localRotation(), 0, 1e-3);
    Seconds(0.1); // 0.05 into the step from 10 to -20
    // Halfway from 10 to -20 is -5. This holds only if the step reads its start when its turn
    // comes; read while the sequence was being built, every step would start from 0.
    EXPECT_NEAR(lock->localRotation(), -5, 1e-3);
    Seconds(0.2);
    EXPECT_NEAR(lock->localRotation(), 0, 1e-4);
}

TEST(Sequence, LoopsRewindTheirChildren) {
    float v = 0;
    int callbacks = 0;
    auto seq = Sequence::Create();
    seq.Append(Tween::To<float>([&] { return v; }, [&](float x) { v = x; }, 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; });
    seq.SetLoops(2, LoopType::Restart);
    Seconds(0.25);
    const float first = v;
    Seconds(0.5);
    // 0.25 s into the second loop the value must match the first loop at that point. The child
    // ended the first loop at 1, so it has to be rewound to its first start value; reading the
    // start again would leave it at 1.
    EXPECT_NEAR(v, first, 1e-4);
    // The callback sits at the end of each loop: once at 0.5 s, and again at 1 s.
    EXPECT_EQ(callbacks, 1);
    Seconds(0.25);
    EXPECT_EQ(callbacks, 2);
    EXPECT_FLOAT_EQ(v, 1);

    // Yoyo plays the second loop backwards.
    v = 0;
    auto yo = Sequence::Create();
    yo.Append(Tween::To<float>([&] { return v; }, [&](float x) { v = x; }, 1, 0.5f).SetEase(Ease::Linear));
    yo.SetLoops(2, LoopType::Yoyo);
    Seconds(0.75);
    // The second loop runs from 1 back to 0, and 0.25 s of its 0.5 s leaves 0.5. It ends at the
    // start value, not at the tween's target.
    EXPECT_NEAR(v, 0.5, 1e-4);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(v, 0);
}

TEST(Sequence, RefusesATweenThatAlreadyRuns) {
    kmtest::LogCapture log;
    float v = 0;
    Tween t = Tween::To<float>([&] { return v; }, [&](float x) { v = x; }, 1, 1);
    Seconds(0.1);
    auto seq = Sequence::Create();
    // The tween has already run for 0.1 s. The sequence logs the refusal and stays empty, with
    // duration 0, and the tween carries on by itself.
    seq.Append(t);
    EXPECT_TRUE(log.Has("tween", "fresh tween"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0);
    EXPECT_TRUE(t.IsActive());
}

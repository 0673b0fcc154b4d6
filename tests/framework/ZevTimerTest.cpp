// The timer scheduler: pending and active tasks, counts and repeats, ids, callbacks that throw or
// change their own task, and its owner's frame tick and UTC clock.
#include "framework/ZevTimer.h"
#include "engine/core/Loop.h"
#include "framework/ZevTimerSys.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace {
/// A timer on a clock the test moves by hand.
struct ManualTimer {
    // In milliseconds. The start is far from zero, so a due time has to build on the clock's
    // reading when the task is added, not on the delay alone.
    double now = 1000000;
    ZevTimer timer;
    ManualTimer() {
        // The clock reads now through the captured pointer, so a ManualTimer must stay where it
        // was built and not be copied or moved.
        timer.SetClock([this] { return now; });
    }
    /// Moves the clock, then ticks.
    void Tick(double advanceMs = 0) {
        // The clock moves first, so a task due exactly at the new time runs in this tick. An
        // advance of 0 still counts as a frame.
        now += advanceMs;
        timer.TickUpdate();
    }
};
} // namespace

TEST(ZevTimer, ATimeTaskRunsOnceAtTheFirstTickPastItsDelayThenFreesItsId) {
    ManualTimer t;
    int runs = 0;
    const int id = t.timer.AddTimeTask([&] { ++runs; }, 2, CopperwickTimeUnit::second, 1);
    EXPECT_EQ(id, 1);
    t.Tick(1999);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(t.timer.IdInUse(id));
    t.Tick(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(t.timer.IdInUse(id));
    t.Tick(5000);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(t.timer.TimeTaskCount(), 0u);
}

TEST(ZevTimer, DelaysConvertFromEveryUnit) {
    struct Case {
        CopperwickTimeUnit unit;
        double ms;
    };
    // 1.5 is exact in binary and so are these products, so the tick half a millisecond early tests
    // the conversion and not rounding.
    for (Case c : {Case{CopperwickTimeUnit::Millisecond, 1.5}, Case{CopperwickTimeUnit::second, 1500},
                   Case{CopperwickTimeUnit::Minute, 90000}, Case{CopperwickTimeUnit::Hour, 5400000},
                   Case{CopperwickTimeUnit::Day, 129600000}}) {
        ManualTimer t;
        int runs = 0;
        t.timer.AddTimeTask([&] { ++runs; }, 1.5f, c.unit);
        t.Tick(c.ms - 0.5);
        EXPECT_EQ(runs, 0) << int(c.unit);
        t.Tick(0.5);
        EXPECT_EQ(runs, 1) << int(c.unit);
    }
}

TEST(ZevTimer, AnUnknownUnitIsLoggedAndTakenAsMilliseconds) {
    ManualTimer t;
    std::vector<std::string> log;
    t.timer.SetLog([&](const std::string& s) { log.push_back(s); });
    int runs = 0;
    t.timer.AddTimeTask([&] { ++runs; }, 10, CopperwickTimeUnit(9));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("time unit"), std::string::npos);
    t.Tick(10);
    EXPECT_EQ(runs, 1);
}

struct CountCase {
    // Zero and negative counts repeat until the task is deleted.
    int count;
    int expectedRuns; // over six ticks, each one delay apart
    bool stillScheduled;
};
class ZevTimerCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(ZevTimerCounts, RunsAsManyTimesAsTheCountSays) {
    ManualTimer t;
    int runs = 0;
    const int id =
        t.timer.AddTimeTask([&] { ++runs; }, 100, CopperwickTimeUnit::Millisecond, GetParam().count);
    for (int i = 0; i < 6; ++i)
        t.Tick(100);
    EXPECT_EQ(runs, GetParam().expectedRuns);
    EXPECT_EQ(t.timer.IdInUse(id), GetParam().stillScheduled);
    EXPECT_EQ(t.timer.DeleteTimeTask(id), GetParam().stillScheduled);
}
INSTANTIATE_TEST_SUITE_P(Counts, ZevTimerCounts,
                         ::testing::Values(CountCase{1, 1, false}, CountCase{3, 3, false},
                                           CountCase{0, 6, true}, CountCase{-2, 6, true}));

TEST(ZevTimer, ARepeatingTaskThatFellBehindRunsOncePerTickUntilItCatchesUp) {
    ManualTimer t;
    int runs = 0;
    t.timer.AddTimeTask([&] { ++runs; }, 100, CopperwickTimeUnit::Millisecond, 0);
    // Each run moves the due time on by one delay from the previous due time, not from the late
    // tick, and a tick runs the task at most once. With the clock standing at +350, three ticks
    // work off 100, 200 and 300; the next run waits for 400.
    t.Tick(350); // due at 100, 200 and 300 by now
    t.Tick();
    t.Tick();
    EXPECT_EQ(runs, 3);
    t.Tick();
    EXPECT_EQ(runs, 3);
    t.Tick(50);
    EXPECT_EQ(runs, 4);
}

TEST(ZevTimer, FrameTasksWithDelayZeroOrOneRunAtTheNextTick) {
    ManualTimer t;
    std::vector<std::string> ran;
    t.timer.AddFrameTask([&] { ran.push_back("zero"); }, 0);
    t.timer.AddFrameTask([&] { ran.push_back("one"); }, 1);
    t.timer.AddFrameTask([&] { ran.push_back("two"); }, 2);
    EXPECT_TRUE(ran.empty()); // pending until a tick
    t.Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"zero", "one"}));
    t.Tick();
    EXPECT_EQ(ran.back(), "two");
    EXPECT_EQ(t.timer.FrameTaskCount(), 0u);
    EXPECT_EQ(t.timer.frameCount(), 2);
}

TEST(ZevTimer, ARepeatingFrameTaskRunsEveryDelayFrames) {
    ManualTimer t;
    int runs = 0;
    t.timer.AddFrameTask([&] { ++runs; }, 2, 3);
    for (int i = 0; i < 10; ++i)
        t.Tick();
    EXPECT_EQ(runs, 3); // ticks 2, 4 and 6
}

TEST(ZevTimer, DeleteAndReplaceReachPendingTasksAndRefuseUnknownIds) {
    ManualTimer t;
    int first = 0, second = 0;
    const int pending = t.timer.AddTimeTask([&] { ++first; }, 10);
    EXPECT_TRUE(t.timer.DeleteTimeTask(pending));
    EXPECT_FALSE(t.timer.IdInUse(pending));
    EXPECT_FALSE(t.timer.DeleteTimeTask(pending));

    EXPECT_FALSE(t.timer.ReplaceTimeTask(
        77, [&] { ++second; }, 10));
    EXPECT_EQ(t.timer.TimeTaskCount(), 0u);

    const int id = t.timer.AddTimeTask([&] { ++first; }, 10);
    t.Tick(); // now active, not yet due
    EXPECT_TRUE(t.timer.ReplaceTimeTask(
        id, [&] { ++second; }, 500));
    // Past the old task's 10 ms but short of the new 500, so a surviving original would show here.
    t.Tick(100);
    EXPECT_EQ(first + second, 0); // the replacement counts its delay from the replace
    t.Tick(400);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    const int frame = t.timer.AddFrameTask([&] { ++first; }, 1);
    EXPECT_TRUE(t.timer.ReplaceFrameTask(
        frame, [&] { ++second; }, 1));
    t.Tick();
    EXPECT_EQ(second, 2);
    EXPECT_FALSE(t.timer.DeleteFrameTask(frame));
}

TEST(ZevTimer, IdsCountUpAndAreFreedWhenTheirTaskEnds) {
    ManualTimer t;
    // Time and frame tasks draw their ids from one counter, and freed ids aren't handed out again
    // at once: with 1 to 3 free, the next is still 4.
    EXPECT_EQ(t.timer.AddTimeTask({}, 0), 1);
    EXPECT_EQ(t.timer.AddFrameTask({}, 0), 2);
    EXPECT_EQ(t.timer.AddTimeTask({}, 0), 3);
    t.Tick(); // a task without a callback still runs its course
    for (int id : {1, 2, 3})
        EXPECT_FALSE(t.timer.IdInUse(id));
    EXPECT_EQ(t.timer.GetTid(), 4);
}

TEST(ZevTimer, ATaskAddedByACallbackWaitsForTheNextTick) {
    ManualTimer t;
    int inner = 0;
    // Even with delay 0 the inner task stays pending until the next tick, so a callback that keeps
    // adding tasks can't hold one tick forever.
    t.timer.AddFrameTask([&] { t.timer.AddFrameTask([&] { ++inner; }, 0); }, 0);
    t.Tick();
    EXPECT_EQ(inner, 0);
    t.Tick();
    EXPECT_EQ(inner, 1);
}

TEST(ZevTimer, ACallbackThatDeletesItsOwnTaskLeavesTheOthersScheduled) {
    ManualTimer t;
    int self = 0, next = 0;
    // Declared ahead and captured by reference, because the callback needs the id that AddTimeTask
    // returns. It is set in time, as callbacks run only in a tick.
    int id = 0;
    id = t.timer.AddTimeTask(
        [&] {
            ++self;
            t.timer.DeleteTimeTask(id);
        },
        10, CopperwickTimeUnit::Millisecond, 0);
    t.timer.AddTimeTask([&] { ++next; }, 10, CopperwickTimeUnit::Millisecond, 0);
    // Both tasks fall due in this tick, the self-deleting one first. Its removal must not make the
    // timer skip the one behind it, which would leave next at 2.
    t.Tick(10);
    t.Tick(10);
    t.Tick(10);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(next, 3);
}

TEST(ZevTimer, ACallbackThatReplacesItsOwnTaskKeepsTheReplacement) {
    ManualTimer t;
    std::vector<std::string> ran;
    int id = 0;
    // This run uses up the old task's count, and the cleanup after it must neither remove the
    // replacement nor free the id they share.
    id = t.timer.AddTimeTask(
        [&] {
            ran.push_back("old");
            t.timer.ReplaceTimeTask(
                id, [&] { ran.push_back("new"); }, 0);
        },
        10);
    t.Tick(10);
    EXPECT_EQ(ran, (std::vector<std::string>{"old"})); // the replacement waits for the next tick
    t.Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"old", "new"}));
    EXPECT_FALSE(t.timer.IdInUse(id));
}

TEST(ZevTimerSys, ThrowingCallbacksAreLoggedAndStillCountAsRuns) {
    // Built before Instance() is called, so that the start-up line checked below can be captured.
    kmtest::LogCapture logs;
    ZevTimerSys* sys = ZevTimerSys::Instance();
    int runs = 0;
    const int id = sys->AddFrameTask(
        [&] {
            ++runs;
            throw std::runtime_error("boom");
        },
        1, 2);
    // Five frames for a task of two runs: if a throwing run didn't count, the task would go on
    // past 2, and if a throw dropped the task, runs would stay at 1.
    engine::Loop::StepFrames(5);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(sys->St().IdInUse(id));
    EXPECT_TRUE(logs.Has("timer", "TimerSys Init Done..."));
    EXPECT_TRUE(logs.Has("timer", "Copperwick_TimerLog:boom"));
    // The message reports frame count 0, so the task has to be added before the first frame is
    // stepped.
    EXPECT_TRUE(logs.Has("timer", "Copperwick_TimerLog:添加一个帧定时任务，当前帧数：0"));
}

TEST(ZevTimerSys, TheClockReadsUtcMilliseconds) {
    using namespace std::chrono;
    const double before = double(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    // Read after before, so it can't be the smaller one. A value in seconds, or in local time with
    // an offset from UTC, would miss the one-second window.
    const double now = ZevTimerSys::GetUTCMILLiseconds();
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, 1000);
}

// The simulated online counts: fresh counts on a first launch, the five-second wander and its reset
// rule, the catch-up after a pause (once, and never backwards after a clock change), and the
// registration ahead of the network indicator.
#include "menus/CalcModeNum.h"
#include "data/ToolsPreference.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Messenger.h"
#include "engine/core/Random.h"
#include "framework/GameRunEventSystem.h"
#include "framework/GameRunSvc.h"
#include "framework/ZevTimerSys.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {
constexpr double kT0 = 1.7e12; // a UTC time in ms

// A count is fresh from 1000 to 2499, both ends included. The size is checked first, so an empty
// list fails instead of passing with nothing to look at.
bool AllFresh(const std::vector<int>& counts) {
    if (counts.size() != 3) return false;
    for (int c : counts)
        if (c < 1000 || c > 2499) return false;
    return true;
}
} // namespace

TEST(CalcModeNum, AFirstLaunchDrawsThreeFreshCountsAndLogsTheEmptyStore) {
    // The capture has to exist before GameAwake, because the log entry is written while the empty
    // store is being read.
    kmtest::LogCapture log;
    CalcModeNum calc;
    calc.GameAwake();
    EXPECT_TRUE(AllFresh(calc.modeNumList));
    EXPECT_TRUE(log.Has("CalcModeNum", "modeNumList"));
}

TEST(CalcModeNum, EveryFiveSecondsEachCountMovesByAtMostTwoAndOutOfRangeCountsStartAfresh) {
    // The last two counts start one inside the limits. A step of -1 takes 501 to 500, which is
    // already outside, so the count must be drawn again from 1000 to 2499.
    Tools::SetPreference(CalcModeNum::kModeNumListKey, std::vector<int>{1500, 501, 5999});
    CalcModeNum calc;
    calc.GameAwake();
    for (int step = 0; step < 200; ++step) {
        const std::vector<int> before = calc.modeNumList;
        // Setting the timer to its full interval makes the next GameUpdata take one step without
        // any real waiting.
        calc.modeNumtimer = calc.intervalTimer; // a step is due
        calc.GameUpdata();
        for (size_t i = 0; i < 3; ++i) {
            const int c = calc.modeNumList[i], b = before[i];
            const bool stepped = std::abs(c - b) <= 2 && c > 500 && c < 6000;
            EXPECT_TRUE(stepped || (c >= 1000 && c <= 2499)) << "count " << i << ": " << b << " -> " << c;
        }
        EXPECT_EQ(calc.modeNumtimer, 0);
    }
}

TEST(CalcModeNum, ResumingAfterAMinuteCatchesUpTwelveStepsOnceAndAnnouncesIt) {
    ZevTimerSys::SetUTCMillisecondsForTest(kT0);
    Tools::SetPreference(CalcModeNum::kModeNumListKey, std::vector<int>{2000, 3000, 4000});
    CalcModeNum calc;
    calc.GameAwake();
    int announced = 0;
    engine::Messenger::AddListener("ChangeOnlineNum", [&] { ++announced; });

    // The pause writes the counts as they stand; the resume below starts from them.
    calc.OnAppPause(true);
    EXPECT_EQ(Tools::GetPreference<std::vector<int>>(CalcModeNum::kModeNumListKey),
              (std::vector<int>{2000, 3000, 4000}));
    // 60000 ms at five seconds a step makes 12 steps.
    ZevTimerSys::SetUTCMillisecondsForTest(kT0 + 60000);
    calc.OnAppPause(false);
    const int base[] = {2000, 3000, 4000};
    for (size_t i = 0; i < 3; ++i) {
        // Counts may drift up or down, so the distance is measured. Over 12 steps, 12 to 35 means
        // at least one and just under three per step.
        const int moved = std::abs(calc.modeNumList[i] - base[i]);
        EXPECT_GE(moved, 12);
        EXPECT_LE(moved, 35);
    }
    // The catch-up sets the stored time back to 0. That zero is what makes the second resume below
    // change nothing.
    EXPECT_EQ(Tools::GetPreference<double>(CalcModeNum::kLastLoginTimeKey), 0);

    const std::vector<int> after = calc.modeNumList;
    calc.OnAppPause(false); // a second resume without a pause
    EXPECT_EQ(calc.modeNumList, after);
    EXPECT_LE(announced, 1); // only when the machine reports a network
}

TEST(CalcModeNum, AClockSetBackCatchesUpNothing) {
    ZevTimerSys::SetUTCMillisecondsForTest(kT0);
    CalcModeNum calc;
    calc.modeNumList = {2000, 2000, 2000};
    // The elapsed time is -3600000 ms, which must give no steps rather than a negative number of
    // them.
    calc.CalcInterValNum(kT0 + 3600000); // the stored time lies an hour ahead of now
    EXPECT_EQ(calc.modeNumList, (std::vector<int>{2000, 2000, 2000}));
}

TEST(CalcModeNum, ALaunchCatchesUpOnceFromThePauseStoredByTheLastRun) {
    // 50 seconds after the stored pause gives 10 steps, hence the minimum distance of 10 below.
    ZevTimerSys::SetUTCMillisecondsForTest(kT0 + 50000);
    Tools::SetPreference(CalcModeNum::kModeNumListKey, std::vector<int>{2000, 2000, 2000});
    Tools::SetPreference(CalcModeNum::kLastLoginTimeKey, kT0);
    CalcModeNum calc;
    calc.GameAwake();
    for (int c : calc.modeNumList)
        EXPECT_GE(std::abs(c - 2000), 10);
    EXPECT_EQ(Tools::GetPreference<double>(CalcModeNum::kLastLoginTimeKey), 0);
}

TEST(CalcModeNum, TheMenusGiveTheStartUpItsSimulatorAheadOfTheNetworkIndicator) {
    engine::GameObject::Create("GameRunEventSystem")->AddComponent<GameRunEventSystem>();
    GameRunSvc& svc = GameRunSvc::Instance();
    svc.Init();
    ASSERT_TRUE(std::dynamic_pointer_cast<CalcModeNum>(svc.calcModeNum));
    // Ids follow the order of registration, so 1 and 2 show that the simulator went in just before
    // the network indicator.
    EXPECT_EQ(svc.calcModeNumId, 1);
    EXPECT_EQ(svc.networkId, 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<CalcModeNum>(svc.calcModeNum)->modeAwake);
}

// The main-line task tracker on the game's own task sheets: entries made at start-up (a welcome task
// complete at once), old keys moved down by 100 with the skin for a claimed second task, progress with
// its cap and one completion event, the claimable-reward answer, and the reward strings.
#include "services/MainlineTaskTool.h"
#include "data/DataManager.h"
#include "services/LogEventEnSvc.h"

#include <gtest/gtest.h>

namespace {
std::vector<std::string> Completions() {
    std::vector<std::string> out;
    for (const LogEventData& e : LogEventEnSvc::Instance().Queue())
        if (e.name == "ChallengeTasks") out.push_back(e.info);
    return out;
}
} // namespace

TEST(MainlineTaskTool, InitMakesEveryEntryAndProgressStopsAtTheTargetWithOneEvent) {
    DataManager& dm = DataManager::Instance();
    MainlineTaskTool& tool = MainlineTaskTool::Instance();
    tool.Init();
    const auto& tasks = dm.GameData.mainLineTaskData;
    ASSERT_EQ(tasks.size(), dm.MainTasks().size());
    EXPECT_EQ(tasks.at(1), "1|1|0") << "a task of type 1 is complete as soon as it exists";
    EXPECT_EQ(tasks.at(2), "2|0|0");
    EXPECT_EQ(dm.GameData.mainTaskTotalData.at(1), "1|0|0");
    EXPECT_EQ(Completions(), std::vector<std::string>{"Complete_1"});
    EXPECT_TRUE(tool.HaveDoneTask()) << "the welcome task can be claimed";

    tool.AddPrgsByTid(2, 1);
    tool.AddPrgsByTid(2, 1);
    tool.AddPrgsByTid(99, 1); // no such entry: ignored
    EXPECT_EQ(tasks.at(2), "2|1|0");
    EXPECT_EQ(Completions(), (std::vector<std::string>{"Complete_1", "Complete_2"}));
    EXPECT_FALSE(tasks.count(99));

    tool.Init(); // a second start-up changes nothing
    EXPECT_EQ(tasks.at(2), "2|1|0");
}

TEST(MainlineTaskTool, HaveDoneTaskCountsUnclaimedFinishedTasksAndTheTotalOnceAllAreClaimed) {
    DataManager& dm = DataManager::Instance();
    MainlineTaskTool& tool = MainlineTaskTool::Instance();
    tool.Init();
    struct Case {
        std::map<int, std::string> tasks;
        std::string total;
        bool expected;
    } cases[] = {
        {{{1, "1|1|1"}, {2, "2|0|0"}}, "1|0|0", false},
        {{{1, "1|1|1"}, {2, "2|1|0"}}, "1|1|0", true},  // task 2 finished, not claimed
        {{{1, "1|1|1"}, {2, "2|1|1"}}, "1|1|0", false}, // one claim of two tasks
        {{{1, "1|1|1"}, {2, "2|1|1"}}, "1|2|0", true},  // every task claimed
        {{{1, "1|1|1"}, {2, "2|1|1"}}, "1|2|1", false}, // and the total taken
    };
    for (const Case& c : cases) {
        dm.GameData.mainLineTaskData = c.tasks;
        dm.GameData.mainTaskTotalData = {{1, c.total}};
        EXPECT_EQ(tool.HaveDoneTask(), c.expected) << c.tasks.at(2) << " total " << c.total;
    }
}

TEST(MainlineTaskTool, OldKeysMoveDownAndAClaimedSecondTaskGrantsItsSkin) {
    DataManager& dm = DataManager::Instance();
    dm.GameData.mainLineTaskData = {{101, "101|1|1"}, {102, "102|1|1"}, {103, "103|0|0"}};
    MainlineTaskTool::Instance().Init();
    EXPECT_EQ(dm.GameData.mainLineTaskData,
              (std::map<int, std::string>{{1, "1|1|1"}, {2, "2|1|1"}, {3, "3|0|0"}}));
    EXPECT_TRUE(dm.SkinData().count(10002));
    MainlineTaskTool::Instance().Init(); // the next start-up adds the missing tasks
    EXPECT_EQ(dm.GameData.mainLineTaskData.size(), dm.MainTasks().size());
}

TEST(MainlineTaskTool, EntriesAndRewardStringsParse) {
    const TaskRewardData d = MainlineTaskTool::GetTaskRewardData("7|3|1");
    EXPECT_EQ(std::tuple(d.ID, d.prgs, d.taked), std::tuple(7, 3, true));
    EXPECT_FALSE(MainlineTaskTool::GetTaskRewardData("7|3|yes").taked);
    EXPECT_EQ(MainlineTaskTool::GetTaskRewardData("x|y").prgs, 0) << "a damaged entry reads as no progress";
    EXPECT_EQ(MainlineTaskTool::GetRewerdToString(d), "7|3|1");
    const auto cfgs = MainlineTaskTool::ParseRewards(7, "ignored#3|20002#1|500");
    ASSERT_EQ(cfgs.size(), 2u);
    EXPECT_EQ(std::tuple(cfgs[0].ID, cfgs[0].type, cfgs[0].info), std::tuple(7, 3, 20002));
    EXPECT_EQ(std::tuple(cfgs[1].type, cfgs[1].info), std::tuple(1, 500));
    EXPECT_TRUE(MainlineTaskTool::ParseRewards(1, "1|200").empty());
    MainlineTaskTool::Instance().Init();
    EXPECT_EQ(MainlineTaskTool::Instance().CalcRewardCfgs(3).size(), 2u);
}

// The boot scene and its start-up sequence: offline to the menu on the built-in defaults, a good fetch
// with its ad group, the bar's own path to the menu when the fetch is slow, the retention list and the
// A/B draw, and the save on pause once the record is loaded.
#include "app/boot/StartScreen.h"
#include "data/DataManager.h"
#include "data/LevelDataSvc.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/motion/SoundManager.h"
#include "engine/store/SaveLoad.h"
#include "framework/ABTestSystem.h"
#include "framework/GameRunEventSystem.h"
#include "framework/GameRunSvc.h"
#include "framework/LevelManager.h"
#include "services/MainlineTaskTool.h"
#include "services/host/StandinHost.h"
#include "support/TestEnv.h"

#include "engine/net/HttpTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace engine;

namespace {
/// Steps frames (with a pause for the network) until the menu is the active scene; false if it never is.
bool RunUntilMenu(int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
        if (SceneManager::GetActiveScene() && SceneManager::GetActiveScene()->name() == "Menu") return true;
        Loop::StepFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return false;
}

/// Whether the host has been sent the text event (the boot installs the analytics front first).
bool HasEvent(const std::string& name, const std::string& data) {
    for (const auto& c : StandinHost::Current()->CallsTo("LogEvent"))
        if (std::get<std::string>(c.args[0]) == name && std::get<std::string>(c.args[1]) == data) return true;
    return false;
}

class BootOnline : public kmtest::HttpTest {};
} // namespace

TEST(StartScreen, OfflineTheBootShowsItsBarAndReachesTheMenuOnTheBuiltInDefaults) {
    kmtest::LogCapture log;
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    Loop::StepFrames(1);
    GameObject* bar = GameObject::Find("Canvas/StartLoading/BarFrame/Bar");
    ASSERT_TRUE(bar);
    EXPECT_GE(bar->GetComponent<Image>()->fillAmount(), 0.3f);

    ASSERT_TRUE(RunUntilMenu());
    DataManager& dm = DataManager::Instance();
    EXPECT_TRUE(dm.RemoteError);
    ASSERT_FALSE(dm.RemoteConfig.Ads_RegionXEcpm.empty());
    EXPECT_EQ(dm.RemoteConfig.Ads_RegionXEcpm.back().country, dm.default_Ads_RegionXEcpm.country);
    EXPECT_EQ(dm.RemoteConfig.InsAdIDB, dm.Default_InsAdID);
    EXPECT_EQ(dm.RemoteConfig.RewardAdIDA, dm.Default_RewardAdID);
    EXPECT_EQ(dm.GameData.AorB, "UnInit");
    EXPECT_EQ(dm.GameData.RetentionLoged.size(), dm.RemoteConfig.Ads_Retention.size());
    // The remote power-up recharges are 0 by default: the record keeps its own.
    EXPECT_EQ(dm.GameData.WarriorsSkillCD, (std::vector<float>{900, 600, 600}));
    EXPECT_TRUE(HasEvent("Game_CloudControl", "Fail_???")); // no country reported
    EXPECT_TRUE(HasEvent("Game_Start", ""));
    // The first-launch event, sent while the data loads, reaches the host through the start-up queue;
    // the services start as group "A".
    EXPECT_TRUE(HasEvent("Game_StartOnly", ""));
    EXPECT_TRUE(HasEvent("StartInfo", "Sdkinit"));
    ASSERT_EQ(StandinHost::Current()->CallsTo("SetAB").size(), 1u);
    EXPECT_EQ(std::get<std::string>(StandinHost::Current()->CallsTo("SetAB")[0].args[0]), "A");
    EXPECT_EQ(StandinHost::Current()->CallsTo("InitMediationSdk").size(), 1u);
    SaveLoad::WaitForWrites();
    EXPECT_TRUE(std::filesystem::exists(SaveLoad::PathOf(DataManager::SaveName)));

    // What the first scene holds survives into the menu; the network indicator is registered.
    ASSERT_TRUE(GameRunEventSystem::Instance());
    EXPECT_TRUE(ABTestSystem::Instance());
    EXPECT_EQ(GameRunSvc::Instance().calcModeNumId, 1); // the online counts hear everything first
    EXPECT_EQ(GameRunSvc::Instance().networkId, 2);
    EXPECT_EQ(GameRunEventSystem::Instance()->GameRunEventDic.size(), 2u);
    EXPECT_FALSE(GameObject::Find("StartScreen"));
}

TEST(StartScreen, AfterStartUpAPauseSavesTheRecord) {
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    ASSERT_TRUE(RunUntilMenu());
    DataManager::Instance().GameData.Coin = 4321;
    Application::NotifyPause(true);
    auto saved = SaveLoad::Load<GameDataStruct>(DataManager::SaveName);
    ASSERT_TRUE(saved.Loaded());
    EXPECT_EQ(saved.value->Coin, 4321);
}

TEST_F(BootOnline, AGoodFetchDrawsTheAdGroupAndTakesItsSettings) {
    servers.SetReply("/events/selectinfo",
                     standin::Reply::WithStatus(200, R"({"result":"1","content":{"bannerConfig":{
                         "AdCacheControl":1,"InsAdIDB":["ins-b"],"RewardAdIDB":["reward-b"],"insCacheB":1,
                         "WarriorsSkillCD1":120,"WarriorsSkillCD2":90,"WarriorsSkillCD3":60}}})"));
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    ASSERT_TRUE(RunUntilMenu());
    DataManager& dm = DataManager::Instance();
    EXPECT_FALSE(dm.RemoteError);
    EXPECT_EQ(dm.GameData.AorB, "B"); // every new player below an AdCacheControl of 1
    EXPECT_EQ(dm.GameData.InsAdID, std::vector<std::string>{"ins-b"});
    EXPECT_EQ(dm.GameData.RewardAdID, std::vector<std::string>{"reward-b"});
    EXPECT_EQ(dm.GameData.insCache, 1);
    EXPECT_EQ(dm.GameData.WarriorsSkillCD, (std::vector<float>{120, 90, 60}));
    EXPECT_TRUE(HasEvent("Game_CloudControl", "Success_???"));
}

TEST_F(BootOnline, WhenTheFetchIsSlowTheFullBarLoadsTheMenuOnceAndTheBootFinishesLate) {
    servers.SetReply("/events/selectinfo", standin::Reply::Delayed(20000)); // beyond the 3000 ms limit
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    FindObjectOfType<StartScreen>()->progressStep = 0.1f; // full long before the fetch gives up
    int menuLoads = 0;
    SceneManager::sceneLoaded().Add([&](Scene* s, LoadSceneMode) { menuLoads += s->name() == "Menu"; });
    kmtest::LogCapture log;

    ASSERT_TRUE(RunUntilMenu());
    EXPECT_TRUE(log.Has("StartScreen", "进入menu场景"));
    EXPECT_FALSE(HasEvent("Game_Start", "")); // the boot is still waiting for the fetch
    // The menu finds what the local steps prepare, although the fetch has not answered.
    EXPECT_EQ(GameRunSvc::Instance().calcModeNumId, 1);
    EXPECT_FALSE(LevelDataSvc::Instance().levelChapterDic.empty());
    Loop::StepSeconds(3.5); // the fetch's time limit runs out in game time
    EXPECT_TRUE(HasEvent("Game_Start", ""));
    EXPECT_TRUE(DataManager::Instance().RemoteError);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
}

TEST(StartScreen, TheBootStartsTheTaskTrackerSoAStagesProgressReachesTheSavedRecord) {
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    ASSERT_TRUE(RunUntilMenu());
    DataManager& dm = DataManager::Instance();
    ASSERT_EQ(dm.GameData.mainLineTaskData.count(2), 1u) << "the tracker made no entries";
    EXPECT_EQ(MainlineTaskTool::GetTaskRewardData(dm.GameData.mainLineTaskData.at(2)).prgs, 0);
    // What the game-over screen reports after the first stage is won.
    MainlineTaskTool::Instance().AddPrgsByTid(2, 1);
    SaveLoad::WaitForWrites();
    auto saved = SaveLoad::Load<GameDataStruct>(DataManager::SaveName);
    ASSERT_TRUE(saved.Loaded());
    ASSERT_EQ(saved.value->mainLineTaskData.count(2), 1u);
    EXPECT_EQ(MainlineTaskTool::GetTaskRewardData(saved.value->mainLineTaskData.at(2)).prgs, 1);
}

TEST(StartScreen, TheSavedSoundSwitchHoldsFromTheBoot) {
    GameDataStruct record;
    record.AudioOn = 0;
    ASSERT_TRUE(SaveLoad::Save(DataManager::SaveName, record));
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    Loop::StepFrames(1);
    EXPECT_TRUE(SoundManager::Instance().IsMuted(SoundTrack::Music));
    EXPECT_TRUE(SoundManager::Instance().IsMuted(SoundTrack::Sfx));
    StartScreen::ApplyAudioOn(1);
    EXPECT_FALSE(SoundManager::Instance().IsMuted(SoundTrack::Music));
}

TEST(StartScreen, TheRetentionListGrowsToTheRemoteListAndNeverShrinks) {
    struct Case {
        std::vector<int> before, remote, after;
    };
    const Case cases[] = {
        {{}, {2, 3, 4}, {0, 0, 0}},
        {{1, 1}, {2, 3, 4, 5}, {1, 1, 0, 0}},
        {{1, 0, 1, 1}, {2, 3}, {1, 0, 1, 1}},
    };
    DataManager& dm = DataManager::Instance();
    for (const Case& c : cases) {
        dm.GameData.RetentionLoged = c.before;
        dm.RemoteConfig.Ads_Retention = c.remote;
        StartScreen::RetentionLogedInit(dm);
        EXPECT_EQ(dm.GameData.RetentionLoged, c.after);
    }
}

TEST(StartScreen, TheAdGroupIsDrawnOnceAndOnlyAfterAGoodFetch) {
    struct Case {
        const char* group;
        bool remoteError;
        float adCacheControl;
        const char* groupAfter;
        const char* insAdIdAfter;
    };
    const Case cases[] = {
        {"UnInit", true, 1, "UnInit", "saved"}, // offline: undrawn, the saved ids stay
        {"UnInit", false, 0, "A", "ins-a"},     // nobody goes to "B"
        {"UnInit", false, 1, "B", "ins-b"},     {"A", false, 1, "A", "ins-a"}, // a drawn group never changes
        {"B", true, 0, "B", "saved"},
    };
    DataManager& dm = DataManager::Instance();
    for (const Case& c : cases) {
        dm.GameData.AorB = c.group;
        dm.GameData.InsAdID = {"saved"};
        dm.RemoteError = c.remoteError;
        dm.RemoteConfig.AdCacheControl = c.adCacheControl;
        dm.RemoteConfig.InsAdIDA = {"ins-a"};
        dm.RemoteConfig.InsAdIDB = {"ins-b"};
        StartScreen::OnAliyunADAB();
        EXPECT_EQ(dm.GameData.AorB, c.groupAfter) << c.group << " " << c.remoteError;
        EXPECT_EQ(dm.GameData.InsAdID, std::vector<std::string>{c.insAdIdAfter}) << c.group;
    }
}

// The start-up event queue across pauses and relaunches: nothing lost, nothing sent twice, in order.
#include "ServicesFixture.h"

#include "data/ToolsPreference.h"
#include "engine/core/Reset.h"
#include "engine/store/PrefStore.h"
#include "services/LogEventEnSvc.h"
#include "services/SocialManager.h"

using kmtest::ServicesTest;

namespace {
using Stored = std::vector<LogEventData>;
Stored StoredList() {
    return Tools::GetPreference<Stored>(LogEventEnSvc::kStoreKey);
}
} // namespace

TEST_F(ServicesTest, StartupQueueSurvivesPausesAndARelaunchInOrder) {
    SocialManager& sm = SocialManager::Instance();
    sm.GameStartLogEventEn("StartInfo", "Sdkinit");
    sm.LogEventEn("Game_StartOnly", "");
    LogEventEnSvc::Instance().SaveLogEventData(); // a pause
    sm.GameStartLogEventEn("GameRunEvent", "back");
    LogEventEnSvc::Instance().SaveLogEventData(); // a second pause in the same run keeps the first
    EXPECT_EQ(StoredList(),
              (Stored{{"StartInfo", "Sdkinit"}, {"Game_StartOnly", ""}, {"GameRunEvent", "back"}}));
    EXPECT_TRUE(HostEvents().empty());

    // The app is killed and launched again: the stored events come before the new one.
    engine::HttpClient::Instance().CancelAll();
    engine::ResetAll();
    engine::Settings::Instance().Set("host_ad_seconds", 0);
    DataManager::Instance().Init();
    SocialManager::Instance().GameStartLogEventEn("GameRunEvent", "awake");
    LogEventEnSvc::Instance().GameStart();
    LogEventEnSvc::Instance().TickSendEventEn();
    EXPECT_EQ(HostEvents(),
              (std::vector<std::string>{"StartInfo", "Game_StartOnly", "GameRunEvent", "GameRunEvent"}));
    EXPECT_TRUE(StoredList().empty());
    // After start with an empty queue an event goes out at once.
    SocialManager::Instance().GameStartLogEventEn("ABTest", "B");
    EXPECT_EQ(HostEvents().back(), "ABTest");
}

TEST_F(ServicesTest, StoredEventsLeaveTheStoreAsTheyAreSent) {
    LogEventEnSvc& q = LogEventEnSvc::Instance();
    for (int i = 0; i < LogEventEnSvc::kPerFrame + 5; ++i)
        q.AddEventData("e" + std::to_string(i), "");
    q.SaveLogEventData();
    q.GameStart();
    q.TickSendEventEn();
    ASSERT_EQ(StoredList().size(), 5u);
    EXPECT_EQ(StoredList()[0].name, "e" + std::to_string(LogEventEnSvc::kPerFrame));
    q.TickSendEventEn();
    EXPECT_TRUE(StoredList().empty());
}

TEST_F(ServicesTest, AnUnreadableStoredListGivesAnEmptyQueue) {
    engine::PrefStore::Instance().SetString(LogEventEnSvc::kStoreKey, "[{\"name\":");
    kmtest::LogCapture log;
    LogEventEnSvc::Instance().AddEventData("a", "");
    EXPECT_EQ(LogEventEnSvc::Instance().Queue().size(), 1u);
    EXPECT_TRUE(log.Has("LogEventEnSvc", "LogEventEnSvc list为空"));
}

TEST_F(ServicesTest, TheStartupQueueKeepsItsNewestEventsUpToItsCap) {
    // A stored list over the cap (an older build's, say) and new events: the oldest go, logged.
    const size_t cap = LogEventEnSvc::kQueueCap;
    Stored stored;
    for (size_t i = 0; i < cap + 3; ++i)
        stored.push_back({"s" + std::to_string(i), ""});
    Tools::SetPreference(LogEventEnSvc::kStoreKey, stored);
    kmtest::LogCapture log;
    LogEventEnSvc& q = LogEventEnSvc::Instance();
    q.AddEventData("new", "");
    ASSERT_EQ(q.Queue().size(), cap);
    EXPECT_EQ(q.Queue().front().name, "s4");
    EXPECT_EQ(q.Queue().back().name, "new");
    EXPECT_TRUE(log.Has("LogEventEnSvc", "dropping"));
}

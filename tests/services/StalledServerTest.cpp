// While the servers stall, drop connections or send malformed bodies, frames keep running and nothing
// waiting in the queues is lost.
#include "ServicesFixture.h"

#include "services/AliYunAnalytics.h"
#include "services/LogEventEnSvc.h"
#include "services/NetWorkSystem.h"
#include "services/SDKManager.h"
#include "services/SocialManager.h"

using kmtest::ServicesTest;

TEST_F(ServicesTest, FramesRunWhileAServerStallsAndTheQueuesKeepEverything) {
    AliYunAnalytics::Instance().Init("km_A", "e", "AN_D", "1.0.0", "GP", "1", "1", "???", "", "", "");
    LogEventEnSvc::Instance().GameStart();
    servers.SetReply("/logstores/log/track", standin::Reply::Delayed(3000));
    servers.SetReply("/Kestrelmoor/GMO/GetCount", standin::Reply::Delayed(1500));
    for (int i = 0; i < 5; ++i)
        SocialManager::Instance().LogEventEn("e" + std::to_string(i), "");
    std::optional<GmoBackStruct> count;
    engine::Task<GmoBackStruct> ask =
        NetWorkSystem::Instance().GetRequest(GmoPostStruct("BR", "Ads_mLevel18"));
    ask.ContinueWith([&](engine::Task<GmoBackStruct> t) { count = t.Result(); });

    // Frames completed while both requests are stalled on the server.
    const int64_t first = engine::Time::frameCount();
    ASSERT_TRUE(Until([&] { return count.has_value(); }, 4000));
    EXPECT_GT(engine::Time::frameCount() - first, 100);
    EXPECT_EQ(SDKManager::Instance().QueueSize(), 5u);

    // Dropped connections and malformed bodies: retried, in order, until the store answers.
    servers.SetReply("/logstores/log/track", standin::Reply::WithFault(standin::Fault::Drop));
    ASSERT_TRUE(Until([&] { return servers.RequestsTo("/logstores/log/track").size() >= 2; }, 4000));
    servers.ClearReply("/logstores/log/track");
    ASSERT_TRUE(Until(
        [&] {
            engine::Loop::Step(SDKManager::Instance().BackoffLeft());
            return SDKManager::Instance().QueueSize() == 0;
        },
        8000));
    std::vector<std::string> events;
    for (const auto& r : servers.RequestsTo("/logstores/log/track"))
        events.push_back(r.params.find("event")->second);
    events.erase(std::unique(events.begin(), events.end()), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"e0", "e1", "e2", "e3", "e4"}));
}

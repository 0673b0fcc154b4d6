// The cloud log client against the stand-in log store: the request byte for byte, one request in
// flight in order, the backoff and the drops, the cap, and nothing sent without an endpoint.
#include "ServicesFixture.h"

#include "engine/store/PrefStore.h"
#include "services/AliYunAnalytics.h"
#include "services/SDKManager.h"
#include "services/URL.h"

#include <atomic>

using kmtest::ServicesTest;

namespace {
class CloudLog : public ServicesTest {
protected:
    void Prepare() override {
        ServicesTest::Prepare();
        engine::PrefStore::Instance().SetString("android_id", "p1");
        engine::PrefStore::Instance().SetString("FIRST_LOGIN_DATE", "40");
        // The request test expects loginDays 2 although 3 is stored here, so don't align the two
        // numbers without checking where the client takes that field from.
        engine::PrefStore::Instance().SetInt("DAYS_FROM_FIRST_LOGIN", 3);
        AliYunAnalytics::Instance().Init("km_A", "eng", "AN_D", "1.0.0", "GP", "2", "1.2", "???", "set", "ch",
                                         "camp");
        AliYunAnalytics::Instance().sid = "77";
    }
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& r : servers.RequestsTo("/logstores/log/track")) {
            // A request without an event still adds an empty string, which keeps one element per
            // request; the backoff test relies on that when it uses Sent().size() as the number of
            // attempts.
            auto it = r.params.find("event");
            out.push_back(it == r.params.end() ? "" : it->second);
        }
        return out;
    }
};

std::string E(const std::string& s) {
    return URL::Encode(s);
}
} // namespace

TEST(CloudLogUrl, EveryPairEncodedByteByByteInOrder) {
    EXPECT_EQ(URL::Encode("abc"), "%61%62%63");
    // Each byte is escaped, even plain letters, with lower-case hex: the newline gives %0a and ü,
    // two bytes in UTF-8, gives %c3%bc.
    EXPECT_EQ(URL::Encode("a\nü"), "%61%0a%c3%bc");
    EXPECT_EQ(URL::Encode(""), "");
}

TEST_F(CloudLog, TheRequestTextByteForByte) {
    const std::string url = AliYunAnalytics::Instance().BuildRequest("Game_Start", "");
    std::string expected = servers.BaseUrl() + "/logstores/log/track?";
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"version", "1.4.0"},    {"APIVersion", "0.6.0"}, {"fingerprintId", "77"},
        {"createdAt", "40"},     {"loginDays", "2"},      {"appVersion", "1.2"},
        {"country", "???"},      {"af_adSet", "set"},     {"af_channel", "ch"},
        {"af_campaign", "camp"}, {"channel", "GP"},       {"appid", "km_A"},
        {"engine", "eng"},       {"platform", "AN_D"},    {"cversion", "1.0.0"},
        {"playerId", "p1"},      {"event", "Game_Start"}, {"data", ""}};
    // The separator goes before each pair but the first. Names and values are both encoded, and
    // the empty data value still leaves its name and an equals sign at the end.
    for (size_t i = 0; i < pairs.size(); ++i)
        expected += (i ? "&" : "") + E(pairs[i].first) + "=" + E(pairs[i].second);
    EXPECT_EQ(url, expected);
}

TEST_F(CloudLog, OneRequestInFlightInOrder) {
    servers.SetReply("/logstores/log/track", standin::Reply::Delayed(30));
    std::atomic<int> inside{0}, most{0};
    servers.OnRequest([&](const standin::Received&) {
        most = std::max(most.load(), ++inside);
        // Holding the handler open for 20 ms gives an overlapping request time to arrive; it would
        // then raise inside to 2 and most would keep that peak.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        --inside;
    });
    for (const char* e : {"a", "b", "c", "d"})
        SDKManager::Instance().EnQueue(e, "v");
    ASSERT_TRUE(Until([&] { return SDKManager::Instance().QueueSize() == 0; }));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(most, 1);
}

TEST_F(CloudLog, FailuresBackOffThenDropTheEntry) {
    SDKManager& q = SDKManager::Instance();
    servers.SetReply("/logstores/log/track", standin::Reply::WithStatus(503, "busy"));
    q.EnQueue("first", "");
    q.EnQueue("second", "");
    // Retries after 1, 2, 4 and 8 s; the fifth failure drops it and the next entry goes.
    std::vector<double> waits;
    for (int attempt = 1; attempt <= 4; ++attempt) {
        // The request is counted on arrival, before the client has handled the 503. Waiting for
        // queueStatus to clear as well means BackoffLeft is read once the new wait is set.
        ASSERT_TRUE(Until([&] { return Sent().size() == size_t(attempt) && !q.queueStatus(); }));
        waits.push_back(q.BackoffLeft());
        // One long step moves the loop clock just past the wait, so the 1 + 2 + 4 + 8 seconds of
        // backoff don't pass in real time.
        engine::Loop::Step(q.BackoffLeft() + 0.01);
    }
    EXPECT_NEAR(waits[0], 1, 0.05);
    EXPECT_NEAR(waits[1], 2, 0.05);
    EXPECT_NEAR(waits[3], 8, 0.05);
    ASSERT_TRUE(Until([&] { return q.QueueSize() == 1; }));
    servers.ClearReply("/logstores/log/track");
    ASSERT_TRUE(Until([&] {
        // "second" may already have met a 503 before the reply was cleared, so each poll skips
        // whatever wait is left.
        engine::Loop::Step(q.BackoffLeft());
        return q.QueueSize() == 0;
    }));
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(sent.back(), "second");
    // The first try plus four retries make five requests.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "first"), 5);

    // A 4xx reply drops the entry at once.
    servers.SetReply("/logstores/log/track", standin::Reply::WithStatus(400, "bad"));
    q.EnQueue("bad", "");
    q.EnQueue("next", "");
    servers.ClearReply("/logstores/log/track");
    ASSERT_TRUE(Until([&] { return q.QueueSize() == 0; }));
    const std::vector<std::string> after = Sent();
    EXPECT_EQ(std::count(after.begin(), after.end(), "bad"), 1);
}

TEST_F(CloudLog, TheQueueIsCappedAndNeedsAnEndpoint) {
    SDKManager& q = SDKManager::Instance();
    AliYunAnalytics::Instance().isInit = false; // nothing leaves yet
    // Five entries more than the cap: once e0 to e4 are dropped, e5 to e1004 remain, which is
    // 1000.
    for (int i = 0; i < 1005; ++i)
        q.EnQueue("e" + std::to_string(i), "");
    EXPECT_EQ(q.QueueSize(), SDKManager::kQueueCap);
    AliYunAnalytics::Instance().isInit = true;
    // Setting isInit is a plain assignment, so Pump is called by hand to get the waiting entries
    // moving.
    q.Pump();
    ASSERT_TRUE(Until([&] { return !Sent().empty(); }));
    EXPECT_EQ(Sent()[0], "e5"); // the five oldest went

    engine::Settings::Instance().Set(engine::servers::kLogStore, "");
    // The size is taken after the endpoint is emptied and no frame runs before the second read, so
    // the comparison isolates EnQueue: the entry is discarded, not kept for later.
    const size_t before = q.QueueSize();
    q.EnQueue("nowhere", "");
    EXPECT_EQ(q.QueueSize(), before);
}

// The remote settings fetch against the stand-in settings server: good, partial and mixed-case replies,
// the failure paths and their fallbacks to the cache or the built-in defaults, the 3000 ms limit in game
// time, and when the cache is written.
#include "data/RemoteSettings.h"
#include "data/RemoteSettingConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "support/TestEnv.h"

#include "engine/net/HttpTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {
using Settings = RemoteSettings<RemoteSettingConfig>;

const char* kRoute = "/events/selectinfo";
// The settings sit under content.bannerConfig. `result` is text here; a later test sends the
// number 1, which is accepted as well.
const char* kGoodReply = R"({"result":"1","content":{"bannerConfig":{"VideoCoin":80,"CommentStar":3}}})";

// Counts the frames the loop gives to components, to show that a fetch in progress does not hold
// up the game.
class FrameCounter : public engine::Component {
public:
    int frames = 0;
    void Update() override { ++frames; }
};

class RemoteSettingsTest : public kmtest::HttpTest {
protected:
    /// Runs Init for the game's application id, stepping 1/60 s frames until it ends.
    bool Fetch(int* framesRun = nullptr) {
        // The task's result is true when the fetch failed, so EXPECT_FALSE(Fetch()) in the tests
        // below means success.
        engine::Task<bool> t = Settings::Instance().Init(kRemoteSettingsAppId);
        int frames = 0;
        // 3000 frames are 50 s of game time, far beyond the 3000 ms limit. The cap makes a fetch
        // that never ends fail the test instead of hanging it.
        for (; frames < 3000 && !t.IsCompleted(); ++frames) {
            engine::Loop::Step(1.0 / 60);
            // Game time advances by fixed steps while the reply travels in real time. Without the
            // pause, the 180 frames of the limit could pass before the server has answered.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (framesRun) *framesRun = frames;
        EXPECT_TRUE(t.IsCompleted());
        // The result is read only from a completed task; an unfinished one counts as false.
        return t.IsCompleted() && t.Result();
    }
    void Reply(const std::string& body) { servers.SetReply(kRoute, standin::Reply::WithStatus(200, body)); }
    // The key holds the reply's raw text, not the parsed record. The tests also write to it to
    // plant a cache.
    static std::string Cache() { return engine::PrefStore::Instance().GetString("RemoteSettingConfig"); }
    static RemoteSettingConfig Defaults() { return RemoteSettingConfig(); }
};
} // namespace

TEST_F(RemoteSettingsTest, AGoodReplyIsKeptAndCachedAndAsksWithTheApplicationId) {
    kmtest::LogCapture logs;
    Reply(kGoodReply);
    EXPECT_FALSE(Fetch());
    EXPECT_FALSE(Settings::Instance().IsError());
    ASSERT_TRUE(Settings::Instance().configData.has_value());
    EXPECT_EQ(Settings::Instance().configData->VideoCoin, 80);
    EXPECT_EQ(Settings::Instance().configData->CommentStar, 3);
    EXPECT_EQ(Cache(), kGoodReply);
    EXPECT_TRUE(logs.Has("RemoteSettings", "云控获取成功:"));
    EXPECT_TRUE(logs.Has("RemoteSettings", "云控序列化成功..."));

    const auto asked = servers.RequestsTo(kRoute);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].params.find("appid")->second, "Dqflmqywea6");
    // The full address is baseUrl with the application id appended.
    EXPECT_EQ(Settings::Instance().url, servers.BaseUrl() + "/events/selectinfo?appid=Dqflmqywea6");
    EXPECT_EQ(Settings::Instance().baseUrl, servers.BaseUrl() + "/events/selectinfo?appid=");
}

TEST_F(RemoteSettingsTest, APartialMixedCaseReplyKeepsEveryOtherDefault) {
    Reply(R"({"result":1,"content":{"bannerConfig":{"videocoin":80,"SKINBUYMULTILEVEL":9005,
             "paymentCoinNums":[1,2,3,4,5],"NoSuchField":7}}})");
    EXPECT_FALSE(Fetch());
    // Built from the defaults plus the three values sent, so equality also proves that the unknown
    // key changed nothing.
    RemoteSettingConfig expected;
    expected.VideoCoin = 80;
    expected.SkinBuyMultiLevel = 9005;
    expected.PaymentCoinNums = {1, 2, 3, 4, 5};
    EXPECT_EQ(Settings::Instance().configData, expected);
}

TEST_F(RemoteSettingsTest, AResultOfZeroIsAFailureThatLeavesRecordAndCacheAlone) {
    // Zero as text, as a whole number and as a fraction, with and without content: each has to
    // count as a refusal.
    for (const char* body : {R"({"result":"0","content":{"bannerConfig":{"VideoCoin":80}}})",
                             R"({"result":0})", R"({"result":0.0,"content":{}})"}) {
        kmtest::LogCapture logs;
        // The planted cache is usable, yet the record must stay empty: a result of zero does not
        // fall back to the cache, unlike the failures tested further down.
        engine::PrefStore::Instance().SetString("RemoteSettingConfig", kGoodReply);
        Settings::Instance().configData.reset();
        Reply(body);
        EXPECT_TRUE(Fetch()) << body;
        EXPECT_TRUE(Settings::Instance().IsError());
        EXPECT_FALSE(Settings::Instance().configData.has_value()) << body;
        EXPECT_EQ(Cache(), kGoodReply);
        EXPECT_TRUE(logs.Has("RemoteSettings", "云控获取错误:"));
    }
}

TEST_F(RemoteSettingsTest, AReplySlowerThanTheLimitIsAFailureWhileFramesKeepRunning) {
    kmtest::LogCapture logs;
    // The delay is far longer than the loop runs, so the wait is ended by the limit and not by a
    // reply.
    servers.SetReply(kRoute, standin::Reply::Delayed(20000));
    auto* counter = engine::GameObject::Create("counter")->AddComponent<FrameCounter>();
    int frames = 0;
    EXPECT_TRUE(Fetch(&frames));
    EXPECT_NEAR(frames, 180, 3); // 3000 ms of game time at 60 frames a second
    EXPECT_GE(counter->frames, frames - 1);
    EXPECT_FALSE(Settings::Instance().configData.has_value()); // kept; start-up uses its defaults
    EXPECT_EQ(Cache(), "");
    EXPECT_EQ(engine::HttpClient::Instance().Pending(), 0u); // the request stopped with the wait
    EXPECT_TRUE(logs.Has("RemoteSettings", "云控获取网络错误或超时3000ms"));
}

TEST_F(RemoteSettingsTest, FailedRepliesFallBackToTheCachedRecordAndNeverWriteTheCache) {
    // The cases fail at different stages: no usable reply, a bad status, text that does not parse,
    // missing parts and values of the wrong kind. The 500 reply carries a good body, so its status
    // alone must refuse it. 1e20 and 3000000000 are both above 2147483647, the largest 32-bit int.
    const std::vector<std::pair<const char*, standin::Reply>> failures = {
        {"malformed", standin::Reply::WithFault(standin::Fault::Malformed)},
        {"dropped", standin::Reply::WithFault(standin::Fault::Drop)},
        {"server error", standin::Reply::WithStatus(500, kGoodReply)},
        {"not JSON", standin::Reply::WithStatus(200, "<html>")},
        {"no result", standin::Reply::WithStatus(200, R"({"content":{"bannerConfig":{}}})")},
        {"no bannerConfig", standin::Reply::WithStatus(200, R"({"result":"1","content":{}})")},
        {"wrong value", standin::Reply::WithStatus(200, R"({"result":"1","content":{"bannerConfig":
                                                            {"VideoCoin":"many"}}})")},
        {"number beyond an int", standin::Reply::WithStatus(200, R"({"result":"1","content":{"bannerConfig":
                                                            {"VideoCoin":1e20}}})")},
        {"list number beyond an int",
         standin::Reply::WithStatus(200, R"({"result":"1","content":{"bannerConfig":
                                                            {"Ads_Retention":[2,3000000000]}}})")},
    };
    // 70 differs from the 80 in the good reply and so tells which of the two the record came from.
    const std::string cached = R"({"result":"1","content":{"bannerConfig":{"VideoCoin":70}}})";
    for (const auto& [what, reply] : failures) {
        kmtest::LogCapture logs;
        engine::PrefStore::Instance().SetString("RemoteSettingConfig", cached);
        servers.SetReply(kRoute, reply);
        EXPECT_TRUE(Fetch()) << what;
        ASSERT_TRUE(Settings::Instance().configData.has_value()) << what;
        EXPECT_EQ(Settings::Instance().configData->VideoCoin, 70) << what;
        EXPECT_EQ(Cache(), cached) << what;
        EXPECT_TRUE(logs.Has("RemoteSettings", "云控获取异常处理:")) << what;
    }
}

TEST_F(RemoteSettingsTest, WithoutAUsableCacheAFailureGivesTheBuiltInDefaults) {
    servers.SetReply(kRoute, standin::Reply::WithStatus(503, ""));
    // The texts fail at different depths: one is not JSON, one lacks content, and one has a list
    // where bannerConfig must be an object.
    for (const char* cached : {"", "not json", R"({"result":"1"})", R"({"content":{"bannerConfig":[]}})"}) {
        engine::PrefStore::Instance().SetString("RemoteSettingConfig", cached);
        // Falling back to the defaults still reports a failure to the caller.
        EXPECT_TRUE(Fetch()) << cached;
        EXPECT_EQ(Settings::Instance().configData, Defaults()) << cached;
    }
}

TEST(RemoteSettingsOffline, AFirstLaunchWithoutAServerUsesTheDefaults) {
    EXPECT_EQ(RemoteSettings<RemoteSettingConfig>::Instance().baseUrl, "");
    auto t = RemoteSettings<RemoteSettingConfig>::Instance().Init(kRemoteSettingsAppId);
    engine::Loop::StepFrames(3);
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_TRUE(t.Result());
    EXPECT_EQ(RemoteSettings<RemoteSettingConfig>::Instance().configData, RemoteSettingConfig());
}

TEST_F(RemoteSettingsTest, GetRequestGivesTheReplysStartOrATimeOutText) {
    // Longer than the 100 characters GetRequest hands back, so the cut becomes visible.
    Reply(std::string(150, 'a'));
    auto t = Settings::Instance().GetRequest(servers.BaseUrl() + kRoute, 3);
    for (int i = 0; i < 3000 && !t.IsCompleted(); ++i) {
        engine::Loop::Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), std::string(100, 'a'));

    servers.SetReply(kRoute, standin::Reply::Delayed(20000));
    auto slow = Settings::Instance().GetRequest(servers.BaseUrl() + kRoute, 0.5f);
    // The limit is in seconds of game time: at 60 frames a second, 0.5 s is over after 30 frames,
    // and 40 leave some room.
    engine::Loop::StepFrames(40);
    ASSERT_TRUE(slow.IsCompleted());
    EXPECT_EQ(slow.Result(), "超时");
    // The count is in characters, not bytes. Each of these letters takes two bytes in UTF-8, so a
    // cut after two bytes would keep only the first.
    EXPECT_EQ(remote_settings::FirstCharacters("ÄÖÜ", 2), "ÄÖ");
}

TEST_F(RemoteSettingsTest, AReplyOver256KBIsRefusedAndNoLogLineCarriesAWholeBody) {
    // A good reply padded past the limit, then one just under it: only the second is taken and cached.
    const std::string head = R"({"result":"1","content":{"bannerConfig":{"VideoCoin":80}},"pad":")";
    // Closes the pad text and the outer object that `head` leaves open.
    const std::string tail = "\"}";
    for (size_t size : {remote_settings::kMaxReplyBytes + 1, remote_settings::kMaxReplyBytes}) {
        SCOPED_TRACE(size);
        // Cleared for each size, so that the cached length checked below can come from this
        // round's reply only.
        engine::PrefStore::Instance().SetString("RemoteSettingConfig", "");
        // The filler takes what head and tail leave over, which makes the body exactly `size`
        // bytes long. A body of exactly kMaxReplyBytes is still accepted.
        const std::string body = head + std::string(size - head.size() - tail.size(), 'x') + tail;
        Reply(body);
        kmtest::LogCapture logs;
        const bool tooLarge = size > remote_settings::kMaxReplyBytes;
        EXPECT_EQ(Fetch(), tooLarge);
        EXPECT_EQ(Cache().size(), tooLarge ? 0u : body.size());
        EXPECT_EQ(logs.Has("RemoteSettings", "too large"), tooLarge);
        // Checked in both rounds, so an accepted reply may not be logged whole either.
        for (const auto& line : logs.Lines())
            EXPECT_LT(line.text.size(), 400u) << line.text.substr(0, 80);
    }
}

TEST_F(RemoteSettingsTest, NestedRowsReadByTheTopLevelsRules) {
    Reply(R"({"result":"1","content":{"bannerConfig":{
        "gmocontrol":[{"COUNTRY":"BR","Level":18,"accomplishwindow":3}],
        "Ads_CDXEcpm":[{"Country":"BR","VLOW":60,"low":45,"Normal":30,"HIGH":15,"vhigh":5}]}}})");
    EXPECT_FALSE(Fetch());
    // Refers into configData, so it must not be used after the second Fetch below, which can
    // replace the record.
    const RemoteSettingConfig& got = *Settings::Instance().configData;
    ASSERT_EQ(got.GmoControl.size(), 1u);
    EXPECT_EQ(got.GmoControl[0].country, "BR");
    EXPECT_EQ(got.GmoControl[0].level, 18);
    EXPECT_EQ(got.GmoControl[0].accomplishWindow, 3);
    ASSERT_EQ(got.Ads_CDXEcpm.size(), 1u);
    // The arguments run from vlow to vhigh, so the different numbers would reveal two swapped
    // columns.
    EXPECT_EQ(got.Ads_CDXEcpm[0], RegionXEcpm("BR", 60, 45, 30, 15, 5));

    // A bad value inside a row rejects the reply, as one at the top level does.
    Reply(
        R"({"result":"1","content":{"bannerConfig":{"VideoCoin":70,"Ads_RegionXEcpm":[{"country":"BR","vlow":"five"}]}}})");
    EXPECT_TRUE(Fetch());
    // VideoCoin itself is valid and stands before the bad row; finding 70 here would mean that the
    // reply had been applied in part.
    EXPECT_NE(Settings::Instance().configData->VideoCoin, 70);
}

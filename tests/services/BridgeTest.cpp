// The host bridge: callbacks by name and what each stores or sends, malformed arguments dropped, the
// host answering on a later frame, the SDK reports, and the test hooks of test builds.
#include "ServicesFixture.h"

#include "engine/store/PrefStore.h"
#include "services/AdJust.h"
#include "services/AdListener.h"
#include "services/AdManager.h"
#include "services/AliYunAnalytics.h"
#include "services/DTManager.h"
#include "services/LogEventEnSvc.h"
#include "services/SDKManager.h"
#include "services/SocialManager.h"

using kmtest::ServicesTest;

namespace {
// The tests play the host: they call AdListener::Receive with a callback name and its text, then
// look where the value ended up, in the preferences, a service, the recorded host calls or an SDK
// log.
class Bridge : public ServicesTest {
protected:
    void Prepare() override {
        ServicesTest::Prepare();
        LogEventEnSvc::Instance().GameStart();
    }
};
} // namespace

TEST_F(Bridge, CallbacksStoreWhatTheHostReports) {
    engine::PrefStore& prefs = engine::PrefStore::Instance();
    AdListener::Receive("setAndroidId", "dev-9");
    AdListener::Receive("SetCountryCode", "NO");
    AdListener::Receive("setEcpmValue", "17.5");
    AdListener::Receive("SetAfParam", R"({"channel":"c1","campaign":"k2","adSet":"s3"})");
    EXPECT_EQ(prefs.GetString("android_id"), "dev-9");
    EXPECT_EQ(SocialManager::Instance().getCountryCode(), "NO");
    EXPECT_EQ(SDKManager::Instance().ecpm, "17.5");
    EXPECT_EQ(prefs.GetString("af_channel") + prefs.GetString("af_campaign") + prefs.GetString("af_adSet"),
              "c1k2s3");
    AdListener::Receive("SetCountryCode", "");
    EXPECT_EQ(SocialManager::Instance().getCountryCode(), "???");

    // Only a lower-case "a" stores 0; "A" and "b" both store 1. The default of -1 would show that
    // nothing was stored.
    for (const auto& [group, stored] :
         std::vector<std::pair<std::string, int>>{{"a", 0}, {"A", 1}, {"b", 1}}) {
        AdListener::Receive("SetUpAB", group);
        EXPECT_EQ(prefs.GetInt("isABControl", -1), stored) << group;
    }
    AdListener::Receive("reInitLogClient", "");
    // Copied before the second call, because that call replaces the sid held by the service.
    const std::string sid = AliYunAnalytics::Instance().sid;
    AdListener::Receive("reInitLogClient", "");
    EXPECT_NE(AliYunAnalytics::Instance().sid, sid);
}

// The byte ff occurs nowhere in valid UTF-8, and c3 opens a two-byte character that is cut off
// here. Each becomes one U+FFFD, with the text around it kept.
TEST_F(Bridge, TextThatIsNotUtf8ArrivesMended) {
    AdListener::Receive("SetCountryCode", "N\xffO");
    AdListener::Receive("setAndroidId", "dev-\xc3");
    EXPECT_EQ(SocialManager::Instance().getCountryCode(), "N\uFFFDO");
    EXPECT_EQ(engine::PrefStore::Instance().GetString("android_id"), "dev-\uFFFD");
    // The events that carry them go out as JSON without throwing.
    kmtest::LogCapture log;
    // The byte e5 announces two more bytes, but the closing quote follows. Mending must not
    // swallow that quote, or the JSON would no longer parse and the event would be dropped.
    AdListener::Receive("ADAnalytics", "{\"key1\":\"Shop\",\"key2\":\"open\xe5\"}");
    EXPECT_FALSE(log.Has("AdListener", "dropped"));
    EXPECT_EQ(HostEvents(), std::vector<std::string>{"Shop"});
}

// Mixes good and bad input. Only "yes" yields VideoComplete, and each malformed argument drops its
// own callback without disturbing the ones after it.
TEST_F(Bridge, EventCallbacksAndMalformedArguments) {
    kmtest::LogCapture log;
    AdListener::Receive("RewaredClose", "yes");
    AdListener::Receive("RewaredClose", "no");
    AdListener::Receive("ADAnalytics", R"({"key1":"Shop","key2":"open"})");
    // The closing brace is missing, so this is one of the two errors counted below.
    AdListener::Receive("ADAnalytics", R"({"key1":"Shop")");
    AdListener::Receive("FirstRewaredLogEvent", "");
    AdListener::Receive("AdImpressionLog", R"({"ad_format":"RV","ad_platform":"p","ad_source":"s",
                                               "ad_unit_name":"u","currency":"USD","value":0.25})");
    // Valid JSON, but value is text and not a number. The whole report is dropped, so just one
    // impression arrives.
    AdListener::Receive("AdImpressionLog", R"({"ad_format":"RV","ad_platform":"p","ad_source":"s",
                                               "ad_unit_name":"u","currency":"USD","value":"high"})");
    AdListener::Receive("NoSuchCallback", "");
    EXPECT_EQ(HostEvents(), (std::vector<std::string>{"VideoComplete", "Shop", "FirstRewardFinish"}));
    const auto imp = Host().CallsTo("LogEventDic");
    ASSERT_EQ(imp.size(), 1u);
    EXPECT_EQ(std::get<std::vector<std::string>>(imp[0].args[1]),
              (std::vector<std::string>{"ad_format", "ad_platform", "ad_unit_name", "ad_source", "currency",
                                        "value"}));
    EXPECT_EQ(std::get<std::vector<std::string>>(imp[0].args[2]).back(), "0.25");
    EXPECT_EQ(std::get<std::vector<std::string>>(imp[0].args[3]),
              (std::vector<std::string>{"defaultkey_or_error", "value"}));
    // The two malformed arguments count as errors. The unknown callback name is logged too, but at
    // another level.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Has("AdListener", "no callback named NoSuchCallback"));
}

// The answer comes on the next frame and not inside the call, so callers cannot use the result
// straight away. The banner call, by contrast, is recorded at once.
TEST_F(Bridge, TheHostAnswersOnALaterFrame) {
    int reviewed = 0;
    // Adds 1 only for true, so a total of 1 proves both a single success and that the callback
    // ran.
    SocialManager::Instance().Reviews([&](bool ok) { reviewed += ok; });
    EXPECT_EQ(reviewed, 0);
    Frames(1);
    EXPECT_EQ(reviewed, 1);
    SocialManager::Instance().ShowBanner();
    EXPECT_EQ(Host().CallsTo("ShowBanner").size(), 1u);
}

// Covers the ad reports to the analytics SDK and the attribution events with their parameters.
TEST_F(Bridge, AdReportsAndAttributionEvents) {
    AdListener::Receive(
        "OnAdVideoShownEvent",
        R"({"adUnitId":"u1","location":"DoubelItem","adType":"RewardedVideo","adPlatform":"zulu"})");
    AdListener::Receive("OnAdVideoClickedEvent",
                        R"({"adUnitId":"u1","location":"x","adType":"Billboard","adPlatform":"alpha"})");
    const auto shown = Logged("analytics_sdk", "ad_show");
    ASSERT_EQ(shown.size(), 1u);
    // "zulu" is not among the known platforms, so the platform field gets the Unlisted value,
    // while seq still carries the name as reported.
    EXPECT_EQ(shown[0]["platform"], DTManager::Unlisted);
    EXPECT_EQ(shown[0]["seq"], "u1_zulu_DoubelItem");
    EXPECT_TRUE(Logged("analytics_sdk", "ad_click").empty()); // no such ad type

    engine::Settings::Instance().Set("attribution_token_level_18", "tok018");
    // Equal addresses show that GetToken hands out one held object and does not build a new one
    // per call.
    EXPECT_EQ(&AdJustParams::Instance().GetToken(), &AdJustParams::Instance().GetToken());
    AdJustLogManager::Instance().LogCallbackEvent({{"a", 1}, {"b", std::string("x")}}, "tok018");
    const auto tracked = Logged("attribution_sdk", "track");
    ASSERT_EQ(tracked.size(), 1u);
    // Numbers are turned into text, so 1 arrives as "1", and the same map is sent as both callback
    // and partner parameters.
    EXPECT_EQ(tracked[0]["callback"], (nlohmann::json{{"a", "1"}, {"b", "x"}}));
    EXPECT_EQ(tracked[0]["partner"], tracked[0]["callback"]);
    // Tokens never reach the log.
    std::ifstream in(StandinHost::LogFile());
    // Reads the file byte by byte through stream buffers, so whitespace is kept and the search
    // covers the whole log.
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all.find("tok018"), std::string::npos);
}

// Writes 20 events into a log limited to 400 bytes. Rotation keeps one older file with ".1" added
// to its name, and both files must stay within the limit.
TEST_F(Bridge, TheHostKeepsNoCallRecordUnlessAskedAndRotatesItsLog) {
    engine::Settings::Instance().Set("host_record_calls", false);
    engine::Settings::Instance().Set("host_log_max_bytes", 400);
    // Drops the current host. The settings above are read when a host is created, so they would
    // not affect one already running.
    PlatformHost::Install(nullptr); // the next stand-in reads these settings
    for (int i = 0; i < 20; ++i)
        HostCallAndroid::CallStaticMethod("LogEvent", {"event" + std::to_string(i), std::string("x")});
    EXPECT_TRUE(Host().Calls().empty());
    // Lines may still be waiting to be written, so they are flushed before the files are measured
    // and read.
    Host().FlushLog();
    std::filesystem::path old = StandinHost::LogFile();
    old += ".1";
    for (const auto& file : {StandinHost::LogFile(), old}) {
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_LE(std::filesystem::file_size(file), 400u) << file;
    }
    std::ifstream in(StandinHost::LogFile());
    std::string line, last;
    while (std::getline(in, line))
        last = line;
    // The newest event must be in the current file; rotation moves only older lines away.
    EXPECT_NE(last.find("event19"), std::string::npos) << last;
}

TEST_F(Bridge, TestHooksAnswerInTestBuilds) {
    EXPECT_TRUE(AdListener::Knows("Test1"));
    AdListener::Receive("Test1", "");
    // One Test1 call sends six attribution events.
    EXPECT_EQ(Logged("attribution_sdk", "track").size(), 6u);
}

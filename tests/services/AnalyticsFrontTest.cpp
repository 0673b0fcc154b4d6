// The analytics front: the allow-list and the count upload, the start-up queue, repeated and limited
// events, the mode texts, the interstitial's "cad_show", and the front installed for the data layer.
#include "ServicesFixture.h"

#include "data/GameAnalytics.h"
#include "services/AdManager.h"
#include "services/LogEventEnSvc.h"
#include "services/SocialManager.h"

using kmtest::ServicesTest;

namespace {
// Starts from a state in which the count upload is allowed: settings fetched without error, day 3
// after the first login, country BR. The base Prepare runs first, so these values are laid over
// what it sets up.
class Front : public ServicesTest {
protected:
    void Prepare() override {
        ServicesTest::Prepare();
        DataManager& dm = DataManager::Instance();
        dm.RemoteError = false;
        dm.daysFarFromFirstLogin = 3;
        AppLovinAd::Instance().countryCode = "BR";
        LogEventEnSvc::Instance().GameStart();
    }
    // A running total of the upload requests the test servers received, so a later step proves
    // that nothing was sent by finding it unchanged.
    size_t Uploads() const { return servers.RequestsTo("/Kestrelmoor/GMO/SetCount").size(); }
};
} // namespace

// Two lists act independently: ExEventTarget decides which events reach the host, GmoControl which
// ones are uploaded. Ads_mLevel26 is only uploaded, Game_Start only reaches the host, and
// Ads_mLevel33 is in neither list.
TEST_F(Front, TheAllowListFiltersButTheCountUploadStillGoes) {
    DataManager& dm = DataManager::Instance();
    dm.RemoteConfig.ExEventTarget = {"Game_Start"};
    // A row holds country, level and the last day that still counts, so day 3 fits {"BR", 26, 3}.
    // The second row for 26 would fit as well and must not cause a second upload.
    dm.RemoteConfig.GmoControl = {{"BR", 18, 3}, {"BR", 26, 3}, {"BR", 26, 9}};
    SocialManager& sm = SocialManager::Instance();
    sm.LogEventEn("Ads_mLevel26", "");
    sm.LogEventEn("Game_Start", "");
    sm.LogEventEn("Ads_mLevel33", "");
    ASSERT_TRUE(Until([&] { return Uploads() == 1; }));
    // The upload arrives some frames later, so a few more are run to let a second one show up.
    Frames(5);
    EXPECT_EQ(Uploads(), 1u); // the first row for 26 only
    EXPECT_EQ(HostEvents(), std::vector<std::string>{"Game_Start"});
    const auto body = nlohmann::json::parse(servers.RequestsTo("/Kestrelmoor/GMO/SetCount")[0].body);
    EXPECT_EQ(body["eventName"], "Ads_mLevel26");
    EXPECT_EQ(body["country"], "BR");

    // One day past the window, or another country, or failed settings: no upload.
    dm.daysFarFromFirstLogin = 4;
    // Day 4 is past the 3 of the BR row. The PT row would allow it, but the country is BR.
    dm.RemoteConfig.GmoControl = {{"BR", 18, 3}, {"PT", 18, 9}};
    sm.LogEventEn("Ads_mLevel18", "");
    // Day 0 is inside the window again, which leaves the failed settings as the only reason to
    // hold the upload back.
    dm.daysFarFromFirstLogin = 0;
    dm.RemoteError = true;
    sm.LogEventEn("Ads_mLevel18", "");
    Frames(30);
    EXPECT_EQ(Uploads(), 1u);
}

TEST_F(Front, RepeatedLimitedAndModeTaggedEvents) {
    DataManager& dm = DataManager::Instance();
    SocialManager& sm = SocialManager::Instance();
    dm.sendCount = 3;
    sm.LogEventWithRateAndMulti("Ads_D2Retention", "");
    // A sendCount of 3 sends the one event three times.
    EXPECT_EQ(HostEvents().size(), 3u);

    sm.LogEventEnIn5Seconds("Tap", "1");
    engine::Loop::StepFrames(120); // 2 s
    sm.LogEventEnIn5Seconds("Tap", "2");
    engine::Loop::StepFrames(240); // 6 s after the first
    // 120 + 240 frames are 6 s after "1" but only 4 s after the dropped "2". As "3" passes, a
    // dropped event does not restart the five seconds.
    sm.LogEventEnIn5Seconds("Tap", "3");
    std::vector<std::string> taps;
    for (const auto& c : Host().CallsTo("LogEvent"))
        if (std::get<std::string>(c.args[0]) == "Tap") taps.push_back(std::get<std::string>(c.args[1]));
    EXPECT_EQ(taps, (std::vector<std::string>{"1", "3"}));

    // The starting mode gives an empty text. Mode 2 appends the multi-level id, and mode 4 the
    // pass level.
    EXPECT_EQ(sm.GetLogEventEnWithMode("Win"), "");
    dm.SetGameMode(2);
    dm.SetMultiLevel(9003);
    EXPECT_EQ(sm.GetLogEventEnWithMode("Win"), "Win_mMode_9003");
    dm.SetGameMode(4);
    dm.SetPassLevel(7);
    sm.LogEventEnWithLevel("Wave");
    EXPECT_EQ(std::get<std::string>(Host().CallsTo("LogEvent").back().args[1]), "cMode7");
}

// 2.5 means 2 sends for certain and, with a chance of 0.5, the quantity of 3 on top: 2 or 5,
// nothing between. With 200 draws, missing either value is practically impossible.
TEST_F(Front, SendCountIsTheWholePartPlusAChanceOfTheQuantity) {
    RemoteSettingConfig& rc = DataManager::Instance().RemoteConfig;
    rc.EventControlProbability = 2.5f;
    rc.ExEventQuantity = 3;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(SocialManager::Instance().CalculateSendCount());
    EXPECT_EQ(seen, (std::set<int>{2, 5}));
    rc.EventControlProbability = 0;
    EXPECT_EQ(SocialManager::Instance().CalculateSendCount(), 0);
    // The host is told each result as a flag and a number, here false and 0.
    const auto told = Host().CallsTo("isSendAdsLog").back().args;
    EXPECT_EQ(std::get<bool>(told[0]), false);
    EXPECT_EQ(std::get<int>(told[1]), 0);
}

// The closing callback must come exactly once whether the ad was shown or failed, or a caller
// waiting for it would hang.
TEST_F(Front, InterstitialReportsItsCadShow) {
    for (const char* outcome : {"shown", "failed"}) {
        SCOPED_TRACE(outcome);
        ResetForCase();
        engine::Settings::Instance().Set("host_interstitial_outcome", outcome);
        engine::Settings::Instance().Set("host_interstitial_seconds", 0);
        int closed = 0;
        SocialManager::Instance().ShowInterstitialAd([&] { ++closed; });
        ASSERT_TRUE(Until([&] { return closed == 1; }));
        const auto show = Host().CallsTo("LogEventDic").back().args;
        EXPECT_EQ(std::get<std::string>(show[0]), "cad_show");
        std::vector<std::string> values{"IV", "", "", ""};
        // Compared as std::string, since == on two char pointers would compare addresses. A
        // failure adds a sixth value, the error text.
        if (outcome == std::string("shown")) {
            values.push_back("success");
        } else {
            values.push_back("fail");
            values.push_back("the stand-in host has no interstitial to show");
        }
        EXPECT_EQ(std::get<std::vector<std::string>>(show[2]), values);
    }
}

// Once the front is installed the data layer has no recorder any more, and a single event reaches
// both the host and the analytics SDK, once each.
TEST_F(Front, TheDataLayersEventsReachTheSinksOnceInstalled) {
    SocialManager::InstallAnalyticsFront();
    GameAnalytics::Current().LogEventEn("Game_StartOnly", "");
    EXPECT_EQ(GameAnalytics::Recorder(), nullptr);
    EXPECT_EQ(HostEvents(), std::vector<std::string>{"Game_StartOnly"});
    ASSERT_EQ(Logged("analytics_sdk", "track").size(), 1u);
    EXPECT_EQ(Logged("analytics_sdk", "track")[0]["event"], "Game_StartOnly");
}

// The cooldown after a rewarded video: the eCPM bands, the country walk, the built-in rows after a
// failed fetch, the clock in real seconds, and the time texts.
#include "data/DataManager.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "services/AdManager.h"
#include "services/CooldownBands.h"
#include "services/SDKManager.h"
#include "services/TimeManagerMono.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
/// A player past the switch stage, in `country`, with thresholds (5, 10, 20, 35, 50) and seconds
/// (60, 45, 30, 15, 5) for it.
DataManager& Player(const std::string& country) {
    DataManager& dm = DataManager::Instance();
    dm.SetMultiLevelProgress(20);
    dm.RemoteError = false;
    dm.RemoteConfig.Ads_RegionXEcpm = {{country, 5, 10, 20, 35, 50}};
    dm.RemoteConfig.Ads_CDXEcpm = {{country, 60, 45, 30, 15, 5}};
    AppLovinAd::Instance().countryCode = country;
    return dm;
}

float AfterVideo(const std::string& ecpm, float before = 0) {
    SDKManager::Instance().ecpm = ecpm;
    TimeManagerMono* t = TimeManagerMono::Instance();
    t->ADCDSeconds = before;
    t->SetADCDByEcpm();
    return t->ADCDSeconds;
}
} // namespace

TEST(Cooldown, BandsByEcpmOnAThresholdGoUp) {
    Player("DE");
    const std::vector<std::pair<std::string, float>> cases = {{"3", 60},   {"5", 45}, {"12", 30}, {"20", 15},
                                                              {"49.9", 5}, {"50", 0}, {"900", 0}, {"", 0},
                                                              {"n/a", 0},  {"nan", 0}};
    for (const auto& [ecpm, seconds] : cases)
        EXPECT_EQ(AfterVideo(ecpm, 7), seconds) << "eCPM " << ecpm;
}

TEST(Cooldown, CountryRowsFirstSecondsRowLastThresholdsRow) {
    DataManager& dm = Player("FR");
    dm.RemoteConfig.Ads_CDXEcpm = {{"US", 1, 1, 1, 1, 1}, {"FR", 60, 45, 30, 15, 5}, {"FR", 2, 2, 2, 2, 2}};
    dm.RemoteConfig.Ads_RegionXEcpm = {{"FR", 100, 200, 300, 400, 500}, {"FR", 5, 10, 20, 35, 50}};
    EXPECT_EQ(AfterVideo("12"), 30);
    // No thresholds row for the country: the built-in one (5, 10, 20, 35, 50).
    dm.RemoteConfig.Ads_RegionXEcpm = {{"US", 100, 200, 300, 400, 500}};
    EXPECT_EQ(AfterVideo("12"), 30);
    // No seconds row for the country: rows passed over clear it; an empty list keeps it.
    AppLovinAd::Instance().countryCode = "IT";
    EXPECT_EQ(AfterVideo("12", 9), 0);
    dm.RemoteConfig.Ads_CDXEcpm.clear();
    EXPECT_EQ(AfterVideo("12", 9), 9);
    // No country reported: "???" matches only a row that carries it.
    AppLovinAd::Instance().countryCode.reset();
    dm.RemoteConfig.Ads_CDXEcpm = {{"???", 60, 45, 30, 15, 5}};
    EXPECT_EQ(AfterVideo("3"), 60);
}

TEST(Cooldown, EarlyPlayersAndFailedSettings) {
    DataManager& dm = Player("DE");
    dm.SetMultiLevelProgress(13); // 13 + 1 < 15: unchanged
    EXPECT_EQ(AfterVideo("3", 4), 4);
    dm.SetMultiLevelProgress(14);
    EXPECT_EQ(AfterVideo("3", 4), 60);
    // Settings failed: the built-in row (10 s each) is both thresholds and seconds.
    dm.RemoteError = true;
    EXPECT_EQ(AfterVideo("9.5"), 10);
    EXPECT_EQ(AfterVideo("10"), 0);
}

TEST(Cooldown, CountsRealSecondsWhateverTheGameSpeed) {
    TimeManagerMono* t = TimeManagerMono::Instance();
    t->ADCDSeconds = 2;
    engine::Time::SetTimeScale(2);
    engine::Loop::StepFrames(60); // one real second
    EXPECT_NEAR(t->ADCDSeconds, 1, 0.02);
    engine::Time::SetTimeScale(0);
    engine::Loop::StepFrames(61);
    EXPECT_LE(t->ADCDSeconds, 0);
    EXPECT_GT(t->ADCDSeconds, -0.05);
}

TEST(Cooldown, TimeSpanTexts) {
    constexpr int64_t s = 10'000'000;
    const std::vector<std::pair<int64_t, std::string>> cases = {
        {10 * s, "00:00:10        "},
        {0, "00:00:00        "},
        {(3600 + 61) * s, "01:01:01        "},
        {(86400 + 5) * s, "1.00:00:05        "},
        {15 * s + 5'000'000, "00:00:15.5000000"},
        {-10 * s, "-00:00:10        "},
    };
    for (const auto& [ticks, text] : cases)
        EXPECT_EQ(TimeManagerMono::CreateTimeSpan(ticks), text);
    // The overlay's label: 9.3 s left shows 00:00:10.
    EXPECT_EQ(TimeManagerMono::CreateTimeSpan(int64_t(9.3f + 1) * s), "00:00:10        ");
}

// The remote settings record: a partial settings object read ignoring case keeps every other default.
#include "data/RemoteSettingConfig.h"

#include <gtest/gtest.h>

using engine::Json;

TEST(RemoteSettingConfig, APartialObjectChangesOnlyItsKeys) {
    RemoteSettingConfig config;
    // The keys differ in case from the field names, such as ADS_RETENTION for Ads_Retention, and
    // one matches no field at all. That one is reported as unknown and does not stop the rest from
    // being read.
    const Json partial = {{"videocoin", 80},
                          {"ADS_RETENTION", {2, 9}},
                          {"Ads_RegionXEcpm", {{{"country", "BR"}, {"vlow", 1}, {"vhigh", 9}}}},
                          {"GiftPackItems", {{{"id", 1}, {"itemId", 0}, {"num", 600}}}},
                          {"GmoControl", {{{"country", "US"}, {"level", 18}}}},
                          {"NotAField", 1}};
    const auto report = RemoteSettingConfig::Fields().FromJson(config, partial, /*ignoreCase=*/true);
    EXPECT_EQ(report.unknown, std::vector<std::string>{"NotAField"});
    EXPECT_EQ(config.VideoCoin, 80);
    EXPECT_EQ(config.Ads_Retention, (std::vector<int>{2, 9}));
    // The row gives only vlow and vhigh, so the three values between them stay 0.
    EXPECT_EQ(config.Ads_RegionXEcpm, (std::vector<RegionXEcpm>{{"BR", 1, 0, 0, 0, 9}}));
    EXPECT_EQ(config.GiftPackItems, (std::vector<ItemData>{{1, 0, 600}}));
    ASSERT_EQ(config.GmoControl.size(), 1u);
    EXPECT_EQ(config.GmoControl[0].GmoPassedHpMulti, 1.0f); // its own default kept

    // Starts from the defaults and takes over the rows already checked above, so the comparison of
    // whole records is left to prove that no other field moved.
    RemoteSettingConfig expected;
    expected.VideoCoin = 80;
    expected.Ads_Retention = {2, 9};
    expected.Ads_RegionXEcpm = config.Ads_RegionXEcpm;
    expected.GiftPackItems = config.GiftPackItems;
    expected.GmoControl = config.GmoControl;
    EXPECT_EQ(config, expected);
    EXPECT_EQ(RemoteSettingConfig{}.Ads_GameTime, (std::vector<int>{1, 2, 3, 4, 5, 10, 15, 20, 30}));
    EXPECT_EQ(RemoteSettingConfig{}.CloseMenuInsertADCountry, (std::vector<std::string>{"cn", "CN"}));
}

// Typed preferences kept as JSON text: absent keys, lists, doubles, objects of none, and damaged text.
#include "data/ToolsPreference.h"
#include "data/RegionXEcpm.h"

#include <gtest/gtest.h>

// An absent key gives the type's default value, 0 for int and none for an optional. The stored
// string is checked as well as the value read back, because the text format is part of what must
// stay stable.
TEST(ToolsPreference, ValuesRoundTripAsJsonTextAndAbsentKeysGiveTheDefault) {
    EXPECT_EQ(Tools::GetPreference<int>("never"), 0);
    EXPECT_EQ(Tools::GetPreference<std::optional<RegionXEcpm>>("never"), std::nullopt);

    Tools::SetPreference("modeNumList", std::vector<int>{120, 85, 9});
    EXPECT_EQ(engine::PrefStore::Instance().GetString("modeNumList"), "[120,85,9]");
    EXPECT_EQ(Tools::GetPreference<std::vector<int>>("modeNumList"), (std::vector<int>{120, 85, 9}));

    Tools::SetPreference("lastLoginTime", 1766836887123.5);
    EXPECT_DOUBLE_EQ(Tools::GetPreference<double>("lastLoginTime"), 1766836887123.5);

    Tools::SetPreference("band", std::optional<RegionXEcpm>(RegionXEcpm("BR", 1, 2, 3, 4, 5)));
    EXPECT_EQ(Tools::GetPreference<std::optional<RegionXEcpm>>("band"), RegionXEcpm("BR", 1, 2, 3, 4, 5));
    Tools::SetPreference("band", std::optional<RegionXEcpm>());
    // None is stored as empty text, not as JSON null, and reading that empty text gives none
    // again.
    EXPECT_EQ(engine::PrefStore::Instance().GetString("band"), "");
    EXPECT_EQ(Tools::GetPreference<std::optional<RegionXEcpm>>("band"), std::nullopt);
}

TEST(ToolsPreference, TextThatIsNotJsonOfTheTypeIsAnErrorForTheCaller) {
    // Written straight to the store to get past SetPreference. "[1," fails to parse, while the
    // quoted x is valid JSON of the wrong type; both errors derive from the exception class
    // expected here.
    engine::PrefStore::Instance().SetString("modeNumList", "[1,");
    EXPECT_THROW(Tools::GetPreference<std::vector<int>>("modeNumList"), nlohmann::json::exception);
    engine::PrefStore::Instance().SetString("modeNumList", "\"x\"");
    EXPECT_THROW(Tools::GetPreference<std::vector<int>>("modeNumList"), nlohmann::json::exception);
}

// The game binary's asset search: the binary's neighbourhood first, then the configured source folder
// and the installed folder; a folder counts only with scenes and tables in it; none found is none.
#include "app/AssetSearch.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

TEST(AssetSearch, TheBinarysOwnTreeComesBeforeTheSourceAndInstalledFolders) {
    ::unsetenv("KM_ASSETS");
    const auto c = app::AssetCandidates("/opt/game/bin/kestrelmoor");
    ASSERT_GE(c.size(), 4u);
    EXPECT_EQ(c[0], fs::path("/opt/game/bin/../share/kestrelmoor/assets"));
    EXPECT_EQ(c[1], fs::path("/opt/game/bin/assets"));
    EXPECT_EQ(c[2], fs::path("/opt/game/assets"));
    EXPECT_EQ(c[c.size() - 1].filename(), "assets"); // the installed folder last
}

TEST(AssetSearch, OnlyAFolderWithScenesAndTablesCounts) {
    const fs::path half = kmtest::TestDir() / "half", whole = kmtest::TestDir() / "whole";
    fs::create_directories(half / "scenes");
    fs::create_directories(whole / "scenes");
    fs::create_directories(whole / "tables");
    EXPECT_FALSE(app::FindAssets({half, kmtest::TestDir() / "missing"}));
    EXPECT_EQ(app::FindAssets({half, whole}), fs::weakly_canonical(whole));
}

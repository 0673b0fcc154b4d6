// Preference store: values by kind across a reopen, keys and values as plain data, recovery from a
// file SQLite cannot use.
#include "engine/store/PrefStore.h"

#include "engine/core/Paths.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {
namespace fs = std::filesystem;
using engine::PrefStore;

fs::path StoreFile() {
    return kmtest::TestDir() / "prefs.sqlite3";
}

std::vector<fs::path> FilesStartingWith(const std::string& prefix) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(kmtest::TestDir()))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    return out;
}

TEST(PrefStore, ValuesOfEachKindSurviveAReopen) {
    {
        PrefStore p(StoreFile());
        EXPECT_TRUE(p.SetInt("LastDayOfYear", 300));
        EXPECT_TRUE(p.SetInt("negative", -2147483647 - 1));
        EXPECT_TRUE(p.SetFloat("volume", 0.1f));
        EXPECT_TRUE(p.SetString("CustomLanguage", "zh-TW"));
        EXPECT_TRUE(p.SetString("empty", ""));
        EXPECT_TRUE(p.SetString("utf8", "信号格 \xF0\x9F\x98\x80"));
        EXPECT_TRUE(p.SetInt("LastDayOfYear", 301)); // overwrite keeps one row
    }
    PrefStore p(StoreFile());
    EXPECT_FALSE(p.InMemory());
    EXPECT_EQ(p.GetInt("LastDayOfYear"), 301);
    EXPECT_EQ(p.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(p.GetFloat("volume"), 0.1f);
    EXPECT_EQ(p.GetString("CustomLanguage"), "zh-TW");
    EXPECT_TRUE(p.HasKey("empty"));
    EXPECT_EQ(p.GetString("empty", "default"), "");
    EXPECT_EQ(p.GetString("utf8"), "信号格 \xF0\x9F\x98\x80");
}

TEST(PrefStore, KeysAndValuesWithQuotesAndSqlAreJustText) {
    const std::string key = "k'); DROP TABLE prefs; --\"";
    const std::string value = "Robert'); DELETE FROM prefs; SELECT ('";
    {
        PrefStore p(StoreFile());
        p.SetInt("other", 5);
        EXPECT_TRUE(p.SetString(key, value));
        EXPECT_TRUE(p.SetString("plain", key));
    }
    PrefStore p(StoreFile());
    EXPECT_EQ(p.GetString(key), value);
    EXPECT_EQ(p.GetString("plain"), key);
    EXPECT_EQ(p.GetInt("other"), 5);
    EXPECT_FALSE(p.HasKey("k"));
    EXPECT_TRUE(p.DeleteKey(key));
    EXPECT_FALSE(p.HasKey(key));
    EXPECT_EQ(p.GetInt("other"), 5);
}

TEST(PrefStore, ReadOfAnotherKindOrAbsentKeyGivesTheDefault) {
    PrefStore p(StoreFile());
    p.SetInt("i", 3);
    p.SetFloat("f", 1.5f);
    p.SetString("s", "4");
    EXPECT_EQ(p.GetInt("f", -1), -1);
    EXPECT_EQ(p.GetInt("s", -1), -1);
    EXPECT_EQ(p.GetFloat("i", -1), -1);
    EXPECT_EQ(p.GetString("i", "d"), "d");
    EXPECT_EQ(p.GetInt("absent", 9), 9);
    EXPECT_TRUE(p.HasKey("f"));
}

TEST(PrefStore, DeleteKeyAndDeleteAll) {
    PrefStore p(StoreFile());
    p.SetInt("a", 1);
    p.SetInt("b", 2);
    EXPECT_TRUE(p.DeleteKey("a"));
    EXPECT_TRUE(p.DeleteKey("never-set"));
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_TRUE(p.HasKey("b"));
    EXPECT_TRUE(p.DeleteAll());
    EXPECT_FALSE(p.HasKey("b"));
    p.SetInt("c", 3); // still usable after clearing
    EXPECT_EQ(p.GetInt("c"), 3);
}

TEST(PrefStore, UnusableFileIsMovedAsideAndANewStoreMade) {
    const std::string garbage = "this is not a database, it is a note the player left here";
    std::ofstream(StoreFile(), std::ios::binary) << garbage;
    kmtest::LogCapture log;
    {
        PrefStore p(StoreFile());
        EXPECT_FALSE(p.InMemory());
        EXPECT_TRUE(p.SetInt("a", 1));
    }
    EXPECT_TRUE(log.Has("prefs", "moved the unusable store"));
    auto moved = FilesStartingWith("prefs.sqlite3.bad-");
    ASSERT_EQ(moved.size(), 1u);
    std::ifstream in(moved[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
    EXPECT_EQ(PrefStore(StoreFile()).GetInt("a"), 1);
}

TEST(PrefStore, NoUsableFolderFallsBackToMemory) {
    std::ofstream(kmtest::TestDir() / "a-file") << "x";
    kmtest::LogCapture log;
    PrefStore p(kmtest::TestDir() / "a-file" / "prefs.sqlite3");
    EXPECT_TRUE(p.InMemory());
    EXPECT_TRUE(p.SetString("k", "v"));
    EXPECT_EQ(p.GetString("k"), "v");
    EXPECT_TRUE(log.Has("prefs", "only for this run"));
}

TEST(PrefStore, InstanceLivesInTheDataFolder) {
    PrefStore::Instance().SetInt("FirstLoginDay", 12);
    EXPECT_EQ(PrefStore::Instance().File(), engine::DataDir() / "prefs.sqlite3");
    EXPECT_TRUE(fs::exists(engine::DataDir() / "prefs.sqlite3"));
}

} // namespace

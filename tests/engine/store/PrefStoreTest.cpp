// Preference store: values by kind across a reopen, keys and values as plain data, the journal, recovery
// from a damaged file, and a file locked by another process left alone.
#include "engine/store/PrefStore.h"

#include "engine/core/Paths.h"
#include "engine/store/Settings.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

namespace {
namespace fs = std::filesystem;
using engine::PrefStore;

// Exercises PrefStore on a file in the test folder, mostly by writing in an inner scope, letting
// that store close, and opening a second one to see what reached the disk. OtherConnection opens
// the same file directly through SQLite, to ask for the journal mode or to hold a lock against the
// store. The damage and lock tests also read the log and look for files moved aside. The
// store_full_flush setting chooses the journal, so tests set it before they open a store.
fs::path StoreFile() {
    return kmtest::TestDir() / "prefs.sqlite3";
}

// Matches only at the start of the name. The prefix "prefs.sqlite3" therefore also finds SQLite's
// side files such as "-wal" and the ".bad-" copies, which lets a loop clear the whole set.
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
        // The lowest 32-bit int, written as a subtraction because 2147483648 alone does not fit in
        // an int.
        EXPECT_TRUE(p.SetInt("negative", -2147483647 - 1));
        EXPECT_TRUE(p.SetFloat("volume", 0.1f));
        EXPECT_TRUE(p.SetString("CustomLanguage", "zh-TW"));
        EXPECT_TRUE(p.SetString("empty", ""));
        // The escaped bytes are one four-byte UTF-8 character, longer than the three-byte ones
        // before it.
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
    // A stored empty string is a value, so the default must not replace it.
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
    // Would be true if the key had been cut at its first quote.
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
    // Kinds are never converted: the text "4" is not parsed as an int, and the int 3 is not
    // widened to a float. HasKey below still finds a key whatever kind was asked for.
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
    // True means that the key is absent afterwards, not that a row was removed.
    EXPECT_TRUE(p.DeleteKey("never-set"));
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_TRUE(p.HasKey("b"));
    EXPECT_TRUE(p.DeleteAll());
    EXPECT_FALSE(p.HasKey("b"));
    p.SetInt("c", 3); // still usable after clearing
    EXPECT_EQ(p.GetInt("c"), 3);
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A second connection of the kind another process would hold, on the same file.
struct OtherConnection {
    sqlite3* db = nullptr;
    OtherConnection() { sqlite3_open(StoreFile().c_str(), &db); }
    ~OtherConnection() { sqlite3_close(db); }
    // Joins the first column of all result rows, with NULL as empty text. An error replaces
    // whatever was collected, so comparing with "" proves that a statement without rows succeeded.
    std::string Exec(const char* sql) {
        std::string out;
        char* err = nullptr;
        sqlite3_exec(
            db, sql,
            [](void* o, int, char** values, char**) {
                *static_cast<std::string*>(o) += values[0] ? values[0] : "";
                // Any other value would make sqlite3_exec abort the query.
                return 0;
            },
            &out, &err);
        if (err) out = std::string("error: ") + err;
        sqlite3_free(err);
        return out;
    }
};

TEST(PrefStore, CommitsGoToAWriteAheadLogUnlessFullFlushing) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "full flush" : "default");
        // Write-ahead mode is recorded in the database file, so the second pass must not inherit
        // the file of the first.
        fs::remove_all(kmtest::TestDir());
        fs::create_directories(kmtest::TestDir());
        if (full) engine::Settings::Instance().Set("store_full_flush", true);
        {
            PrefStore p(StoreFile());
            ASSERT_TRUE(p.SetInt("a", 1));
            // Checked while the store is open, because SQLite normally deletes the log when the
            // last connection closes.
            EXPECT_EQ(fs::exists(StoreFile().string() + "-wal"), !full);
        }
        EXPECT_EQ(OtherConnection().Exec("PRAGMA journal_mode"), full ? "delete" : "wal");
        EXPECT_EQ(PrefStore(StoreFile()).GetInt("a"), 1);
    }
}

TEST(PrefStore, DamagedFileIsMovedAsideAndANewStoreMade) {
    {
        PrefStore p(StoreFile());
        for (int i = 0; i < 20; ++i)
            p.SetString("key" + std::to_string(i), "value");
    }
    std::string db = ReadAll(StoreFile());
    // The overwrite below covers bytes 4096 to 8191, so the file must hold at least that much.
    ASSERT_GE(db.size(), 8192u);
    std::string pageTwoScribbled = db;
    // The first 4096 bytes, with SQLite's header, stay intact. The file still looks like a
    // database, and a check of the header alone would miss the damage.
    std::fill(pageTwoScribbled.begin() + 4096, pageTwoScribbled.begin() + 8192, '\x55');
    const std::pair<const char*, std::string> cases[] = {
        {"not a database", "this is not a database, it is a note the player left here"},
        {"a scribbled page", pageTwoScribbled},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        // Also removes the copy moved aside by the previous case, since exactly one is expected
        // below.
        for (const auto& f : FilesStartingWith("prefs.sqlite3"))
            fs::remove(f);
        std::ofstream(StoreFile(), std::ios::binary) << bytes;
        kmtest::LogCapture log;
        {
            PrefStore p(StoreFile());
            EXPECT_FALSE(p.InMemory());
            EXPECT_TRUE(p.SetInt("a", 1));
        }
        EXPECT_TRUE(log.Has("prefs", "moved the damaged store"));
        auto moved = FilesStartingWith("prefs.sqlite3.bad-");
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadAll(moved[0]), bytes);
        EXPECT_EQ(PrefStore(StoreFile()).GetInt("a"), 1);
    }
}

// Another process in a write transaction: the store is never taken for damaged. Over the write-ahead
// log it still reads (and writes fail until the other commits); over a rollback journal (a store of an
// older build) it cannot even read, and runs on memory for the run. The other's data survives.
TEST(PrefStore, StoreLockedByAnotherProcessIsLeftAsItIs) {
    for (bool wal : {true, false}) {
        SCOPED_TRACE(wal ? "write-ahead log" : "rollback journal");
        for (const auto& f : FilesStartingWith("prefs.sqlite3"))
            fs::remove(f);
        // Full flushing yields the rollback journal. The setting is dropped again before the store
        // under test opens, so that one meets such a file under default settings.
        engine::Settings::Instance().Set("store_full_flush", !wal);
        PrefStore(StoreFile()).SetInt("LastDayOfYear", 300);
        engine::Settings::Instance().Unset("store_full_flush");

        OtherConnection other;
        ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('other', 1)"), "");
        kmtest::LogCapture log;
        {
            PrefStore p(StoreFile());
            // With the log: on file, reads 300, and the write fails. With the rollback journal: in
            // memory, where the key is absent and reads 0, and the write succeeds there.
            EXPECT_EQ(p.InMemory(), !wal);
            EXPECT_EQ(p.GetInt("LastDayOfYear"), wal ? 300 : 0);
            EXPECT_EQ(p.SetInt("LastYear", 2026), !wal);
        }
        EXPECT_FALSE(log.Has("prefs", "moved"));
        EXPECT_EQ(FilesStartingWith("prefs.sqlite3.bad").size(), 0u);
        EXPECT_EQ(other.Exec("COMMIT"), "");
        // Opened after the commit, so both the other connection's row and the value from before
        // the lock must be readable.
        PrefStore after(StoreFile());
        EXPECT_EQ(after.GetInt("other"), 1);
        EXPECT_EQ(after.GetInt("LastDayOfYear"), 300);
    }
}

TEST(PrefStore, NoUsableFolderFallsBackToMemory) {
    // A regular file stands where the folder should be, so neither folder nor store can be
    // created, whatever the user's permissions.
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

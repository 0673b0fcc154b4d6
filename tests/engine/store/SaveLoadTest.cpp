// Save/load manager: round trips, records of older and newer builds, damaged files and interrupted
// saves.
#include "engine/store/SaveLoad.h"
#include "engine/store/SaveRoundTrip.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {
namespace fs = std::filesystem;
using engine::FieldTable;
using engine::LoadStatus;
using engine::SaveLoad;

// Saves records described by field tables, then loads them back as the same type, as an older or
// newer type, or after their files were tampered with. SaveNow puts a record on the disk before it
// returns, while FileBytes and WriteBytes reach the files behind the manager's back. Many tests
// make two saves first, so that the main file and its backup hold different Coin values and the
// number loaded tells which file it came from. The save folder and the stop step are shared state,
// so loops that need a fresh start wipe the folder, and the stop step is reset after use.
struct Item {
    int id = 0;
    std::string name;
    static const FieldTable<Item>& Fields() {
        static const auto t = FieldTable<Item>().Add("id", &Item::id).Add("name", &Item::name);
        return t;
    }
};

// The record as this build has it.
struct Record {
    // The initial values here double as load defaults: a field that is missing from the file, or
    // has the wrong type there, keeps them.
    int Coin = 0;
    float volume = 1;
    std::string AorB = "UnInit";
    std::vector<int> TicketBuy{0, 0, 0, 0, 0, 0};
    std::map<int, int> SkinData;
    std::map<std::string, std::vector<Item>> bags;
    std::vector<std::vector<float>> grid;
    Item favourite;
    // The table is built once, on the first call. Its names are the keys in the saved file, so
    // changing one makes older saves report the old key as unknown and load the default for the
    // new one.
    static const FieldTable<Record>& Fields() {
        static const auto t = FieldTable<Record>()
                                  .Add("Coin", &Record::Coin)
                                  .Add("volume", &Record::volume)
                                  .Add("AorB", &Record::AorB)
                                  .Add("TicketBuy", &Record::TicketBuy)
                                  .Add("SkinData", &Record::SkinData)
                                  .Add("bags", &Record::bags)
                                  .Add("grid", &Record::grid)
                                  .Add("favourite", &Record::favourite);
        return t;
    }
};

// The same record as an older build saved it: fewer fields, one of them gone since.
struct OldRecord {
    int Coin = 0;
    int retired = 0;
    static const FieldTable<OldRecord>& Fields() {
        static const auto t =
            FieldTable<OldRecord>().Add("Coin", &OldRecord::Coin).Add("retired", &OldRecord::retired);
        return t;
    }
};

// Only Coin varies, to tell saves apart. The rest covers awkward shapes: an empty bag, an empty
// grid row, a map entry with value 0, and a float with no exact binary form.
Record Sample(int coin) {
    Record r;
    r.Coin = coin;
    r.volume = 0.3f;
    r.AorB = "B";
    r.TicketBuy = {1, 0, 2, 0, 0, 3};
    r.SkinData = {{10001, 1}, {20001, 1}, {10006, 0}};
    r.bags = {{"store", {{6001, "trap"}, {6002, "mine"}}}, {"empty", {}}};
    r.grid = {{1.5f, 2}, {}, {-0.25f}};
    r.favourite = {7, "lantern"};
    return r;
}

std::vector<std::uint8_t> FileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// Replaces the file directly, so no backup is made and the manager is not told.
void WriteBytes(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A save that is on the disk when it returns: saves in a row would otherwise replace each other.
template <class T> bool SaveNow(std::string_view name, const T& record) {
    // The result is taken before the flush. A write that fails later does not change it and shows
    // only in the log or in what loads.
    const bool ok = bool(SaveLoad::Save(name, record));
    SaveLoad::Flush();
    return ok;
}

std::vector<fs::path> DamagedCopies(std::string_view prefix) {
    std::vector<fs::path> found;
    // The suffix right after the prefix keeps the two kinds apart: "save" matches
    // "save.damaged-..." but not "save.bak.damaged-...".
    for (const auto& e : fs::directory_iterator(SaveLoad::Folder()))
        if (e.path().filename().string().rfind(std::string(prefix) + ".damaged-", 0) == 0)
            found.push_back(e.path());
    return found;
}

TEST(SaveLoad, RoundTripKeepsEveryFieldOfNestedListsAndMaps) {
    EXPECT_EQ(engine::SaveRoundTripDiff(Sample(1234)), std::vector<std::string>{});
    // The defaults matter too, as here the maps and the grid are empty.
    EXPECT_EQ(engine::SaveRoundTripDiff(Record{}), std::vector<std::string>{});
}

TEST(SaveLoad, NoFileLoadsNothing) {
    auto r = SaveLoad::Load<Record>("kestrelmoor_saved_data");
    EXPECT_EQ(r.status, LoadStatus::Missing);
    EXPECT_FALSE(r.value.has_value());
}

TEST(SaveLoad, OlderRecordLoadsWithDefaultsForMissingFields) {
    // Coin is 55 and retired is 9; only Coin has a place in Record.
    ASSERT_TRUE(SaveNow("save", OldRecord{55, 9}));
    kmtest::LogCapture log;
    auto r = SaveLoad::Load<Record>("save");
    ASSERT_TRUE(r.Loaded());
    EXPECT_EQ(r.value->Coin, 55);
    EXPECT_EQ(r.value->AorB, "UnInit");
    EXPECT_EQ(r.value->TicketBuy, std::vector<int>(6, 0));
    EXPECT_TRUE(r.value->SkinData.empty());
    // A stored key that the type lacks is reported, and the load still succeeds.
    EXPECT_EQ(r.fields.unknown, std::vector<std::string>{"retired"});
}

TEST(SaveLoad, NewerRecordLoadsIntoAnOlderType) {
    ASSERT_TRUE(SaveNow("save", Sample(77)));
    kmtest::LogCapture log;
    auto r = SaveLoad::Load<OldRecord>("save");
    ASSERT_TRUE(r.Loaded());
    EXPECT_EQ(r.value->Coin, 77);
    EXPECT_EQ(r.value->retired, 0);
    // Record has eight fields and OldRecord shares only Coin, which leaves seven.
    EXPECT_EQ(r.fields.unknown.size(), 7u);
}

TEST(SaveLoad, ValueOfTheWrongTypeKeepsThatFieldsDefaultOnly) {
    // Written as plain JSON, because the field table could not produce text under an int field.
    ASSERT_TRUE(SaveLoad::SaveJson("save", {{"Coin", "lots"}, {"AorB", "A"}}));
    kmtest::LogCapture log;
    auto r = SaveLoad::Load<Record>("save");
    ASSERT_TRUE(r.Loaded());
    EXPECT_EQ(r.value->Coin, 0);
    EXPECT_EQ(r.value->AorB, "A");
    ASSERT_EQ(r.fields.invalid.size(), 1u);
    EXPECT_EQ(r.fields.invalid[0].first, "Coin");
}

TEST(SaveLoad, EachSaveKeepsThePreviousAsBackup) {
    ASSERT_TRUE(SaveNow("save", Sample(1)));
    // The first save has no earlier file to keep.
    EXPECT_FALSE(SaveLoad::HasBackup("save"));
    ASSERT_TRUE(SaveNow("save", Sample(2)));
    ASSERT_TRUE(SaveNow("save", Sample(3)));
    // After saves 1, 2 and 3 the main file holds 3 and the backup 2; save 1 is gone, as only one
    // earlier state is kept.
    EXPECT_EQ(SaveLoad::Load<Record>("save").value->Coin, 3);
    EXPECT_EQ(SaveLoad::LoadBackup<Record>("save").value->Coin, 2);
    EXPECT_FALSE(fs::exists(SaveLoad::PathOf("save").string() + ".tmp"));
}

TEST(SaveLoad, DamagedFileGivesTheErrorIsMovedAsideAndTheBackupStays) {
    ASSERT_TRUE(SaveNow("save", Sample(1)));
    ASSERT_TRUE(SaveNow("save", Sample(2)));
    const auto good = FileBytes(SaveLoad::PathOf("save"));
    // The last two cases are the subtle ones: "not a record" is well-formed CBOR with an array at
    // the top, and "trailing bytes" is a complete record plus one byte, so decoding must reject
    // input it has not used up.
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {
        {"truncated", {good.begin(), good.begin() + good.size() / 2}},
        {"cut by one byte", {good.begin(), good.end() - 1}},
        {"empty", {}},
        {"garbage", {'G', 'A', 'R', 0xff, 0x00, 0x13, 0x37, 'b', 'a', 'g', 'e'}},
        {"not a record", engine::Json::to_cbor(engine::Json::array({1, 2}))},
        {"trailing bytes",
         [&] {
             auto v = good;
             v.push_back(0);
             return v;
         }()},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        // Rewritten on each pass because the load moves the damaged file away. The backup is never
        // rewritten, so every case also proves that the earlier ones left it alone.
        WriteBytes(SaveLoad::PathOf("save"), bytes);
        kmtest::LogCapture log;
        auto r = SaveLoad::Load<Record>("save");
        EXPECT_EQ(r.status, LoadStatus::Damaged);
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(log.Has("save", "unreadable"));
        ASSERT_FALSE(r.movedTo.empty());
        EXPECT_EQ(FileBytes(r.movedTo), bytes);
        EXPECT_FALSE(fs::exists(SaveLoad::PathOf("save")));
        auto backup = SaveLoad::LoadBackup<Record>("save");
        ASSERT_TRUE(backup.Loaded());
        EXPECT_EQ(backup.value->Coin, 1);
    }
}

TEST(SaveLoad, SavingOverADamagedFileKeepsItAndTheGoodBackup) {
    ASSERT_TRUE(SaveNow("save", Sample(1)));
    ASSERT_TRUE(SaveNow("save", Sample(2)));
    const std::vector<std::uint8_t> junk{0xde, 0xad};
    WriteBytes(SaveLoad::PathOf("save"), junk);
    kmtest::LogCapture log;
    // An ordinary save would turn the current file into the backup. Here that would replace the
    // good record with junk, so the junk goes aside and the backup stays at 1; Coin 2 was lost
    // when the junk overwrote it.
    ASSERT_TRUE(SaveNow("save", Sample(3)));
    EXPECT_EQ(SaveLoad::Load<Record>("save").value->Coin, 3);
    EXPECT_EQ(SaveLoad::LoadBackup<Record>("save").value->Coin, 1);
    auto damaged = DamagedCopies("save");
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(FileBytes(damaged[0]), junk);
}

// The save and its backup both unreadable: each is kept aside, whether a load or a save finds them,
// and later saves never replace them.
TEST(SaveLoad, DamagedSaveAndDamagedBackupAreBothKept) {
    const std::vector<std::uint8_t> junkMain{0xde, 0xad}, junkBak{0xbe, 0xef, 0x01};
    for (bool loadFirst : {true, false}) {
        SCOPED_TRACE(loadFirst ? "loaded first" : "saved over");
        fs::remove_all(SaveLoad::Folder());
        // Recreated by hand, because WriteBytes does not make folders.
        fs::create_directories(SaveLoad::Folder());
        WriteBytes(SaveLoad::PathOf("save"), junkMain);
        WriteBytes(SaveLoad::PathOf("save.bak"), junkBak);
        kmtest::LogCapture log;
        if (loadFirst) {
            EXPECT_EQ(SaveLoad::Load<Record>("save").status, LoadStatus::Damaged);
            auto backup = SaveLoad::LoadBackup<Record>("save");
            EXPECT_EQ(backup.status, LoadStatus::Damaged);
            EXPECT_FALSE(backup.movedTo.empty());
            EXPECT_FALSE(SaveLoad::HasBackup("save"));
        }
        // When nothing was loaded first, this save is the one that finds the junk in the main
        // file.
        SaveNow("save", Sample(1));
        SaveNow("save", Sample(2)); // the one that would replace an unreadable backup
        EXPECT_EQ(SaveLoad::Load<Record>("save").value->Coin, 2);
        EXPECT_EQ(SaveLoad::LoadBackup<Record>("save").value->Coin, 1);
        auto mains = DamagedCopies("save"), baks = DamagedCopies("save.bak");
        // Exactly one copy of each, so a file already moved aside by a load is not kept a second
        // time by the saves.
        ASSERT_EQ(mains.size(), 1u);
        ASSERT_EQ(baks.size(), 1u);
        EXPECT_EQ(FileBytes(mains[0]), junkMain);
        EXPECT_EQ(FileBytes(baks[0]), junkBak);
    }
}

TEST(SaveLoad, SaveStoppedBeforeTheRenameLeavesThePreviousFileIntact) {
    for (auto step : {engine::SaveStep::AfterTempWrite, engine::SaveStep::AfterBackup}) {
        SCOPED_TRACE(int(step));
        // The folder is not recreated here, so the manager has to do it.
        fs::remove_all(SaveLoad::Folder());
        ASSERT_TRUE(SaveNow("save", Sample(1)));
        ASSERT_TRUE(SaveNow("save", Sample(2)));
        // Set only after two complete saves, which leave 2 in the main file and 1 in the backup.
        SaveLoad::StopAtForTest(step);
        {
            kmtest::LogCapture log;
            // The result is ignored on purpose: the stop happens during the write, so the log is
            // checked instead.
            SaveNow("save", Sample(3));
            EXPECT_TRUE(log.Has("save", "cannot save save: stopped after"));
        }
        // Without this reset the save of 4 below would stop as well.
        SaveLoad::StopAtForTest(engine::SaveStep::None);
        EXPECT_EQ(SaveLoad::Load<Record>("save").value->Coin, 2);
        int backup = SaveLoad::LoadBackup<Record>("save").value->Coin;
        // Stopped after the temp file, the backup is still 1. Stopped after the backup step, 2 has
        // already been copied there while the main file also holds 2.
        EXPECT_EQ(backup, step == engine::SaveStep::AfterBackup ? 2 : 1);
        // The next save goes through over the leftover temp file.
        ASSERT_TRUE(SaveNow("save", Sample(4)));
        EXPECT_EQ(SaveLoad::Load<Record>("save").value->Coin, 4);
        // The main file held 2 after either stop, so both cases end with the same backup.
        EXPECT_EQ(SaveLoad::LoadBackup<Record>("save").value->Coin, 2);
    }
}

TEST(SaveLoad, NamesMustBePlainFileNames) {
    kmtest::LogCapture log;
    for (const char* name : {"", ".", "..", "../escape", "a/b", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SaveNow(name, Sample(1)));
        // Failed, not Missing: a bad name is refused rather than treated as a save that does not
        // exist yet.
        EXPECT_EQ(SaveLoad::Load<Record>(name).status, LoadStatus::Failed);
    }
    // "../escape" would have landed here, beside the save folder.
    EXPECT_FALSE(fs::exists(SaveLoad::Folder().parent_path() / "escape"));
}

} // namespace

// Loading the saved record (fresh, older, damaged, from its backup), the repairs, the daily reset, the
// login-day count, the retention events and the play-time counters.
#include "data/DataFixtures.h"
#include "data/DataManager.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SaveLoad.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>

using engine::Json;
using engine::PrefStore;
using kmtest::Analytics;
using kmtest::Day;
using kmtest::Launch;
using Kind = AnalyticsRecorder::Kind;
namespace fs = std::filesystem;

namespace {
// The folder is made first because an ofstream creates no directories, and a test may call this
// before anything was saved. The stream is a temporary, so the file is closed and complete when
// the function returns. Binary mode keeps the bytes exactly as given.
void WriteFile(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Matches on the file name alone. The directory iterator throws when the folder does not exist, so
// call this once something has been written, and it promises no order, so the tests look only at
// the number found.
std::vector<fs::path> DamagedFiles() {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(engine::SaveLoad::Folder()))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(e.path());
    return found;
}

/// Sets every value the daily reset clears, so a test can see which ones it touched.
void MarkDailyValues(GameDataStruct& r) {
    r.HasCheck = r.DailySpecials = r.VideoCount = r.BuyDiamondCount = r.VoteCount = 1;
    // Zero, because the reset gives 1; a 1 here would look fresh even if the reset had skipped the
    // field.
    r.LuckyWheelFreeTimes = 0;
    r.LuckyWheelVideoTimes = 3;
    r.DayGameTime = 42;
    // Six entries, the same length as the list of zeros a reset leaves.
    r.TicketBuy = {1, 1, 1, 1, 1, 1};
    r.FreeCoinCount = r.TrySkinPaymentShow1 = r.TrySkinPaymentShow2 = 1;
    r.RemoveAdsDayCount = r.GiftPackDayCount = r.DailySpecialsDayCount = r.SkinBuyDayCount = 1;
    r.TrySkinFreeList = {{10003, 1}};
    r.MainMenuDayFirstShow = 1;
    r.DailyPackAD = 1;
}

// The counterpart of MarkDailyValues: each field marked there is compared here with its value
// after a reset. A new daily field belongs in both, or the tests for a later day will not notice
// whether it is cleared.
bool DailyValuesAreFresh(const GameDataStruct& r) {
    return r.HasCheck == 0 && r.DailySpecials == 0 && r.VideoCount == 0 && r.BuyDiamondCount == 0 &&
           r.VoteCount == 0 && r.LuckyWheelFreeTimes == 1 && r.LuckyWheelVideoTimes == 100 &&
           r.DayGameTime == 0 && r.TicketBuy == std::vector<int>(6, 0) && r.FreeCoinCount == 0 &&
           r.TrySkinPaymentShow1 == 0 && r.TrySkinPaymentShow2 == 0 && r.RemoveAdsDayCount == 0 &&
           r.GiftPackDayCount == 0 && r.DailySpecialsDayCount == 0 && r.SkinBuyDayCount == 0 &&
           r.TrySkinFreeList.empty() && r.MainMenuDayFirstShow == 0 && r.DailyPackAD == 0;
}

/// First launch on `first`, then the record marked and saved; returns the next launch on `next`.
DataManager& MarkedThenRelaunched(const LocalDateTime& first, const LocalDateTime& next) {
    DataManager& dm = Launch(first);
    MarkDailyValues(dm.GameData);
    // The second launch reads the record from storage, so marks left only in memory would not show
    // what the reset does to them.
    dm.SaveData();
    return Launch(next);
}
} // namespace

TEST(DataManagerLoad, FirstLaunchGivesTheRepairedFreshRecordAndTheFirstLoginMarks) {
    DataManager& dm = Launch(Day(2024, 3, 5));
    const GameDataStruct& r = dm.GameData;
    // The repairs: every skill building stocked once, every skin listed, the two in use owned.
    ASSERT_FALSE(dm.SkillBuildings().empty());
    // An empty table would let this loop pass without checking anything, hence the assertion
    // before it.
    for (const auto& row : dm.SkillBuildings())
        EXPECT_EQ(r.ShopData.at(row->id()), 1) << row->id();
    EXPECT_EQ(r.SkinData.size(), dm.Skins().size());
    EXPECT_EQ(r.SkinData.at(10001), 1);
    EXPECT_EQ(r.SkinData.at(20001), 1);
    // at() throws for a missing key, so this checks both that the skin is listed and that it is
    // not owned.
    EXPECT_EQ(r.SkinData.at(10002), 0);
    // The first day's reset ran.
    EXPECT_EQ(r.LuckyWheelVideoTimes, 100);
    EXPECT_EQ(r.DayGameTimeCount, 1);
    EXPECT_TRUE(r.isNewPlayer);
    EXPECT_EQ(dm.daysFarFromFirstLogin, 0);
    EXPECT_EQ(dm.InterAdCount(), 1);

    PrefStore& prefs = PrefStore::Instance();
    // 5 March 2024 is day 31 + 29 + 5 = 65 of a leap year. The first-login and last-login marks
    // agree because this launch is both.
    EXPECT_EQ(prefs.GetInt("FirstLoginDay"), 65);
    EXPECT_EQ(prefs.GetInt("FirstLoginYear"), 2024);
    EXPECT_EQ(prefs.GetInt("LastDayOfYear"), 65);
    EXPECT_EQ(prefs.GetInt("LastYear"), 2024);
    EXPECT_EQ(Analytics().Names(Kind::Event), std::vector<std::string>{"Game_StartOnly"});
    EXPECT_EQ(Analytics().Names(Kind::CloudData).size(), 1u);
    // Loading never saves.
    EXPECT_EQ(kmtest::SavesSeen(), 0);
}

// The launches are at hours 9 and 23 of one date: what counts is the calendar day, not the time
// between them. The marked values checked here all differ from what a reset would give, for
// example 3 wheel videos against 100.
TEST(DataManagerLoad, SameDayRelaunchChangesNoDailyValue) {
    DataManager& dm = MarkedThenRelaunched(Day(2024, 3, 5, 9), Day(2024, 3, 5, 23));
    EXPECT_EQ(dm.GameData.TicketBuy, std::vector<int>(6, 1));
    EXPECT_EQ(dm.GameData.LuckyWheelVideoTimes, 3);
    EXPECT_EQ(dm.GameData.DayGameTime, 42);
    EXPECT_EQ(dm.GameData.DailyPackAD, 1);
    // A launch on a new day leaves this at 1, so 0 shows that the new-day branch was not taken.
    EXPECT_EQ(dm.InterAdCount(), 0);
    EXPECT_TRUE(Analytics().Names(Kind::Event).empty());
}

TEST(DataManagerLoad, ALaterDayResetsEveryDailyValue) {
    // Hour 0 of the next date is already a new day; no full 24 hours have to pass.
    DataManager& dm = MarkedThenRelaunched(Day(2024, 3, 5), Day(2024, 3, 6, 0));
    EXPECT_TRUE(DailyValuesAreFresh(dm.GameData));
    EXPECT_EQ(dm.InterAdCount(), 1);
    EXPECT_EQ(dm.daysFarFromFirstLogin, 1);
    EXPECT_TRUE(Analytics().Names(Kind::Event).empty()); // not a first launch
    // The mark moves from 65 to 66, which is what keeps another launch on the same day from
    // resetting again.
    EXPECT_EQ(PrefStore::Instance().GetInt("LastDayOfYear"), 66);
}

// 6 March 2023 is day 31 + 28 + 6 = 65 and 5 March 2024 is day 31 + 29 + 5 = 65. Comparing the day
// number alone would miss the change, so the year has to be compared too.
TEST(DataManagerLoad, TheSameDayOfTheYearAYearLaterIsANewDay) {
    DataManager& dm = MarkedThenRelaunched(Day(2023, 3, 6), Day(2024, 3, 5)); // both day 65
    EXPECT_TRUE(DailyValuesAreFresh(dm.GameData));
    // One day short of the 366 between 6 March 2023 and 6 March 2024, a span that holds 29
    // February.
    EXPECT_EQ(dm.daysFarFromFirstLogin, 365);
    EXPECT_EQ(PrefStore::Instance().GetInt("LastYear"), 2024);
}

// The count comes from a stored year and day of the year, so each year's own length matters. From
// day 300 of 2023 to day 5 of 2024 it is 365 - 300 + 5 = 70; from day 300 of 2024 it is 366 - 300
// + 5 = 71. Four years from 2020 give 366 + 3 * 365 = 1461.
TEST(DataManagerLoad, DaysSinceTheFirstLoginCountCalendarDays) {
    struct Case {
        int firstYear, firstDay;
        LocalDateTime today;
        int days;
    };
    const Case cases[] = {
        {2024, 60, Day(2024, 3, 5), 5},   // within a year
        {2023, 300, Day(2024, 1, 5), 70}, // over a common year's end
        {2024, 300, Day(2025, 1, 5), 71}, // over a leap year's end
        {2020, 1, Day(2024, 1, 1), 1461}, // four years with one leap day
    };
    for (const Case& c : cases) {
        // Clears what the previous case's launch stored.
        engine::ResetAll();
        PrefStore& prefs = PrefStore::Instance();
        // With a first login already stored, the launch counts from it instead of taking today as
        // the first day. The last login is put on the same date, so today is also a new day.
        prefs.SetInt("FirstLoginYear", c.firstYear);
        prefs.SetInt("FirstLoginDay", c.firstDay);
        prefs.SetInt("LastYear", c.firstYear);
        prefs.SetInt("LastDayOfYear", c.firstDay);
        EXPECT_EQ(Launch(c.today).daysFarFromFirstLogin, c.days) << c.today.ToString();
    }
}

TEST(DataManagerLoad, AnOlderRecordWithFewerFieldsLoadsRepaired) {
    // A record from before most fields existed: some coins, a stock, a bought skin, no skins chosen.
    ASSERT_TRUE(engine::SaveLoad::SaveJson(DataManager::SaveName, Json{{"Coin", 500},
                                                                       {"ShopData", {{6001, 3}}},
                                                                       {"SkinData", {{10004, 1}}},
                                                                       {"PlayerSkin", 0},
                                                                       {"HunterSkin", 20003}}));
    DataManager& dm = Launch(Day(2024, 3, 5));
    const GameDataStruct& r = dm.GameData;
    EXPECT_EQ(r.Coin, 500);
    EXPECT_EQ(r.ShopData.at(6001), 3); // kept
    EXPECT_EQ(r.ShopData.at(6002), 1); // added
    EXPECT_EQ(r.SkinData.at(10004), 1);
    // Skin 0 means none was chosen, so the default is put in its place and marked as owned on the
    // next line.
    EXPECT_EQ(r.PlayerSkin, 10001);
    EXPECT_EQ(r.SkinData.at(10001), 1);
    EXPECT_EQ(r.HunterSkin, 20003);
    EXPECT_EQ(r.SkinData.at(20003), 1); // the hunter skin in use is owned
    // Listed but not owned: the repair gives away the skin in use, here 20003, and not the default
    // hunter skin as well.
    EXPECT_EQ(r.SkinData.at(20001), 0);
    // From here on the fields were absent from the file. They keep their defaults, which are not
    // all zero or empty, so an absent field must not be read as zero.
    EXPECT_EQ(r.WarriorsSkillCD, (std::vector<float>{900, 600, 600}));
    EXPECT_EQ(r.MenuLockList, (std::vector<int>{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(r.DiamondBuy, std::vector<int>(6, 0));
    EXPECT_EQ(r.AorB, "UnInit");
    EXPECT_EQ(r.MultiLevel, 9001);
}

// The literal is split around the field name because a hex escape takes in every hex digit after
// it, and the A would be read as part of \x64. The length 8 is two bytes, four letters and two
// bytes.
TEST(DataManagerLoad, TextThatIsNotUtf8IsDamagedDataForThatFieldAndTheLoadGoesOn) {
    // {"AorB": "\xff"}: well-formed CBOR, so the file is no damaged record, but its text is no text.
    WriteFile(kmtest::SaveFile(), std::string("\xa1\x64"
                                              "AorB"
                                              "\x61\xff",
                                              8));
    // Starts before the launch, since the messages looked for are written while the record loads.
    kmtest::LogCapture log;
    DataManager& dm = Launch(Day(2024, 3, 5));
    EXPECT_EQ(dm.GameData.AorB, "UnInit");
    EXPECT_TRUE(log.Has("save", "field AorB kept its default: text is not valid UTF-8"));
    EXPECT_TRUE(log.Has("data", "savedData:"));
    EXPECT_TRUE(log.Has("data", "LoadData Over"));
    // The fallback of -1 tells a missing mark from a wrong one.
    EXPECT_EQ(PrefStore::Instance().GetInt("LastDayOfYear", -1), 65); // the daily reset ran
    // One bad field costs only that field; the file is not set aside.
    EXPECT_TRUE(DamagedFiles().empty());
}

TEST(DataManagerLoad, ANumberBeyondItsFieldIsReadAsTheNearestBoundAndSavedSo) {
    // One number too high, one too low, and one inside a list, where entries are handled singly:
    // the 1 stays and only 5e9 is brought down to 2147483647.
    ASSERT_TRUE(engine::SaveLoad::SaveJson(
        DataManager::SaveName, Json{{"Coin", 3000000000u}, {"PassLevel", -1e20}, {"DiamondBuy", {1, 5e9}}}));
    kmtest::LogCapture log;
    DataManager& dm = Launch(Day(2024, 3, 5));
    EXPECT_EQ(dm.GameData.Coin, 2147483647);
    EXPECT_EQ(dm.GameData.PassLevel, -2147483648);
    EXPECT_EQ(dm.GameData.DiamondBuy, (std::vector<int>{1, 2147483647}));
    EXPECT_TRUE(log.Has("save", "field Coin: 3000000000 is out of range (-2147483648 to 2147483647); read as "
                                "2147483647"));
    EXPECT_TRUE(log.Has("save", "field PassLevel: -1e+20 is out of range"));
    EXPECT_TRUE(log.Has("save", "field DiamondBuy[1]: 5000000000.0 is out of range"));

    dm.SaveData();
    // Read back as plain JSON. Loading into the record would bring the numbers into range again
    // and hide an unrepaired value in the file.
    const Json saved = engine::SaveLoad::LoadJson(DataManager::SaveName, false).fields;
    EXPECT_EQ(saved["Coin"], 2147483647);
    EXPECT_EQ(saved["PassLevel"], -2147483648);
}

TEST(DataManagerLoad, ASkinTheTablesLackIsReplacedByTheDefaultOne) {
    // The rest of the record is absent, so the skin repair alone explains the result. The
    // replacement must also be owned, or the player would wear a skin not in the collection.
    ASSERT_TRUE(engine::SaveLoad::SaveJson(DataManager::SaveName, Json{{"PlayerSkin", 10999}}));
    kmtest::LogCapture log;
    DataManager& dm = Launch(Day(2024, 3, 5));
    EXPECT_EQ(dm.GameData.PlayerSkin, 10001);
    EXPECT_EQ(dm.GameData.SkinData.at(10001), 1);
    EXPECT_TRUE(log.Has("data", "skin 10999 is not in the tables"));
}

TEST(DataManagerLoad, NoAdsBoughtOnAnEarlierInstallStays) {
    // No record is saved here, so the value in the loaded record can only come from the
    // preference.
    PrefStore::Instance().SetInt("NoAds", 1);
    EXPECT_EQ(Launch(Day(2024, 3, 5)).GameData.NoAds, 1);
}

TEST(DataManagerLoad, ADamagedFileGivesAFreshRecordAndIsKeptAside) {
    WriteFile(kmtest::SaveFile(), "\xff\x01 not a record");
    kmtest::LogCapture log;
    DataManager& dm = Launch(Day(2024, 3, 5));
    EXPECT_EQ(dm.GameData.Coin, 0);
    EXPECT_EQ(dm.GameData.PlayerSkin, 10001);
    EXPECT_TRUE(log.Has("data", "saved record unreadable"));
    EXPECT_EQ(DamagedFiles().size(), 1u);
    // The bad file is moved, not copied. As loading does not save, nothing stands at its path
    // until the next save.
    EXPECT_FALSE(fs::exists(kmtest::SaveFile()));
}

TEST(DataManagerLoad, ADamagedFileIsReplacedByItsBackupWhichTheNextSaveKeeps) {
    GameDataStruct good;
    good.Coin = 700;
    // A second field besides the coins shows that the backup is read as a record, not just for its
    // currency.
    good.MultiLevelProgress = 6;
    ASSERT_TRUE(engine::SaveLoad::Save(DataManager::SaveName, good));
    engine::SaveLoad::Flush(); // written, or the next save would take its place in the writer's line
    ASSERT_TRUE(engine::SaveLoad::Save(DataManager::SaveName, good)); // the first copy becomes the backup
    WriteFile(kmtest::SaveFile(), "garbage");

    DataManager& dm = Launch(Day(2024, 3, 5));
    EXPECT_EQ(dm.GameData.Coin, 700);
    EXPECT_EQ(dm.GameData.MultiLevelProgress, 6);
    EXPECT_EQ(DamagedFiles().size(), 1u);

    // A value other than the backup's 700, so that the two files can be told apart below.
    dm.SetCoin(710);
    dm.SaveData();
    auto backup = engine::SaveLoad::LoadBackup<GameDataStruct>(DataManager::SaveName);
    ASSERT_TRUE(backup.Loaded());
    // The save after a recovery must not push the damaged content, or the new record, over the
    // backup: it still holds 700 while the main file has 710.
    EXPECT_EQ(backup.value->Coin, 700);
    EXPECT_EQ(Launch(Day(2024, 3, 5)).GameData.Coin, 710);
}

TEST(DataManagerLoad, AMissingFileWithABackupLeftLoadsTheBackup) {
    GameDataStruct good;
    good.Coin = 300;
    ASSERT_TRUE(engine::SaveLoad::Save(DataManager::SaveName, good));
    engine::SaveLoad::Flush();
    // As above, two saves are needed: the first has to be on disk before the second can turn it
    // into the backup.
    ASSERT_TRUE(engine::SaveLoad::Save(DataManager::SaveName, good));
    fs::remove(kmtest::SaveFile()); // moved aside by an earlier run
    // A fresh record would have 0 coins, so 300 shows that the backup is tried before the load
    // falls back to defaults.
    EXPECT_EQ(Launch(Day(2024, 3, 5)).GameData.Coin, 300);
}

TEST(DataManagerLoad, SaveDataWritesTheWholeRecordUnderTheGamesName) {
    DataManager& dm = Launch(Day(2024, 3, 5));
    dm.GameData.Coin = 55;
    dm.GameData.Talent = {8001};
    dm.SaveData();
    // The name is spelled out instead of taken from SaveName. Changing the constant would cut
    // players off from their existing records, and this line would then fail.
    auto saved = engine::SaveLoad::Load<GameDataStruct>("kestrelmoor_saved_data");
    ASSERT_TRUE(saved.Loaded());
    EXPECT_EQ(*saved.value, dm.GameData);
}

TEST(DataManagerLoad, OpponentNamesAndSkinsComeFromThePreferences) {
    PrefStore::Instance().SetString("BotDataNames", "Ana,Bo,,Cy");
    PrefStore::Instance().SetString("BotDataSkins", "20002,10003");
    DataManager& dm = Launch(Day(2024, 3, 5));
    // Two commas in a row make an empty entry, which is kept, so later names do not move up.
    EXPECT_EQ(dm.BotDataNames(), (std::vector<std::string>{"Ana", "Bo", "", "Cy"}));
    EXPECT_EQ(dm.BotDataSkins(), (std::vector<int>{20002, 10003}));

    // Drops what the first half loaded, so the lists below are read from the new preferences.
    engine::ResetAll();
    PrefStore::Instance().SetString("BotDataNames", "");
    // One entry that is not a number voids the whole list: 20002 is not returned either.
    PrefStore::Instance().SetString("BotDataSkins", "20002,x");
    kmtest::LogCapture log;
    EXPECT_TRUE(DataManager::Instance().BotDataSkins().empty());
    EXPECT_TRUE(DataManager::Instance().BotDataNames().empty());
    EXPECT_TRUE(log.Has("data", "BotDataSkins"));
}

TEST(DataManagerLoad, LoginDayCountsWholeDaysSinceTheFirstCall) {
    engine::ResetAll();
    DataManager& dm = DataManager::Instance();
    // The clock is set before the first call, because that call stores the current time as the
    // starting point and returns 1.
    SetLocalNowForTest(LocalDateTime{2024, 2, 27, 18, 30, 0});
    EXPECT_EQ(dm.GetLoginDay(), 1);
    EXPECT_FALSE(PrefStore::Instance().GetString("FirstLoginDate").empty());
    EXPECT_EQ(PrefStore::Instance().GetInt("FirstLoginDay", -1), -1); // the daily rule's key is its own

    struct Case {
        LocalDateTime now;
        int day;
    };
    const Case cases[] = {
        {{2024, 2, 28, 18, 29, 59}, 1}, // not yet a whole day
        {{2024, 2, 28, 18, 30, 0}, 2},
        {{2024, 3, 1, 9, 0, 0}, 3}, // over the leap day
        {{2025, 2, 27, 18, 30, 0}, 367},
        {{2024, 2, 20, 18, 30, 0}, 8}, // a clock set back counts the distance
    };
    // All cases count from the one stored time, which later calls leave alone. The result is the
    // whole days passed plus one: to 1 March 09:00 it is 2 days and 14.5 hours, so 3; seven days
    // back gives 7 + 1 = 8.
    for (const Case& c : cases) {
        SetLocalNowForTest(c.now);
        EXPECT_EQ(dm.GetLoginDay(), c.day) << c.now.ToString();
    }
}

TEST(DataManagerLoad, UnreadableFirstLoginDateCountsDayOneAndIsKept) {
    PrefStore::Instance().SetString("FirstLoginDate", "last tuesday");
    kmtest::LogCapture log;
    EXPECT_EQ(DataManager::Instance().GetLoginDay(), 1);
    // The unreadable text is not replaced by today's date, so the count stays at one on later
    // calls as well.
    EXPECT_EQ(PrefStore::Instance().GetString("FirstLoginDate"), "last tuesday");
    EXPECT_TRUE(log.Has("data", "first-login date"));
}

TEST(DataManagerLoad, RetentionEventsGoOutOnceEachInListOrder) {
    DataManager& dm = DataManager::Instance();
    // One flag for each place in the retention list: 0 for not sent, 1 for sent.
    dm.GameData.RetentionLoged = std::vector<int>(6, 0);
    dm.daysFarFromFirstLogin = 3;
    // An entry for day N is due once N - 1 days have passed, and missed ones are caught up in the
    // same call. With 3 days passed, the entries for days 2, 3 and 4 go out together.
    dm.DoRententionPoints();
    EXPECT_EQ(Analytics().Names(Kind::RateAndMulti),
              (std::vector<std::string>{"Ads_D2Retention", "Ads_D3Retention", "Ads_D4Retention"}));
    EXPECT_EQ(dm.GameData.RetentionLoged, (std::vector<int>{1, 1, 1, 0, 0, 0}));

    Analytics().Clear();
    // Nothing new is due here, and the flags hold back the three already sent. Only the later call
    // with 4 days sends, and only day 5.
    dm.DoRententionPoints();
    dm.daysFarFromFirstLogin = 4;
    dm.DoRententionPoints();
    EXPECT_EQ(Analytics().Names(Kind::RateAndMulti), std::vector<std::string>{"Ads_D5Retention"});
}

TEST(DataManagerLoad, RetentionEndsAfterThirtyDaysAndNeedsItsSentList) {
    DataManager& dm = DataManager::Instance();
    dm.GameData.isNewPlayer = true;
    dm.GameData.RetentionLoged = std::vector<int>(6, 0);
    dm.daysFarFromFirstLogin = 0; // nothing due on the first day
    dm.DoRententionPoints();
    // At 30 days nothing is sent although no flag is set, and the player stops counting as new.
    dm.daysFarFromFirstLogin = 30;
    dm.DoRententionPoints();
    EXPECT_TRUE(Analytics().Calls().empty());
    EXPECT_FALSE(dm.GameData.isNewPlayer);

    // A flag list that does not fit the retention list is reported and nothing is sent, rather
    // than read past its end.
    dm.GameData.RetentionLoged = {0};
    dm.daysFarFromFirstLogin = 5;
    kmtest::LogCapture log;
    dm.DoRententionPoints();
    EXPECT_TRUE(Analytics().Calls().empty());
    EXPECT_TRUE(log.Has("data", "RetentionLoged has 1 entries"));
}

// The usual way to find the due day, N - 1, would overflow an int for this N, which is undefined
// behaviour in C++. The comparison has to reach its answer, due on day 0, without that
// subtraction.
TEST(DataManagerLoad, ARetentionDayOfTheLowestIntIsDueWithoutOverflow) {
    DataManager& dm = DataManager::Instance();
    dm.RemoteConfig.Ads_Retention = {-2147483648};
    dm.GameData.RetentionLoged = {0};
    dm.daysFarFromFirstLogin = 0;
    dm.DoRententionPoints();
    EXPECT_EQ(Analytics().Names(Kind::RateAndMulti), std::vector<std::string>{"Ads_D-2147483648Retention"});
}

TEST(DataManagerLoad, PlayTimeCountersRaiseTheirCountAndSendTheirMinutes) {
    DataManager& dm = DataManager::Instance();
    dm.GameData.DayGameTimeCount = 0;
    for (float t : {1.0f, 5.0f, 12.5f})
        dm.SetDayGameTime(t);
    EXPECT_EQ(dm.DayGameTime(), 12.5f);
    // 12.5 raises the count to 13, while the time itself keeps its fraction.
    EXPECT_EQ(dm.GameData.DayGameTimeCount, 13);
    dm.SetDayGameTime(3); // lower again: the count stays
    EXPECT_EQ(dm.GameData.DayGameTimeCount, 13);

    // Only 1 and 10 send an event here. 7 sends none, and 10.5 does not send the ten-minute one
    // again.
    for (float minutes : {1.0f, 7.0f, 10.0f, 10.5f})
        dm.SetFullPlayTime(minutes);
    EXPECT_EQ(dm.FullPlayTime(), 10.5f);
    EXPECT_EQ(Analytics().Names(Kind::RateAndMulti),
              (std::vector<std::string>{"Ads_GameTime1min", "Ads_GameTime10min"}));
}

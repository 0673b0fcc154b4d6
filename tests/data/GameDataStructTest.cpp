// The saved record: its fresh values, a full record saved and read back field by field, and the mode
// unlock flags.
#include "data/GameDataStruct.h"
#include "data/DataManager.h"
#include "engine/store/SaveRoundTrip.h"

#include <gtest/gtest.h>

using engine::Json;

namespace {
/// Every field away from its fresh value.
GameDataStruct FullRecord() {
    // A field added to the record needs a line here with a value other than its fresh one,
    // otherwise FullRecordComesBackFieldByField fails for it.
    GameDataStruct r;
    // The entry with count 0 is deliberate test data: an id stored with 0 differs from an id that
    // is absent, and the save must keep that difference.
    r.ShopData = {{6001, 3}, {6005, 0}};
    r.SkinData = {{10001, 1}, {10002, 0}};
    r.SkinSkillData = {{10002, {1, 0, 1, 0}}};
    r.TicketBuy = {1, 0, 0, 1, 0, 0};
    r.DiamondBuy = {0, 1, 1, 0, 0, 0};
    r.Talent = {8001, 8003};
    // Seven entries where the fresh list has six, so a load that kept the default length would be
    // noticed.
    r.MenuLockList = {1, 1, 1, 0, 0, 0, 1};
    // 450.5 has an exact binary form, so it can be compared for equality after the trip through
    // the save; the same holds for DayGameTime below.
    r.WarriorsSkillCD = {450.5f, 300, 240};
    r.TrySkinFreeList = {{10004, 1}};
    r.RedDot = {{12, 27}};
    r.mainLineTaskData = {{1, "3|0"}};
    r.mainTaskTotalData = {{2, "1"}};
    r.FreeCoinCount = 2;
    r.Coin = 123456;
    r.IsGuide = 1;
    // This field starts at 1, so 0 is the value that counts as changed. AudioOn,
    // LuckyWheelFreeTimes and the three first-clear flags below are turned off for the same
    // reason.
    r.IsDoGameGuide = 0;
    r.PassLevel = 17;
    r.Defeat = 250;
    r.PlayerSkin = 10003;
    r.HunterSkin = 20002;
    r.PlayerSkinTry = 10005;
    r.HunterSkinTry = 20004;
    r.NoAds = 1;
    r.DailySpecials = 1;
    r.VoteCount = 2;
    r.CheckDay = 4;
    r.HasCheck = 1;
    r.AudioOn = 0;
    r.MoreInterstitialAd = 3;
    r.LuckyWheelFreeTimes = 0;
    r.LuckyWheelVideoTimes = 97;
    r.VideoCount = 6;
    r.BuyDiamondCount = 2;
    r.DayGameTime = 1234.5f;
    r.DayGameTimeCount = 1235;
    r.VideoCash = 9;
    r.MultiLevel = 9012;
    r.MultiLevelProgress = 11;
    r.GuidePupopStep = 3;
    r.GiftPack = 1;
    r.ComboPack1 = 1;
    r.ComboPack2 = 1;
    r.ComboPack3 = 1;
    r.DailyPackAD = 1;
    r.RemoveAdsDayCount = 1;
    r.GiftPackDayCount = 2;
    r.DailySpecialsDayCount = 3;
    r.SkinBuyDayCount = 4;
    r.MainMenuDayFirstShow = 1;
    r.TrySkinPaymentShow1 = 1;
    r.TrySkinPaymentShow2 = 1;
    r.TimeSpeed = 1;
    r.UpgradeMax = 1;
    r.ShowUnlockTalent = 2;
    r.ChapterSet = 2;
    r.ChapterNewSet = 3;
    r.CloudData = 1;
    r.ChristmasGift = 1;
    r.GetMainlineTotalAward = 1;
    r.NowGuideIdx = 14;
    // The nested record is one entry in the field table and is compared as a whole.
    r.modeUnlockData.zombineModeAdTimes = 4;
    r.modeUnlockData.SetIsEndLessModeFirstPlayed(true);
    r.startWithFullTalentOnce = true;
    r.startWithFullTalentAllTime = true;
    r.fullPlayTime = 95;
    r.IsAFOpen = true;
    r.nowSelectDiff = Difficulties::Extreme;
    r.nowHasDiamondShopItemNums = {{11001, 2}};
    r.RetentionLoged = {1, 1, 0, 0, 0, 0};
    r.isNewPlayer = true;
    r.multiHasGetReward = {{9003, true}};
    r.isSingleModeFirstClear = false;
    r.isZombieModeFirstClear = false;
    r.isWarriorsModeFirstClear = false;
    r.AorB = "B";
    r.InsAdID = {"ins-b"};
    r.RewardAdID = {"reward-b1", "reward-b2"};
    r.insCache = 2;
    r.DivineStartTime = 4102444800LL; // past the 32-bit range
    r.OpenFromLevelID = 9018;
    r.DivineLevel = 9019;
    r.discordClickBonus = 1;
    return r;
}
} // namespace

TEST(GameDataStruct, FreshRecordHoldsItsStartValuesAndAllOthersAreZeroOrEmpty) {
    const GameDataStruct fresh;
    // Lists just the fields that do not start blank; the loop holds the others to zero, false or
    // empty. TicketBuy and DiamondBuy are here because a list of six zeros is not an empty list.
    const Json starts = {{"TicketBuy", {0, 0, 0, 0, 0, 0}},
                         {"DiamondBuy", {0, 0, 0, 0, 0, 0}},
                         {"MenuLockList", {1, 1, 0, 0, 0, 0}},
                         {"WarriorsSkillCD", {900.0, 600.0, 600.0}},
                         {"IsDoGameGuide", 1},
                         {"PlayerSkin", 10001},
                         {"HunterSkin", 20001},
                         {"AudioOn", 1},
                         {"MoreInterstitialAd", -1},
                         {"LuckyWheelFreeTimes", 1},
                         {"LuckyWheelVideoTimes", 1},
                         {"DayGameTimeCount", -1},
                         {"MultiLevel", 9001},
                         {"modeUnlockData", ModeUnlockData::Fields().ToJson(ModeUnlockData{})},
                         {"nowSelectDiff", 1},
                         {"isSingleModeFirstClear", true},
                         {"isZombieModeFirstClear", true},
                         {"isWarriorsModeFirstClear", true},
                         {"AorB", "UnInit"},
                         {"InsAdID", BuiltInInsAdID()},
                         {"RewardAdID", BuiltInRewardAdID()},
                         {"insCache", -1},
                         {"DivineStartTime", -1},
                         {"OpenFromLevelID", -1},
                         {"DivineLevel", -1}};
    // Pins the number of fields, so that adding or removing one stops the test here until the
    // start values above have been looked at again.
    ASSERT_EQ(GameDataStruct::Fields().Fields().size(), 81u);
    for (const auto& f : GameDataStruct::Fields().Fields()) {
        // Each field is read as JSON through its own getter, which lets one loop compare fields of
        // different types.
        const Json value = f.get(fresh);
        if (starts.contains(f.name)) {
            EXPECT_EQ(value, starts[f.name]) << f.name;
        } else {
            // Blank depends on the JSON type: false for a flag, zero for a number (read as double,
            // so whole and fractional fields share the branch), no entries for a list or map.
            const bool blank = value.is_boolean()  ? !value.get<bool>()
                               : value.is_number() ? value.get<double>() == 0
                                                   : value.empty();
            EXPECT_TRUE(blank) << f.name << " = " << value.dump();
        }
    }
    // The expected ids above come from these same functions, so that comparison would also hold
    // for empty lists. The counts are therefore checked separately.
    EXPECT_EQ(BuiltInInsAdID().size(), 1u);
    EXPECT_EQ(BuiltInRewardAdID().size(), 2u);
    EXPECT_TRUE(engine::SaveRoundTripDiff(fresh).empty());
}

TEST(GameDataStruct, FullRecordComesBackFieldByField) {
    const GameDataStruct full = FullRecord();
    // Checks the sample before the round trip: a field still at its default would come back equal
    // even if it were never written.
    for (const auto& f : GameDataStruct::Fields().Fields())
        EXPECT_NE(f.get(full), f.get(GameDataStruct{})) << f.name << " is left fresh by the sample";
    EXPECT_EQ(engine::SaveRoundTripDiff(full), std::vector<std::string>{});

    // The round trip leaves its save behind under this name. Loading it again compares the whole
    // record with its own equality operator, next to the field-by-field comparison above.
    auto loaded = engine::SaveLoad::Load<GameDataStruct>("roundtrip");
    ASSERT_TRUE(loaded.Loaded());
    EXPECT_EQ(*loaded.value, full);
}

TEST(ModeUnlockData, PlayedFlagsLatchOnceSet) {
    ModeUnlockData d;
    d.SetIsZombineModeFirstPlayed(false);
    EXPECT_FALSE(d.IsZombineModeFirstPlayed());
    d.SetIsZombineModeFirstPlayed(true);
    // A later false must not clear the flag: once a mode has been played, it stays played.
    d.SetIsZombineModeFirstPlayed(false);
    EXPECT_TRUE(d.IsZombineModeFirstPlayed());
    EXPECT_FALSE(d.IsEndLessModeFirstPlayed());
}

TEST(ModeUnlockData, RefershMarksModesReachedButNotPlayed) {
    struct Case {
        int progress;
        // The warriors columns are fed to and read from the EndLess methods below; both names mean
        // the same mode in this test.
        bool zombiePlayed, warriorsPlayed;
        bool zombieReached, warriorsReached;
    };
    // The rows place the thresholds at progress 2 for the zombie mode and 4 for the other: 1
    // reaches neither, 2 and 3 the first, 4 both. A mode already played is not marked, so {4,
    // true, false} marks just the second and {9, true, true} none.
    const Case cases[] = {
        {1, false, false, false, false}, {2, false, false, true, false}, {3, false, false, true, false},
        {4, false, false, true, true},   {4, true, false, false, true},  {9, true, true, false, false},
    };
    for (const Case& c : cases) {
        // Refersh takes the progress from the shared DataManager, not from the record it is called
        // on, so it has to be set there for each case.
        DataManager::Instance().GameData.MultiLevelProgress = c.progress;
        ModeUnlockData d;
        d.SetIsZombineModeFirstPlayed(c.zombiePlayed);
        d.SetIsEndLessModeFirstPlayed(c.warriorsPlayed);
        // Comes after the progress and the played flags are set, since it works out its marks from
        // both.
        d.Refersh();
        EXPECT_EQ(d.ZombineModeFirstReachButNotPlayed(), c.zombieReached) << "progress " << c.progress;
        EXPECT_EQ(d.EndLessModeFirstReachButNotPlayed(), c.warriorsReached) << "progress " << c.progress;
    }
}

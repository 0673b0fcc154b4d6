// The player's state through DataManager: the announcing currency setters, which setters save, skins
// on trial, the counters kept as preferences, and the mode and stage texts of analytics events.
#include "data/DataFixtures.h"
#include "data/DataManager.h"
#include "engine/core/Messenger.h"
#include "engine/store/PrefStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using kmtest::Analytics;
using Kind = AnalyticsRecorder::Kind;

TEST(DataManagerPlayer, CoinIsStoredBeforeItsTwoMessagesGoOutInOrder) {
    DataManager& dm = DataManager::Instance();
    std::vector<std::string> heard;
    // Each listener reads the coins at the moment it is called. Were the message sent before the
    // value was stored, the text would carry the old amount instead of 150.
    engine::Messenger::AddListener("CoinChange",
                                   [&] { heard.push_back("CoinChange " + std::to_string(dm.Coin())); });
    engine::Messenger::AddListener("MatchRedDot",
                                   [&] { heard.push_back("MatchRedDot " + std::to_string(dm.Coin())); });
    dm.SetCoin(150);
    EXPECT_EQ(heard, (std::vector<std::string>{"CoinChange 150", "MatchRedDot 150"}));
    EXPECT_EQ(dm.GameData.Coin, 150);
}

TEST(DataManagerPlayer, VideoCashIsStoredThenAnnouncedWithItsValue) {
    DataManager& dm = DataManager::Instance();
    std::vector<std::pair<int, int>> heard; // (value sent, value stored)
    engine::Messenger::AddListener<int>(
        "VideoCashChange", std::function<void(int)>([&](int v) { heard.emplace_back(v, dm.VideoCash()); }));
    dm.SetVideoCash(7);
    // A lower value is announced just like a higher one, and each call sends one message.
    dm.SetVideoCash(4);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{7, 7}, {4, 4}}));
}

// Runs each setter alone on a reset manager and counts the saves it causes. The others change only
// the state in memory or the preferences, so their callers must call SaveData for a changed record
// to outlast the session.
TEST(DataManagerPlayer, OnlyThePlayerSkinSetterSaves) {
    struct Case {
        const char* setter;
        std::function<void(DataManager&)> set;
        bool saves;
    };
    const Case cases[] = {
        {"PlayerSkin", [](DataManager& dm) { dm.SetPlayerSkin(10002); }, true},
        {"HunterSkin", [](DataManager& dm) { dm.SetHunterSkin(20002); }, false},
        {"Coin", [](DataManager& dm) { dm.SetCoin(10); }, false},
        {"VideoCash", [](DataManager& dm) { dm.SetVideoCash(10); }, false},
        {"VideoCount", [](DataManager& dm) { dm.SetVideoCount(2); }, false},
        {"MultiLevel", [](DataManager& dm) { dm.SetMultiLevel(9004); }, false},
        {"NoAds", [](DataManager& dm) { dm.SetNoAds(1); }, false},
        {"PassLevel", [](DataManager& dm) { dm.SetPassLevel(3); }, false},
        {"DayGameTime", [](DataManager& dm) { dm.SetDayGameTime(30); }, false},
        {"FullPlayTime", [](DataManager& dm) { dm.SetFullPlayTime(1); }, false},
        {"ShopBuy", [](DataManager& dm) { dm.ShopBuy(6001, 1); }, false},
        {"SkinBuy", [](DataManager& dm) { dm.SkinBuy(10003); }, false},
        {"UnlockMenu", [](DataManager& dm) { dm.UnlockMenu(3); }, false},
    };
    for (const Case& c : cases) {
        engine::ResetAll();
        // A file left by an earlier case must not be taken for this setter's save. Removing a file
        // that is not there returns false and does not throw.
        std::filesystem::remove(kmtest::SaveFile());
        c.set(DataManager::Instance());
        EXPECT_EQ(kmtest::SavesSeen(), c.saves ? 1 : 0) << c.setter;
    }
}

// The trial skin lies over the chosen one in the getter only. The setter still writes the chosen
// skin to the record, so 10002 is stored while PlayerSkin() goes on returning 10005.
TEST(DataManagerPlayer, ATrialSkinShowsOverTheChosenOneUntilItEnds) {
    DataManager& dm = DataManager::Instance();
    dm.GameData.PlayerSkin = 10001;
    dm.SetPlayerSkinTry(10005);
    EXPECT_EQ(dm.PlayerSkin(), 10005);
    dm.SetPlayerSkin(10002);
    EXPECT_EQ(dm.GameData.PlayerSkin, 10002);
    EXPECT_EQ(dm.PlayerSkin(), 10005);
    // The file must hold the chosen skin. If the trial one were saved as chosen, the player would
    // keep it after a restart.
    auto saved = engine::SaveLoad::Load<GameDataStruct>(DataManager::SaveName);
    ASSERT_TRUE(saved.Loaded());
    EXPECT_EQ(saved.value->PlayerSkin, 10002);
    // Zero ends the trial, and the getter falls back to the stored skin, including a choice made
    // during the trial.
    dm.SetPlayerSkinTry(0);
    EXPECT_EQ(dm.PlayerSkin(), 10002);

    dm.SetHunterSkinTry(20006);
    dm.SetHunterSkin(20003);
    EXPECT_EQ(dm.HunterSkin(), 20006);
    dm.SetHunterSkinTry(0);
    EXPECT_EQ(dm.HunterSkin(), 20003);
}

TEST(DataManagerPlayer, PropertiesWithARuleOfTheirOwn) {
    DataManager& dm = DataManager::Instance();
    // Zero stands for a stage not yet set and is read as the first one, 9001.
    dm.GameData.MultiLevel = 0;
    EXPECT_EQ(dm.MultiLevel(), 9001);
    dm.SetMultiLevel(9003);
    EXPECT_EQ(dm.MultiLevel(), 9003);

    // A negative count is stored as 0.
    dm.SetInterAdCount(-5);
    EXPECT_EQ(dm.InterAdCount(), 0);
    // Each call adds one to the ad count, whatever value it is given: two calls make 2, not 4 + 5.
    dm.SetVideoCount(4);
    dm.SetVideoCount(5);
    EXPECT_EQ(dm.GameData.VideoCount, 5);
    EXPECT_EQ(dm.InterAdCount(), 2);

    dm.SetNoAds(0);
    bool divine = true;
    // The probe is asked at every read and refers to the local flag, so flipping the flag changes
    // the next answer. While it says true, NoAds() gives 1 over the stored 0.
    dm.matchProbe.divineMode = [&] { return divine; };
    EXPECT_EQ(dm.NoAds(), 1);
    divine = false;
    EXPECT_EQ(dm.NoAds(), 0);
    EXPECT_EQ(dm.GameMode(), -1);
}

TEST(DataManagerPlayer, LockVideoCountsLiveInThePreferencesAsJsonText) {
    DataManager& dm = DataManager::Instance();
    EXPECT_EQ(dm.HunterLockVideoCount(), 0);
    dm.SetHunterLockVideoCount(3);
    EXPECT_EQ(engine::PrefStore::Instance().GetString("HunterLockVideoCount"), "3");
    // Written past the setter on purpose: the getter has to read the preference each time, because
    // a cached 3 would be returned here.
    engine::PrefStore::Instance().SetString("HunterLockVideoCount", "5"); // another writer
    EXPECT_EQ(dm.HunterLockVideoCount(), 5);
    dm.SetWarriorsLockVideoCount(2);
    EXPECT_EQ(dm.WarriorsLockVideoCount(), 2);
    // The two counts have keys of their own, so setting one leaves the other alone.
    EXPECT_EQ(dm.HunterLockVideoCount(), 5);
}

TEST(DataManagerPlayer, ModeTextsByMode) {
    struct Case {
        int mode;
        const char *name, *levelNew;
        std::optional<std::string> level;
    };
    // The number depends on the mode: modes 1 and 4 take the pass level 7, mode 2 the multi level
    // 9005, mode 3 the hunter's level 4 from the probe. Modes outside 1 to 4 have no level text,
    // and callers must allow for the empty optional.
    const Case cases[] = {
        {-1, "Error", "", std::nullopt},     {0, "out", "", std::nullopt}, {1, "smode", "7", "sLevel_7"},
        {2, "mmode", "9005", "mLevel_9005"}, {3, "zmode", "4", "zMode_4"}, {4, "cmode", "7", "cLevel_7"},
        {5, "Error", "", std::nullopt},
    };
    DataManager& dm = DataManager::Instance();
    dm.SetPassLevel(7);
    dm.SetMultiLevel(9005);
    dm.matchProbe.playerHunterLevel = [] { return std::optional<int>(4); };
    for (const Case& c : cases) {
        dm.SetGameMode(c.mode);
        EXPECT_EQ(dm.GetModeString(), c.name) << c.mode;
        EXPECT_EQ(dm.GetModeLevelNew(), c.levelNew) << c.mode;
        EXPECT_EQ(dm.GetModeLevel(), c.level) << c.mode;
    }

    dm.SetGameMode(3);
    // Without a hunter both functions still return a text, so a caller cannot recognise this case
    // by an empty optional.
    dm.matchProbe.playerHunterLevel = nullptr; // no player's hunter
    EXPECT_EQ(dm.GetModeLevelNew(), "HunterPlayerError");
    EXPECT_EQ(dm.GetModeLevel(), "zMode__1");
}

TEST(DataManagerPlayer, PreEnterTextNamesTheClickedEntry) {
    DataManager& dm = DataManager::Instance();
    // Makes the first text fall back to stage 9001.
    dm.GameData.MultiLevel = 0;
    // These entry numbers are not the game modes: entry 1 is the multi mode, which is game mode 2,
    // and entry 4 is the single mode, game mode 1.
    const std::pair<int, const char*> cases[] = {{1, "mMode9001"}, {2, "zMode"}, {3, "cMode"}, {4, "sMode"}};
    for (const auto& [entry, text] : cases) {
        dm.nowClickMode = entry;
        EXPECT_EQ(dm.GetModePreEnter(), text);
    }
    // An unknown entry throws instead of returning an error text as GetModeString does, so
    // nowClickMode must be set first.
    dm.nowClickMode = 0;
    EXPECT_THROW(dm.GetModePreEnter(), std::logic_error);
}

TEST(DataManagerPlayer, LevelTaggedEventsCarryTheModeAndNumber) {
    DataManager& dm = DataManager::Instance();
    dm.SetPassLevel(3);
    dm.SetGameMode(1);
    dm.LogEventEnWithLevel("Ads_Reward", "double");
    // The same parts in the other order: the level follows the text here and precedes it in the
    // call above.
    dm.LogEventEnWithLevelHaed("Ads_Reward", "double");
    dm.SetGameMode(2);
    dm.SetMultiLevel(9012);
    dm.LogEventEnWithLevel("level_end", "win");
    // Mode 0 has no level, so the event is dropped entirely rather than sent without its tag.
    dm.SetGameMode(0);
    dm.LogEventEnWithLevel("level_end", "win");
    dm.SetGameMode(3); // no player's hunter: not sent
    dm.LogEventEnWithLevel("level_end", "lose");

    using Call = AnalyticsRecorder::Call;
    // Five calls, three events. The tag has no underscore before the number, unlike the sLevel_7
    // form of GetModeLevel, so the two texts are not interchangeable.
    EXPECT_EQ(Analytics().Calls(), (std::vector<Call>{{Kind::Event, "Ads_Reward", "sLevel3_double"},
                                                      {Kind::Event, "Ads_Reward", "double_sLevel3"},
                                                      {Kind::Event, "level_end", "mLevel9012_win"}}));
}

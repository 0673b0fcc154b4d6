// Reward items: what each kind grants, that every grant saves once, and the icons.
#include "data/ItemData.h"
#include "data/Data.h"
#include "data/DataFixtures.h"
#include "data/DataManager.h"
#include "engine/core/Messenger.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>

TEST(ItemData, EachKindGrantsItsRewardAndSavesOnce) {
    // An item is written as kind, item id and amount, so {3, 6005, 2} grants two of stock item
    // 6005. `granted` looks at the record after the grant, which starts from 500 coins and 5
    // vouchers: 500 + 3000 = 3500 and 5 + 3 = 8.
    struct Case {
        ItemData item;
        std::function<bool(const DataManager&)> granted;
    };
    const Case cases[] = {
        {{1, 0, 3000}, [](const DataManager& dm) { return dm.GameData.Coin == 3500; }},
        {{2, 10006, 1}, [](const DataManager& dm) { return dm.GameData.SkinData.at(10006) == 1; }},
        {{3, 6005, 2}, [](const DataManager& dm) { return dm.GameData.ShopData.at(6005) == 2; }},
        {{4, 0, 3}, [](const DataManager& dm) { return dm.GameData.VideoCash == 8; }},
        {{5, 8901, 1}, [](const DataManager& dm) { return dm.GameData.Talent == std::vector<int>{8901}; }},
        {{6, 0, 1}, [](const DataManager&) { return true; }}, // nothing, checked below
        {{7, 0, 1}, [](const DataManager& dm) { return dm.GameData.NoAds == 1; }},
        {{8, 0, 1}, [](const DataManager& dm) { return dm.GameData.UpgradeMax == 1; }},
        {{9, 0, 1}, [](const DataManager& dm) { return dm.GameData.TimeSpeed == 1; }},
        {{10, 0, 1}, [](const DataManager& dm) { return dm.GameData.startWithFullTalentAllTime; }},
        {{11, 0, 1}, [](const DataManager&) { return true; }}, // unknown to this build: saves all the same
    };
    for (const Case& c : cases) {
        // State in memory and on disk is cleared before the manager is used again, so no grant or
        // save of one case reaches the next. The reference to the manager is taken after the reset
        // for the same reason.
        engine::ResetAll();
        std::filesystem::remove(kmtest::SaveFile());
        DataManager& dm = DataManager::Instance();
        // Written straight into the record instead of through the setters, so that the one save
        // counted below is the item's own.
        dm.GameData.Coin = 500;
        dm.GameData.VideoCash = 5;
        const GameDataStruct before = dm.GameData;
        c.item.AddItemToPlayer();
        EXPECT_TRUE(c.granted(dm)) << "kind " << c.item.id();
        // For these two kinds `granted` returns true without looking; the real check is that the
        // record has not changed.
        if (c.item.id() == 6 || c.item.id() == 11) {
            EXPECT_EQ(dm.GameData, before) << "kind " << c.item.id();
        }
        EXPECT_EQ(kmtest::SavesSeen(), 1) << "kind " << c.item.id();
        // Comparing the file with the record in memory shows that the save came after the grant,
        // not before it.
        auto saved = engine::SaveLoad::Load<GameDataStruct>(DataManager::SaveName);
        ASSERT_TRUE(saved.Loaded());
        EXPECT_EQ(*saved.value, dm.GameData) << "kind " << c.item.id();
    }
}

TEST(ItemData, CoinsAndVouchersGoThroughTheirAnnouncingSetters) {
    int coinChanges = 0, cashChanges = 0;
    engine::Messenger::AddListener("CoinChange", [&] { ++coinChanges; });
    engine::Messenger::AddListener("VideoCashChange", [&] { ++cashChanges; });
    // A fresh record has no coins or vouchers, so the totals below are exactly what this list
    // grants. One event for each currency shows that its setter ran once.
    for (const ItemData& item : Data::DailySpecialsItems)
        item.AddItemToPlayer();
    EXPECT_EQ(DataManager::Instance().Coin(), 1800);
    EXPECT_EQ(DataManager::Instance().VideoCash(), 3);
    EXPECT_EQ(coinChanges, 1);
    EXPECT_EQ(cashChanges, 1);
}

TEST(ItemData, ATalentAlreadyOwnedIsNotAddedAgain) {
    DataManager::Instance().GameData.Talent = {8001};
    const ItemData talent(5, 8901, 1);
    talent.AddItemToPlayer();
    // The second grant finds 8901 already in the list and leaves it alone; 8001 keeps its place in
    // front.
    talent.AddItemToPlayer();
    EXPECT_EQ(DataManager::Instance().GameData.Talent, (std::vector<int>{8001, 8901}));
}

TEST(ItemData, IconsByKind) {
    // The expected paths are built from the table rows, so new picture names in the sheets do not
    // break this test.
    DataManager& dm = DataManager::Instance();
    const auto skin = dm.GetSkinById(10006);
    const auto talent = dm.GetTalentById(8901);
    ASSERT_TRUE(skin && talent);
    const auto tower = dm.GetBaseBuildById(3001);
    ASSERT_TRUE(tower);

    EXPECT_EQ(ItemData(1, 0, 10).iconUrl(), "Assets/RiDoro/Images/Common/gems_2.png");
    EXPECT_EQ(ItemData(2, 10006, 1).iconUrl(), "Skin/" + skin->avatarPath());
    EXPECT_EQ(ItemData(4, 0, 1).iconUrl(), "Assets/RiDoro/Images/Common/icon_videoCash.png");
    EXPECT_EQ(ItemData(5, 8901, 1).iconUrl(), "Assets/RiDoro/Images/TalentIcon/" + talent->path() + ".png");
    EXPECT_EQ(ItemData(7, 0, 1).iconUrl(), "");

    // Stock items keep the building they resolved; a tower shows its head picture.
    const ItemData stock(3, 6005, 1), towerItem(3, 3001, 1);
    // Empty until iconUrl() looks the building up and stores it, even on a const item, so the
    // order of these lines matters.
    EXPECT_FALSE(stock.SkillBuildData().has_value());
    EXPECT_EQ(stock.iconUrl(), "TileImage/" + dm.GetSkillBuildById(6005)->path());
    ASSERT_TRUE(stock.SkillBuildData().has_value());
    EXPECT_EQ(stock.SkillBuildData()->id(), 6005);
    EXPECT_EQ(towerItem.iconUrl(), "TileImage/" + tower->pathEX());

    kmtest::LogCapture log;
    // An id without a skin row also gives an empty path, but it is logged, whereas kind 7 above
    // simply has no icon.
    EXPECT_EQ(ItemData(2, 42, 1).iconUrl(), "");
    EXPECT_TRUE(log.Has("data", "kind 2 names 42"));
}

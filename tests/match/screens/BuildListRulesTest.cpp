// The build list's rules on small sheets: tabs and rows on empty and built spots, discounted costs, the
// upgrade-by-several rows, the video and dismantle rows, the window size, the refusal order and the
// rivals' copies.
#include "match/screens/BuildListRules.h"
#include "data/DataFixtures.h"
#include "engine/core/Random.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using engine::Json;
using namespace BuildListRules;

namespace {
/// Beds 1001-1002, a door 2001-2002, a tower line 3001-3005 (costs 10 gold 4 power each level),
/// skill buildings of three tabs, and two store items.
Json BaseRows() {
    Json rows = Json::array({
        {{"id", 1001}, {"type", 1}, {"level", 1}, {"ground", 0}, {"costGold", 0}},
        {{"id", 1002}, {"type", 1}, {"level", 2}, {"ground", 1001}, {"costGold", 20}},
        {{"id", 2001}, {"type", 2}, {"level", 1}, {"ground", 0}, {"costGold", 15}, {"costPower", 7}},
        {{"id", 2002}, {"type", 2}, {"level", 2}, {"ground", 2001}, {"costGold", 30}},
    });
    for (int i = 0; i < 5; ++i)
        rows.push_back({{"id", 3001 + i},
                        {"type", 3},
                        {"level", i + 1},
                        {"ground", i == 0 ? 0 : 3000 + i},
                        {"costGold", 10},
                        {"costPower", 4},
                        {"max", 3}});
    return rows;
}
Json SkillRows() {
    return Json::array({
        {{"id", 6001}, {"type", 6}, {"tagType", 2}, {"mode", "1,2,2"}},
        {{"id", 6002}, {"type", 6}, {"tagType", 3}, {"mode", "2"}},
        {{"id", 6003}, {"type", 6}, {"tagType", 4}, {"mode", "1"}},
    });
}
Json ShopRows() {
    return Json::array(
        {{{"ID", 11001}, {"Type", 1}}, {{"ID", 11002}, {"Type", 1}}, {{"ID", 11003}, {"Type", 2}}});
}

class BuildListRulesTest : public ::testing::Test {
protected:
    DataManager& dm = Made();
    static DataManager& Made() {
        kmtest::LogCapture quiet;
        DataManager::SetTableSourceForTest(kmtest::TablesWith(
            {{"BaseBuild", BaseRows()}, {"SkillBuild", SkillRows()}, {"DiamondShop", ShopRows()}}));
        return DataManager::Instance();
    }
    BuildingData B(int id) const { return dm.GetBuildingDataById(id).value(); }
    static std::vector<int> Ids(const std::vector<const BuildingData*>& rows) {
        std::vector<int> ids;
        for (const BuildingData* r : rows)
            ids.push_back(r->DiamondShopData() ? r->DiamondShopData()->ID() : r->id());
        return ids;
    }
};
} // namespace

TEST_F(BuildListRulesTest, TabsOfferTheModesRowsAndTheSpotPicksByGround) {
    dm.GameData.nowHasDiamondShopItemNums = {{11001, 2}, {11002, 0}, {11003, 5}};
    const TagLists multi = BuildTagLists(dm, 2);
    // An empty spot sees the first levels only; a built one the next level of its building.
    EXPECT_EQ(Ids(RowsOnSpot(multi[0], 0)), (std::vector<int>{1001, 2001, 3001}));
    EXPECT_EQ(Ids(RowsOnSpot(multi[0], 3002)), (std::vector<int>{3003}));
    EXPECT_TRUE(RowsOnSpot(multi[0], 3005).empty());
    // Tab 1: one row per matching mode entry, then store items of type 1 in stock (multi-level only).
    EXPECT_EQ(Ids(RowsOnSpot(multi[1], 0)), (std::vector<int>{6001, 6001, 11001}));
    EXPECT_EQ(Ids(RowsOnSpot(multi[2], 0)), (std::vector<int>{6002}));
    EXPECT_TRUE(multi[3].empty());
    const TagLists single = BuildTagLists(dm, 1);
    EXPECT_EQ(Ids(RowsOnSpot(single[1], 0)), (std::vector<int>{6001}));
    EXPECT_EQ(Ids(RowsOnSpot(single[3], 0)), (std::vector<int>{6003}));
    // A built skill building opens on its own tab.
    EXPECT_EQ(TabOfBuilding(dm, 6003), 3);
    EXPECT_EQ(TabOfBuilding(dm, 3002), 0);
    EXPECT_THROW(ModeEntries("1,x", 1), std::runtime_error);
}

TEST(BuildListCosts, AreFlooredInSinglePrecision) {
    struct Case {
        float discount;
        int cost, shown;
    } cases[] = {{0.9f, 15, 13}, {0.9f, 10, 9}, {1.f, 7, 7}, {0.7f, 10, 7}, {0.8f, 0, 0}, {0.95f, 100, 95}};
    for (const Case& c : cases)
        EXPECT_EQ(DiscountedCost(c.discount, c.cost), c.shown) << c.discount << " x " << c.cost;
}

TEST_F(BuildListRulesTest, UpgradeBySeveralStopsAtTheLastLevel) {
    // From 3002 four levels exist (3002-3005): x3 sums three, x5 and x10 stop at the last.
    const auto x3 = MultiUpgrade(dm, 3002, 3, 1.f);
    ASSERT_TRUE(x3);
    EXPECT_EQ(x3->levelFigure, 2);
    EXPECT_EQ(x3->target.id(), 3004);
    EXPECT_EQ(x3->costGold, 30);
    EXPECT_EQ(x3->costPower, 12);
    for (int n : {5, 10}) {
        const auto row = MultiUpgrade(dm, 3002, n, 0.9f);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->levelFigure, 3);
        EXPECT_EQ(row->target.id(), 3005);
        EXPECT_EQ(row->costGold, 36); // floor(0.9 x 40)
        EXPECT_EQ(row->costPower, 14);
    }
    // One level left: the ordinary row offers it; none left: nothing.
    EXPECT_FALSE(MultiUpgrade(dm, 3005, 3, 1.f));
    EXPECT_FALSE(MultiUpgrade(dm, 3006, 3, 1.f));
}

TEST(BuildListVideoRow, CountsTheVideosLeftPerKind) {
    EXPECT_TRUE(OffersVideoRow(Door, 2, 3));
    EXPECT_FALSE(OffersVideoRow(Door, 3, 0));
    EXPECT_TRUE(OffersVideoRow(Bed, 3, 0));
    EXPECT_FALSE(OffersVideoRow(Tower, 0, 0));
    EXPECT_EQ(VideoRowFigures(Door, 1, 0), std::make_pair(2, 3));
    EXPECT_EQ(VideoRowFigures(Door, 2, 0), std::make_pair(1, 3));
    EXPECT_EQ(VideoRowFigures(Bed, 2, 1), std::make_pair(2, 3));
}

TEST_F(BuildListRulesTest, DismantleSkipsDoorsAndBedsAndRefundsHalf) {
    EXPECT_FALSE(OffersDismantle(B(1002)));
    EXPECT_FALSE(OffersDismantle(B(2001)));
    EXPECT_TRUE(OffersDismantle(B(3001)));
    EXPECT_TRUE(OffersDismantle(B(11001))); // a placed store item, at no cost
    EXPECT_EQ(DismantleRefund(B(2001)), std::make_pair(7, 3));
    EXPECT_EQ(DismantleRefund(B(11001)), std::make_pair(0, 0));
    EXPECT_EQ(RowCosts(B(11001), 0.5f), std::make_pair(0, 0));
}

TEST(BuildListSize, FollowsTheRowCount) {
    EXPECT_FALSE(ListHeight(true, 0));
    EXPECT_EQ(*ListHeight(true, 1), 465);
    EXPECT_EQ(*ListHeight(false, 1), 530);
    EXPECT_EQ(*ListHeight(true, 7), 1275);
    EXPECT_EQ(*ListHeight(false, 5), 1170);
}

TEST(BuildListBuy, RefusesInOrderWithItsTips) {
    BuyState ok;
    ok.gold = 100, ok.power = 100, ok.costGold = 10, ok.costPower = 10, ok.mode = 2;
    auto with = [&](auto change) {
        BuyState s = ok;
        change(s);
        return CheckBuy(s);
    };
    EXPECT_EQ(CheckBuy(ok), BuyOutcome::Bought);
    EXPECT_EQ(TipOf(BuyOutcome::Bought, true), "TipBuildSuccess");
    EXPECT_EQ(TipOf(BuyOutcome::Bought, false), "TipUpgradeSuccess");
    // The door first, then the limit (multi-level, empty spot only), the prerequisite, the tutorial.
    EXPECT_EQ(with([](BuyState& s) { s.lastRowIsDoor = true, s.doorAlive = false, s.atLimit = true; }),
              BuyOutcome::DoorDead);
    EXPECT_EQ(with([](BuyState& s) { s.atLimit = true, s.prerequisiteMet = false; }), BuyOutcome::AtLimit);
    EXPECT_EQ(with([](BuyState& s) { s.atLimit = true, s.mode = 1, s.prerequisiteMet = false; }),
              BuyOutcome::NeedBuild);
    EXPECT_EQ(with([](BuyState& s) { s.atLimit = true, s.emptySpot = false; }), BuyOutcome::Bought);
    // A guided build is free, even without the money.
    EXPECT_EQ(with([](BuyState& s) { s.tutorialPending = s.guided = true, s.gold = 0; }), BuyOutcome::Guided);
    EXPECT_EQ(with([](BuyState& s) { s.tutorialPending = true, s.gold = 0; }), BuyOutcome::NoMoney);
    // Gold before power.
    EXPECT_EQ(with([](BuyState& s) { s.gold = 0, s.power = 0; }), BuyOutcome::NoMoney);
    EXPECT_EQ(with([](BuyState& s) { s.power = 9; }), BuyOutcome::NoPower);
    EXPECT_EQ(TipOf(BuyOutcome::NoPower, true), "TipNoPower");
    // A store item needs stock, not money, and no prerequisite.
    EXPECT_EQ(with([](BuyState& s) { s.storeItem = true, s.gold = 0, s.prerequisiteMet = false; }),
              BuyOutcome::NoStock);
    EXPECT_EQ(with([](BuyState& s) { s.storeItem = true, s.storeStock = 1, s.gold = 0; }),
              BuyOutcome::Bought);
}

TEST_F(BuildListRulesTest, RivalsCopyWithChanceNineInTen) {
    EXPECT_EQ(RivalOrderFor(dm, B(1002), true), RivalOrder::UpGragdeBed);
    EXPECT_EQ(RivalOrderFor(dm, B(3002), true), RivalOrder::UpGragdePlantTower);
    EXPECT_EQ(RivalOrderFor(dm, B(6001), true), RivalOrder::None);
    EXPECT_EQ(RivalOrderFor(dm, B(3001), false), RivalOrder::BuildByBaseBuildID);
    EXPECT_EQ(RivalOrderFor(dm, B(6001), false), RivalOrder::BuildBySkillBuildID);
    EXPECT_EQ(RivalOrderFor(dm, B(11001), false), RivalOrder::None);
    engine::Random::InitState(20);
    int copies = 0;
    for (int i = 0; i < 5000; ++i)
        copies += RivalCopies();
    EXPECT_NEAR(copies / 5000.0, 0.9, 0.02);
}

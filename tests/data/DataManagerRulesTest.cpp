// Lookups and rules over the tables, on a few small sheets and a fake room: building levels from three
// sheets, build prerequisites, stock, skin and talent ownership, the rivals' buildings and menu unlocks.
#include "data/DataFixtures.h"
#include "data/DataManager.h"
#include "engine/core/Messenger.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using engine::Json;

namespace {
/// Beds 1001-1002, a door needing bed 1002, towers (3002 needs door 2001), power buildings and a
/// building that needs a power building of level 4002. 6009 is also a skill building and 11002 also an
/// item: the earlier sheet wins.
Json BaseBuildRows() {
    return Json::array({
        {{"id", 1001}, {"type", 1}, {"level", 1}},
        {{"id", 1002}, {"type", 1}, {"level", 2}},
        {{"id", 2001}, {"type", 2}, {"level", 1}, {"needType", 1}, {"need", 1002}},
        {{"id", 3001}, {"type", 3}, {"level", 1}},
        {{"id", 3002}, {"type", 3}, {"level", 2}, {"needType", 2}, {"need", 2001}},
        {{"id", 4001}, {"type", 4}, {"level", 1}},
        {{"id", 4002}, {"type", 4}, {"level", 2}},
        {{"id", 5001}, {"type", 5}, {"level", 1}, {"needType", 4}, {"need", 4002}},
        {{"id", 6009}, {"type", 5}, {"level", 1}},
    });
}

// Laid out for the rivals' list: 6005 belongs to tab 2 but stands after the later tabs, 6002 lists
// mode 3 twice, 6004 is on tab 5, and 6009 and 11002 do not list 3. Changing a mode or tab here
// changes the expected order there.
Json SkillBuildRows() {
    return Json::array({
        {{"id", 6001}, {"type", 6}, {"tagType", 2}, {"mode", "1,3"}},
        {{"id", 6002}, {"type", 6}, {"tagType", 3}, {"mode", "3,3"}},
        {{"id", 6003}, {"type", 6}, {"tagType", 4}, {"mode", "3"}},
        {{"id", 6004}, {"type", 6}, {"tagType", 5}, {"mode", "3"}},
        {{"id", 6005}, {"type", 6}, {"tagType", 2}, {"mode", "2,3"}},
        {{"id", 6009}, {"type", 6}, {"tagType", 2}, {"mode", "1"}},
        {{"id", 11002}, {"type", 6}, {"tagType", 2}, {"mode", "1"}},
    });
}

// The key is ID in capitals here, unlike the id of the building sheets.
Json DiamondShopRows() {
    return Json::array({{{"ID", 11001}, {"Gold", 50}}, {{"ID", 11002}, {"Gold", 80}}});
}

/// Stage 9002 is of tier 5; talent 8003 names a stage that does not exist, 8004 has no number as price.
Json LevelsRows() {
    return Json::array({{{"id", 9001}, {"level", 1}}, {{"id", 9002}, {"level", 5}}});
}
Json TalentRows() {
    // A need of -1 means that no other talent is required. The price in lockTimes is text and has
    // to be parsed before it can be compared with the coins.
    return Json::array({
        {{"id", 8001}, {"need", -1}, {"level", 9002}, {"lockTimes", "150"}},
        {{"id", 8002}, {"need", 8001}, {"level", 9001}, {"lockTimes", "200"}},
        {{"id", 8003}, {"need", -1}, {"level", 9999}, {"lockTimes", "10"}},
        {{"id", 8004}, {"need", -1}, {"level", 9001}, {"lockTimes", "abc"}},
    });
}

DataManager& MadeOnSmallSheets() {
    kmtest::LogCapture quiet; // the small sheets lack most columns
    // Set before the instance is asked for, so that it reads these sheets and not the usual ones.
    DataManager::SetTableSourceForTest(kmtest::TablesWith({{"BaseBuild", BaseBuildRows()},
                                                           {"SkillBuild", SkillBuildRows()},
                                                           {"DiamondShop", DiamondShopRows()},
                                                           {"Levels", LevelsRows()},
                                                           {"Talent", TalentRows()}}));
    return DataManager::Instance();
}

class DataManagerRules : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so this initialiser sets up the small
    // sheets every time.
    DataManager& dm = MadeOnSmallSheets();

    // Returns a record of the caller's own. value() throws for an unknown id, so a mistyped id
    // fails the test at once.
    BuildingData Building(int id) const { return dm.GetBuildingDataById(id).value(); }
};

/// A room whose spots hold the given buildings.
struct FakeRoom : BuildingRoom {
    std::optional<BuildingData> bed, door;
    // Kept apart from the door's building, so that a case can have a door level while the door
    // object itself is gone.
    bool hasDoor = true;
    std::vector<std::optional<BuildingData>> floors;

    // The pointers handed out by this room point into its own members. They stay valid only while
    // the room lives and its spots are not reassigned.
    const BuildingData* BedBuilding() const override { return bed ? &*bed : nullptr; }
    bool HasDoor() const override { return hasDoor; }
    const BuildingData* DoorBuilding() const override { return door ? &*door : nullptr; }
    std::vector<const BuildingData*> FloorBuildings() const override {
        std::vector<const BuildingData*> v;
        // By reference, since the address of a loop copy would dangle. An empty spot stays in the
        // list as a null pointer, which the rule under test has to step over.
        for (const auto& f : floors)
            v.push_back(f ? &*f : nullptr);
        return v;
    }
};
} // namespace

TEST_F(DataManagerRules, BuildingLevelsResolveFromTheFirstSheetThatHasTheId) {
    EXPECT_NE(Building(6009).BaseBuild(), nullptr);   // a base building before a skill building
    EXPECT_NE(Building(11002).skillBuild(), nullptr); // a skill building before an item
    const BuildingData item = Building(11001);
    ASSERT_NE(item.DiamondShopData(), nullptr);
    EXPECT_EQ(item.DiamondShopData()->ID(), 11001);
    // An item row has no building id or type, so both read as 0; its number is found only through
    // DiamondShopData().
    EXPECT_EQ(item.id(), 0);
    EXPECT_EQ(item.type(), 0);
    EXPECT_FALSE(dm.GetBuildingDataById(42).has_value());

    // Each call makes its own record.
    BuildingData a = Building(6001), b = Building(6001);
    // b was made before the change and the last lookup comes after it. Neither sees 0.9, so the
    // setter touches neither the shared row nor another record.
    a.Setprob(0.9f);
    EXPECT_EQ(b.prob(), 0.0f);
    EXPECT_EQ(Building(6001).prob(), 0.0f);
}

// Levels of one building have consecutive ids, so 1001 + 1 finds level 2. The id after the top
// level must stay unused, as 1003 is here, or the lookup would return some other building as the
// next level.
TEST_F(DataManagerRules, TheNextLevelIsTheRowAtTheFollowingId) {
    const BuildingData bed = Building(1001);
    const auto next = dm.GetBuildingDataById(bed.id() + 1);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->level(), bed.level() + 1);
    EXPECT_FALSE(dm.GetBuildingDataById(Building(1002).id() + 1).has_value()); // the top level
}

TEST_F(DataManagerRules, BuildPrerequisitesByKind) {
    struct Case {
        const char* what;
        int id;
        int mode;
        std::optional<int> bed, door;
        bool hasDoor;
        std::vector<int> floors; // 0 = empty spot
        bool can;
    };
    // 2001 needs bed 1002, 3002 needs door 2001 and 5001 needs floor building 4002. The floor rule
    // looks at the type as well: 5001 has a higher id than 4002 but is of type 5, so it does not
    // count. In mode 4 the door rule is waived, whether the door is gone or merely has no level.
    const Case cases[] = {
        {"no prerequisite", 3001, 2, {}, {}, true, {}, true},
        {"bed: empty bed spot", 2001, 2, {}, {}, true, {}, false},
        {"bed: lower level", 2001, 2, 1001, {}, true, {}, false},
        {"bed: that level", 2001, 2, 1002, {}, true, {}, true},
        {"door: that level", 3002, 2, {}, 2001, true, {}, true},
        {"door: empty door spot", 3002, 2, {}, {}, true, {}, false},
        {"door: door object gone", 3002, 2, {}, 2001, false, {}, false},
        {"door: warriors mode, door gone", 3002, 4, {}, {}, false, {}, true},
        {"door: warriors mode, no door level", 3002, 4, {}, {}, true, {}, true},
        {"floor: lower level only", 5001, 2, {}, {}, true, {3001, 4001}, false},
        {"floor: high id of another type", 5001, 2, {}, {}, true, {5001}, false},
        {"floor: that level after an empty spot", 5001, 2, {}, {}, true, {0, 4002}, true},
    };
    for (const Case& c : cases) {
        dm.SetGameMode(c.mode);
        FakeRoom room;
        if (c.bed) room.bed = Building(*c.bed);
        if (c.door) room.door = Building(*c.door);
        room.hasDoor = c.hasDoor;
        // Zero makes an empty spot and keeps its place, so {0, 4002} checks that the search goes
        // on past a gap.
        for (int id : c.floors)
            room.floors.push_back(id ? dm.GetBuildingDataById(id) : std::nullopt);
        const auto response = dm.MatchBuildingUpgrade(room, c.id);
        EXPECT_EQ(response.CanUpgrade, c.can) << c.what;
        // The building is returned even when the answer is no, so a caller can still show what was
        // refused.
        ASSERT_TRUE(response.BuildingData.has_value()) << c.what;
        EXPECT_EQ(response.BuildingData->id(), c.id);
    }

    kmtest::LogCapture log;
    // An id in none of the sheets gives no and no building, so callers must test the optional
    // before using it.
    const auto unknown = dm.MatchBuildingUpgrade(FakeRoom{}, 42);
    EXPECT_FALSE(unknown.CanUpgrade);
    EXPECT_FALSE(unknown.BuildingData.has_value());
    EXPECT_TRUE(log.Has("data", "no building 42"));
}

// Only type 6 is stocked. Tower 3001 is of type 3 and counts as 1, although the record holds a 5
// for it; 6001 gives its stored 4, and 6002, with no entry, gives 0.
TEST_F(DataManagerRules, StockCountsOnlySkillBuildings) {
    dm.GameData.ShopData = {{3001, 5}, {6001, 4}};
    const BuildingData tower = Building(3001), stocked = Building(6001), unstocked = Building(6002);
    EXPECT_EQ(dm.MatchShopDataNum(3001, &tower), 1);
    EXPECT_EQ(dm.MatchShopDataNum(6001, &stocked), 4);
    EXPECT_EQ(dm.MatchShopDataNum(6002, &unstocked), 0);
    EXPECT_EQ(dm.MatchShopDataNum(6001, nullptr), 4); // the type from the tables
    kmtest::LogCapture log;
    EXPECT_EQ(dm.MatchShopDataNum(42, nullptr), 0);

    // Buying adds to the stock and starts from nothing when there is no entry: 0 + 2 + 2 = 4.
    dm.ShopBuy(6005, 2);
    dm.ShopBuy(6005, 2);
    EXPECT_EQ(dm.GameData.ShopData.at(6005), 4);
}

TEST_F(DataManagerRules, SkinOwnershipAndTheMessageForANewSkin) {
    int refreshes = 0;
    engine::Messenger::AddListener("MainCherWndRefreshUI", [&] { ++refreshes; });
    // Listed but not owned. Buying it sends no message; only a skin absent from the list, like
    // 10007 below, does.
    dm.GameData.SkinData = {{10002, 0}};
    dm.SkinBuy(10002);
    EXPECT_TRUE(dm.MatchSkinHas(10002));
    EXPECT_EQ(refreshes, 0);
    dm.SkinBuy(10007);
    EXPECT_TRUE(dm.MatchSkinHas(10007));
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(dm.MatchSkinHas(10003));

    dm.UnlockSkinSkill(10004, 6);
    // The list grows to reach slot 6, which takes seven entries, and the slots in between are
    // filled with 0.
    EXPECT_EQ(dm.GameData.SkinSkillData.at(10004), (std::vector<int>{0, 0, 0, 0, 0, 0, 1}));
    dm.UnlockSkinSkill(10004, 1);
    // Slot 7 lies past the end of the list and reads as not owned, as does a skin with no list at
    // all.
    for (auto [slot, has] : std::vector<std::pair<int, bool>>{{1, true}, {6, true}, {5, false}, {7, false}})
        EXPECT_EQ(dm.MatchSkinSkillHas(10004, slot), has) << slot;
    EXPECT_FALSE(dm.MatchSkinSkillHas(10005, 0));
}

TEST_F(DataManagerRules, TalentsUnlockByStageAndRequiredTalentAndSellForTheirPrice) {
    const auto talent = [&](int id) { return dm.GetTalentById(id); };
    struct Case {
        int talent, progress;
        std::vector<int> owned;
        bool unlocked;
    };
    // A stage counts as reached once the progress is at most one below its tier: 4 is enough for
    // tier 5, 3 is not. For 8002 the stage is of tier 1, so progress 0 will do and only the
    // required talent decides.
    const Case cases[] = {
        {8001, 3, {}, false}, // stage tier 5 not reached
        {8001, 4, {}, true},  // reached, nothing required
        {8002, 0, {}, false}, // 8001 required
        {8002, 0, {8001}, true},
    };
    for (const Case& c : cases) {
        dm.GameData.MultiLevelProgress = c.progress;
        dm.GameData.Talent = c.owned;
        EXPECT_EQ(dm.MatchTalentLock(*talent(c.talent)), c.unlocked) << c.talent << " at " << c.progress;
    }

    dm.GameData.MultiLevelProgress = 4;
    dm.GameData.Talent = {};
    dm.GameData.Coin = 149;
    EXPECT_FALSE(dm.MatchTalentCanBuy(*talent(8001)));
    // Coins equal to the price are enough: 150 buys what 149 could not.
    dm.GameData.Coin = 150;
    EXPECT_TRUE(dm.MatchTalentCanBuy(*talent(8001)));

    kmtest::LogCapture log;
    // Bad table rows are refused and logged, not treated as free: a missing stage keeps the talent
    // locked, and a price that is no number keeps it from being sold.
    EXPECT_FALSE(dm.MatchTalentLock(*talent(8003)));
    EXPECT_FALSE(dm.MatchTalentCanBuy(*talent(8004)));
    EXPECT_TRUE(log.Has("data", "talent 8003 names stage 9999"));
    EXPECT_TRUE(log.Has("data", "talent 8004 has the price \"abc\""));
}

TEST_F(DataManagerRules, RivalsSkillBuildingsComeByTabForTheModeBelowEachListedOne) {
    dm.SetGameMode(2); // rows listing 3
    std::vector<int> ids;
    for (const auto& row : dm.MatchAISkillBuildList())
        ids.push_back(row->id());
    // Tab 2 gives 6001 and 6005, tab 3 gives 6002 once for each 3 it lists, and tab 4 gives 6003.
    // 6004 also lists 3 but is on tab 5, which adds nothing.
    EXPECT_EQ(ids, (std::vector<int>{6001, 6005, 6002, 6002, 6003}));
}

TEST_F(DataManagerRules, LookupsReturnTheSharedRowOrNone) {
    // get() compares addresses, not contents: the lookup must hand out the table's own row. The
    // indexes follow the order of the sheets above, so moving a row there breaks these lines.
    EXPECT_EQ(dm.GetTalentById(8002).get(), dm.Talents()[1].get());
    EXPECT_EQ(dm.GetBaseBuildById(3001).get(), dm.Buildings()[3].get());
    EXPECT_EQ(dm.GetLevelsById(9003), nullptr);
    const auto skin = dm.GetSkinById(10002);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(dm.GetSkinDataByNumId(skin->num_id()).get(), skin.get());
}

TEST_F(DataManagerRules, UnlockMenuLengthensTheListWhenNeeded) {
    dm.UnlockMenu(8);
    // The default list has six entries. Unlocking menu 8 needs nine, and the new ones in between
    // stay locked.
    EXPECT_EQ(dm.GameData.MenuLockList, (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0, 1}));
    dm.UnlockMenu(3);
    // Menu 3 already has an entry, so it changes in place and the length stays nine.
    EXPECT_EQ(dm.GameData.MenuLockList, (std::vector<int>{1, 1, 0, 1, 0, 0, 0, 0, 1}));
}

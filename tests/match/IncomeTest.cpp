// Income: each spot pays once a second to whoever lies in its room's bed, with the mode's multipliers.
#include "MatchFixture.h"
#include "match/MatchEvents.h"

namespace {
using PC = GameManager::PlayerConditions;

class Income : public kmtest::MatchOnMap {};

TEST_F(Income, LyingDownGivesStartGoldThenTheBedPaysEachSecond) {
    Load();
    Room* room = FreeRoom();
    ASSERT_TRUE(room);
    FarmerToBed(room);
    DataManager& dm = DataManager::Instance();
    EXPECT_EQ(dm.Gold(), Data::BedStartGold);
    EXPECT_EQ(dm.Power(), 0);
    EXPECT_TRUE(room->HasWork);
    const int start = dm.Gold();
    engine::Loop::StepSeconds(3.01);
    const int perSecond = room->BedGround->BuildingData->addGold();
    EXPECT_EQ(dm.Gold(), start + 3 * perSecond);
    engine::Loop::Step(3.0); // a long frame counts half a second: at most one tick
    EXPECT_LE(dm.Gold(), start + 4 * perSecond);
}

TEST_F(Income, TheMultipliersOfEachMode) {
    struct Case {
        int mode;
        int resourcesMulti;
        bool doubleIncome;
        int gold, power; // one tick of a bed yielding 2 gold and a generator yielding 1 power
    } cases[] = {
        {2, 3, false, 6, 3}, // the tripled boost, multi-level match, own room
        {4, 3, false, 2, 1}, // warriors mode ignores it
        {4, 1, true, 4, 2},  // double income doubles gold and power
        {1, 3, true, 12, 6},
    };
    for (const Case& c : cases) {
        engine::ResetAll();
        kmtest::MatchRecorders r;
        rec = r;
        Load("MultiMap1", c.mode);
        Room* room = FreeRoom();
        ASSERT_TRUE(room);
        FarmerToBed(room);
        room->FloorGrounds[0]->BuildingData = DataManager::Instance().GetBuildingDataById(4001);
        room->FloorGrounds[0]->InitData();
        Settle();
        DataManager& dm = DataManager::Instance();
        dm.ResourcesMulit = c.resourcesMulti;
        gm->SetDuobleYied(c.doubleIncome);
        const int g = dm.Gold(), p = dm.Power();
        engine::Loop::StepSeconds(1.0);
        EXPECT_EQ(dm.Gold() - g, c.gold) << "mode " << c.mode;
        EXPECT_EQ(dm.Power() - p, c.power) << "mode " << c.mode;
    }
}

TEST_F(Income, NobodyInBedMeansNoPaymentAndNoText) {
    Load();
    Room* room = FreeRoom();
    DataManager& dm = DataManager::Instance();
    const int g = dm.Gold();
    room->BedGround->AddGoldOrPower(10, 0);
    EXPECT_EQ(dm.Gold(), g);
    EXPECT_TRUE(rec.screens->calls.empty());
}

TEST_F(Income, ARivalInBedIsPaidWithItsBonus) {
    Load();
    AIController* ai = gm->AIs[0].get();
    Room* room = ai->TargetRoom.get();
    room->CurrentAI = ai;
    ai->RoleCondition = PC::Bed;
    auto bonus = std::make_shared<RoleBuff>();
    bonus->addGold = 1;
    bonus->multipleGold = 0.5f;
    ai->AddRoleBuff(1, bonus, -1);
    const int farmerGold = DataManager::Instance().Gold();
    const int purse = ai->Gold;
    room->BedGround->AddGoldOrPower(4, 0);
    EXPECT_EQ(ai->Gold, purse + 4 + 2 + 1);
    EXPECT_EQ(DataManager::Instance().Gold(), farmerGold);
    EXPECT_EQ(rec.screens->calls.back(), "ShowFloatingText +7 gold");
}

} // namespace

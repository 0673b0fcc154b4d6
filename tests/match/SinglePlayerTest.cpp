// Single-player sessions on StageOMap with three short waves: a farmer who buys two towers before the
// hunt wins after the last wave ("s0"), one who builds nothing loses its bed ("s1"); the saved record
// keeps the wave count. Also the wave driver's own rules: start cells in turn, revived hunters first.
#include "match/SinglePlayer.h"
#include "MatchFixture.h"
#include "match/characters/HunterController.h"
#include "data/DataFixtures.h"
#include "engine/store/SaveLoad.h"
#include "match/MatchEvents.h"

namespace {
using PC = GameManager::PlayerConditions;
using engine::Json;

Json Wave(int id, int count, int level, double health) {
    return Json{{"id", id},         {"count", count},   {"level", level},
                {"health", health}, {"attackEnemy", 6}, {"attackSpeedTime", 1.0},
                {"skin", 20001},    {"runHp", 0.1},     {"runHpPer", 0.5}};
}

class SingleSession : public kmtest::MatchOnMap {
protected:
    void SetUp() override {
        kmtest::Launch(kmtest::Day(2026, 6, 1),
                       kmtest::TablesWith({{"SingleLevel", Json::array({Wave(1, 1, 1, 60), Wave(2, 2, 1, 60),
                                                                        Wave(3, 1, 2, 80)})}}));
        rec = kmtest::MatchRecorders();
        Load("StageOMap", 1);
        room = gm->RoomList().front();
        FarmerToBed(room);
        Settle();
    }
    /// The floor spots nearest the door, nearest first.
    std::vector<BuildingGround*> SpotsByTheDoor() {
        std::vector<BuildingGround*> spots;
        for (const auto& g : room->FloorGrounds)
            spots.push_back(g.get());
        const engine::Vec3 door = room->DoorGround->transform()->position();
        auto d = [&](BuildingGround* g) {
            const engine::Vec3 p = g->transform()->position() - door;
            return p.x * p.x + p.y * p.y;
        };
        std::sort(spots.begin(), spots.end(), [&](auto* a, auto* b) { return d(a) < d(b); });
        return spots;
    }
    /// Buys a tower through the spot's build list once the purse holds its price.
    void BuyTower(BuildingGround* spot) {
        DataManager& dm = DataManager::Instance();
        const BuildingData tower = *dm.GetBuildingDataById(3001);
        for (int i = 0; i < 60 * 40 && dm.Gold() < tower.costGold(); ++i)
            engine::Loop::StepFrames(1);
        ASSERT_GE(dm.Gold(), tower.costGold());
        spot->OnClick();
        ASSERT_EQ(rec.screens->calls.back(), "ShowBuildingList");
        dm.SetGold(dm.Gold() - tower.costGold()); // the build list takes the price
        rec.screens->lastOnBuyOver(tower);
        Settle();
        ASSERT_EQ(spot->ID, 3001);
    }
    std::string PlayToTheEnd() {
        for (int i = 0; i < 60 * 400; ++i) {
            engine::Loop::StepFrames(1);
            for (const auto& c : rec.screens->calls)
                if (c.rfind("ShowGameOverPopup", 0) == 0) return c;
        }
        return "";
    }
    bool Logged(const std::string& call) const {
        for (const auto& c : rec.social->calls)
            if (c.find(call) != std::string::npos) return true;
        return false;
    }
    Room* room = nullptr;
};

TEST_F(SingleSession, TowersBuiltInTimeWinAfterTheLastWaveAndTheRecordKeepsTheWaves) {
    auto spots = SpotsByTheDoor();
    BuyTower(spots[0]);
    BuyTower(spots[1]);
    EXPECT_EQ(PlayToTheEnd(), "ShowGameOverPopup win");
    EXPECT_TRUE(Logged("level_finish {\"mode\":\"smode\",\"level\":\"4\",\"result\":\"s0\""));
    EXPECT_TRUE(Logged("Game_sMode Level_sLevel_4"));
    DataManager::Instance().SaveData();
    engine::SaveLoad::WaitForWrites();
    EXPECT_EQ(kmtest::Launch(kmtest::Day(2026, 6, 1)).PassLevel(), 4);
}

TEST_F(SingleSession, WithoutTowersTheHuntersBreakTheDoorAndTheBedAndTheMatchIsLost) {
    EXPECT_EQ(PlayToTheEnd(), "ShowGameOverPopup lose");
    EXPECT_TRUE(Logged("\"result\":\"s1\""));
    DataManager::Instance().SaveData();
    engine::SaveLoad::WaitForWrites();
    EXPECT_EQ(kmtest::Launch(kmtest::Day(2026, 6, 1)).PassLevel(), 2); // one wave came out
}

TEST_F(SingleSession, WavesStartAtTheCellsInTurnAndReviveTheDeadBeforeCloning) {
    auto* sp = engine::GameObject::Find("SinglePlayer")->GetComponent<SinglePlayer>();
    gm->ChangeGameCondition(GameManager::GameConditions::Hunt);
    engine::Loop::StepFrames(2);
    ASSERT_EQ(gm->HunterControllers.size(), 1u);
    EXPECT_EQ(sp->HunterCellCount(), 1);
    HunterController* first = gm->HunterControllers[0].get();
    first->CurrentHealth->Hurt(first->CurrentHealth->MaxHealth, nullptr, false);
    // Its death plays out, then wave two comes: the dead one revived and one clone.
    for (int i = 0; i < 60 * 5 && gm->HunterControllers.size() < 2; ++i)
        engine::Loop::StepFrames(1);
    ASSERT_EQ(gm->HunterControllers.size(), 2u);
    EXPECT_FALSE(first->IsDead);
    const engine::Vec3 cell = sp->HunterCells[1]->transform()->position();
    for (const auto& h : gm->HunterControllers)
        EXPECT_NEAR(h->transform()->position().x, cell.x, 0.2f);
    EXPECT_EQ(sp->HunterCellCount(), 0); // two cells: back to the first
    EXPECT_EQ(DataManager::Instance().PassLevel(), 3);
}

} // namespace

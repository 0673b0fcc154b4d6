// The hunter duel map's driver and the tilemap click test, each on its own scene.
#include "MatchFixture.h"
#include "engine/core/Time.h"
#include "engine/world/tilemap/Grid.h"
#include "engine/world/tilemap/Tilemap.h"
#include "match/TileMapClickTest.h"

namespace {

using PC = GameManager::PlayerConditions;

// Covers two small scenes: a duel map that weakens hunters and lays the player in bed by itself,
// and a click test that turns ground cells to water. The duel gets its map through Load and then
// just lets frames pass. TileClicks loads its scene in SetUp and calls ChangeCell directly,
// reading the number kept in the info tilemap to see whether a click was recorded.
class Duel : public kmtest::MatchOnMap {};

TEST_F(Duel, HuntersAreWeakenedAndThePlayerLiesInBedAfterAMoment) {
    Load("HunterPKMap", 5);
    EXPECT_TRUE(gm->IsWeakenHunter);
    engine::Loop::StepFrames(12); // 0.2 s
    EXPECT_NE(gm->PlayerCondition, PC::Bed);
    // 12 + 8 = 20 frames are a third of a second, so the bed has to come between 0.2 and 0.33 s.
    engine::Loop::StepFrames(8);
    EXPECT_EQ(gm->PlayerCondition, PC::Bed);
    // Nothing else drives the duel: no hunter comes and no result is declared.
    engine::Loop::StepFrames(600);
    EXPECT_TRUE(gm->HunterControllers.empty());
    EXPECT_FALSE(gm->IsGameOverShown());
}

class TileClicks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::SceneManager::LoadScene("TileMapTest"));
        engine::Loop::StepFrames(1);
        engine::GameObject* grid = engine::GameObject::Find("Grid");
        ASSERT_TRUE(grid);
        test = grid->GetComponent<TileMapClickTest>();
        ASSERT_TRUE(test);
        ASSERT_TRUE(test->m_Ground && test->m_Wall && test->m_Info);
    }
    // A cell with no entry reads as 0, which tells it from a clicked one.
    int Building(engine::Vec3Int c) const { return test->m_Info->Get<int>(c, TileMapClickTest::k_Key, 0); }
    TileMapClickTest* test = nullptr;
};

TEST_F(TileClicks, AGroundCellTurnsToWaterAndASecondClickDoesNothing) {
    const engine::Vec3Int cell{3, 2, 0};
    ASSERT_TRUE(test->m_Ground->HasTile(cell));
    // Starting from water, the change would not show.
    ASSERT_NE(test->m_Ground->GetTile(cell), test->m_Water);
    test->ChangeCell(cell);
    EXPECT_EQ(test->m_Ground->GetTile(cell), test->m_Water);
    EXPECT_EQ(Building(cell), 1);
    // ChangeCell writes 1, so a 7 that survives the second click proves that it wrote nothing.
    test->m_Info->Set(cell, TileMapClickTest::k_Key, 7);
    test->ChangeCell(cell);
    EXPECT_EQ(Building(cell), 7);
    EXPECT_EQ(test->m_Ground->GetTile(cell), test->m_Water);
}

TEST_F(TileClicks, ACellWithoutGroundIsMarkedButGetsNoTile) {
    const engine::Vec3Int cell{1, 2, 0};
    ASSERT_FALSE(test->m_Ground->HasTile(cell));
    test->ChangeCell(cell);
    // The mark does not depend on a tile being there: the click is recorded and the ground stays
    // empty.
    EXPECT_EQ(Building(cell), 1);
    EXPECT_FALSE(test->m_Ground->HasTile(cell));
}

} // namespace

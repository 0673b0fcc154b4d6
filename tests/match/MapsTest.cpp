// The match maps as the game plays them, and the room timer bar and ground grid beside the rooms.
#include "MatchFixture.h"
#include "engine/view/SpriteRenderer.h"
#include "engine/view/TextMesh.h"
#include "match/BeanFloor.h"
#include "match/GroundManager.h"
#include "match/MultiPlayerNewTest.h"
#include "match/characters/HunterController.h"
#include "services/MainlineTaskTool.h"

namespace {

// Loads map scenes through the scene manager and checks what a match relies on there: rooms,
// doors, beds, rivals, the boss's den and the trial skins. A test that goes through several scenes
// or modes resets the engine first, installs new recorders next, then sets the mode and loads, in
// that order on each pass. The last two tests need no map: they put a BeanFloor and a
// GroundManager on bare objects and step one frame before looking at the result.
class Maps : public kmtest::MatchOnMap {};

TEST_F(Maps, EachMapHasWhatTheMatchLooksUpAndRoomsThatHoldTogether) {
    struct Case {
        const char* scene;
        int mode;
        size_t rooms;
    } cases[] = {{"MultiMap1", 2, 7}, {"MultiMap2", 2, 7}, {"MultiMap3", 2, 8},
                 {"MultiMap4", 2, 8}, {"MultiMap5", 2, 9}, {"StageOMap", 1, 1}};
    for (const Case& c : cases) {
        engine::ResetAll();
        // Constructing MatchRecorders installs a new pair in the slots, which own them; without
        // the assignment the raw pointers in `rec` would still name the previous pair.
        rec = kmtest::MatchRecorders();
        kmtest::LogCapture log;
        Load(c.scene, c.mode);
        EXPECT_FALSE(log.Has("GameLoader", "missing")) << c.scene;
        ASSERT_EQ(gm->RoomList().size(), c.rooms) << c.scene;
        for (Room* r : gm->RoomList()) {
            EXPECT_TRUE(r->DoorGround && r->DoorAbility && r->BedGround && r->bedAbility) << r->name();
            EXPECT_GE(r->FloorGrounds.size(), 10u) << r->name();
            EXPECT_EQ(r->abilityGrounds.size(), r->FloorGrounds.size()) << r->name();
            // Rooms behind rooms never lead back.
            std::set<Room*> seen;
            // The fatal check is what ends this walk on a cycle: with A behind B and B behind A,
            // starting at A, the third insert finds A again and fails.
            for (Room* f = r; f; f = f->FartherRoom.get())
                ASSERT_TRUE(seen.insert(f).second) << "a cycle through " << r->name();
        }
    }
}

TEST_F(Maps, OnEveryStageMapTheRivalsReachTheirBedsAndTheBossesHaveADenAndATemplate) {
    for (const char* scene : {"MultiMap1", "MultiMap2", "MultiMap3", "MultiMap4", "MultiMap5"}) {
        engine::ResetAll();
        rec = kmtest::MatchRecorders();
        kmtest::LogCapture log;
        Load(scene, 2);
        EXPECT_FALSE(log.Has("ai", "no path")) << scene;
        ASSERT_EQ(gm->AIs.size(), 5u) << scene;
        ASSERT_FALSE(gm->HunterControllers.empty()) << scene;
        HunterController* boss = gm->HunterControllers[0].get();
        ASSERT_TRUE(boss && boss->HunterCells) << scene;
        EXPECT_EQ(boss->HunterCells->transform()->GetChild(0)->name(), "HunterCellRedCenter") << scene;
        auto* stage = engine::GameObject::Find("Canvas")->GetComponent<MultiPlayerNewTest>();
        ASSERT_TRUE(stage) << scene;
        EXPECT_TRUE(stage->CornBomb) << scene;
        ASSERT_TRUE(stage->Boom3Feedback) << scene;
        EXPECT_EQ(stage->CornBomb->transform()->parent()->name(), "HunterCellRedCenter") << scene;
        for (Room* r : gm->RoomList())
            EXPECT_TRUE(r->BeanFloorFunc) << scene << " " << r->name();
        auto inBed = [&] {
            for (const auto& ai : gm->AIs)
                if (ai->RoleCondition != GameManager::PlayerConditions::Bed) return false;
            return true;
        };
        // Allows 3600 frames, a minute at 60 a second, and stops early once the rivals lie down.
        // Running out is no failure here; the loop below names each one still up.
        for (int i = 0; i < 3600 && !inBed(); ++i)
            engine::Loop::StepFrames(1);
        for (const auto& ai : gm->AIs)
            EXPECT_EQ(ai->RoleCondition, GameManager::PlayerConditions::Bed)
                << scene << " " << ai->name() << " for " << ai->TargetRoom->name();
    }
}

TEST_F(Maps, AMatchStartTellsTheTaskTrackerAndEndsTheWaitingTrialOfItsCharacterOnly) {
    struct Case {
        int mode;
        // The id each trial holds after the start, 0 meaning it ended: mode 2 uses up the farmer's
        // 10005 and keeps the hunter's 20006, mode 3 does the reverse.
        int farmerTrialAfter, hunterTrialAfter;
    } cases[] = {{2, 0, 20006}, {3, 10005, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        engine::ResetAll();
        rec = kmtest::MatchRecorders();
        DataManager& dm = DataManager::Instance();
        dm.SetPlayerSkinTry(10005);
        dm.SetHunterSkinTry(20006);
        ASSERT_FALSE(MainlineTaskTool::Instance().isPlayGame);
        // Not Load(): in zombie mode this map has no player hunter, and one frame is all it needs.
        dm.SetGameMode(c.mode);
        ASSERT_TRUE(engine::SceneManager::LoadScene("MultiMap1"));
        engine::Loop::StepFrames(1);
        EXPECT_TRUE(MainlineTaskTool::Instance().isPlayGame);
        EXPECT_EQ(dm.PlayerSkinTry(), c.farmerTrialAfter);
        EXPECT_EQ(dm.HunterSkinTry(), c.hunterTrialAfter);
    }
}

TEST(RoomTimerBar, ShowsAFractionOfItsFullWidthAndHides) {
    kmtest::MatchRecorders rec;
    engine::GameObject* g = engine::GameObject::Create("BeanFloor");
    auto* bean = g->AddComponent<BeanFloor>();
    bean->bar = engine::GameObject::Create("bar", g->transform())->AddComponent<engine::SpriteRenderer>();
    bean->bar->size = {2, 0.2f};
    bean->text = engine::GameObject::Create("text", g->transform())->AddComponent<engine::TextMesh>();
    bean->HideUI();
    engine::Loop::StepFrames(1);
    EXPECT_FALSE(bean->bar->gameObject()->activeSelf());
    // Starting at 0 shows that the full width is remembered, not read back from the shrunken bar.
    // At 0.5 the width is 1 and the centre sits at -0.5, so the left end is at -1; at 1.5 the
    // width is 3 and the centre 0.5, so fractions above 1 are not cut off.
    for (float f : {0.f, 0.5f, 1.f, 1.5f}) {
        bean->ShowTime("01:00", f);
        EXPECT_FLOAT_EQ(bean->bar->size.x, 2 * f);
        // It fills from its left end, which stays where the full bar's is.
        EXPECT_FLOAT_EQ(bean->bar->transform()->localPosition().x - bean->bar->size.x / 2, -1) << f;
    }
    EXPECT_EQ(bean->text->text, "01:00");
    bean->HideUI();
    EXPECT_FALSE(bean->text->gameObject()->activeSelf());
}

TEST(GroundGrid, SevenColumnsOfFiveCellsTopRowFirst) {
    kmtest::MatchRecorders rec;
    engine::GameObject* cell = engine::GameObject::Create("Cell");
    cell->AddComponent<BuildingGround>()->ID = 4001;
    auto* grid = engine::GameObject::Create("Grid")->AddComponent<GroundManager>();
    // The template has to be in place before the first frame, after which the cells are expected.
    grid->GroundCell = cell;
    engine::Loop::StepFrames(1);
    ASSERT_EQ(grid->Cells.size(), 35u);
    // Cells run down one column, then the next: index = column * 5 + row, at x = column - 3 and y
    // = 2 - row. Cell 34 is column 6, row 4, hence (3, -2).
    EXPECT_EQ(grid->Cells[0]->transform()->localPosition(), (engine::Vec3{-3, 2, 0}));
    EXPECT_EQ(grid->Cells[4]->transform()->localPosition(), (engine::Vec3{-3, -2, 0}));
    EXPECT_EQ(grid->Cells[34]->transform()->localPosition(), (engine::Vec3{3, -2, 0}));
    EXPECT_TRUE(grid->MatchID(4001));
    EXPECT_FALSE(grid->MatchID(4002));
}

} // namespace

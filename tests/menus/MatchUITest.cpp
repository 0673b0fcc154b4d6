// The simulated matchmaking: which scene each mode loads and when, the rosters it writes, the heads
// of an earlier showing that never count, and the 30-second limit.
#include "menus/MatchUI.h"
#include "data/DataManager.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/view/ui/Text.h"
#include "menus/MenuFixtures.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <set>

using kmtest::RecordingLevelManager;

namespace {
// Drives the matchmaking screen with a level manager that only records the scenes asked for. A
// test picks the mode and shows the screen, presses ready, and then steps time while simulated
// players join. The rosters land in DataManager, the names appear on the heads, and enough ready
// participants lead to one recorded scene. SceneToLoad is also tested alone, without a screen.
class MatchUITest : public ::testing::Test {
protected:
    void SetUp() override {
        RecordingLevelManager::Install();
        // Built inactive so that no showing begins before a test has chosen its mode.
        screen_ = kmtest::Build(kmtest::MatchScreen(), false);
        ui_ = screen_->GetComponent<MatchUI>();
    }
    void ShowIn(int mode) {
        // The mode goes in before activation, because showing the screen starts the matchmaking
        // for it.
        DataManager::Instance().SetGameMode(mode);
        screen_->SetActive(true);
    }
    std::string HeadName(const std::string& path) {
        return screen_->transform()->Find(path + "/name")->gameObject()->GetComponent<engine::Text>()->text();
    }
    engine::GameObject* screen_ = nullptr;
    MatchUI* ui_ = nullptr;
};
} // namespace

TEST(MatchUIScene, EachModeLoadsItsSceneOnceEnoughParticipantsAreReady) {
    // The level decides the map in mode 2: 9009 gives MultiMap2, while 9001 gives MultiMap1 in the
    // next test.
    DataManager::Instance().SetMultiLevel(9009);
    struct Case {
        int mode, ready;
        std::set<std::string> scenes; // empty: nothing loads yet
    };
    const Case cases[] = {
        {1, 0, {}},
        {1, 1, {"StageOMap", "StageUMap", "StageSMap"}},
        {2, 6, {}},
        {2, 7, {"MultiMap2"}},
        {3, 6, {}},
        {3, 7, {"ZombiesAbstractMap", "ZombiesImageMap"}},
        {4, 1, {"WarriorsMap"}},
        {0, 9, {}},
    };
    for (const Case& c : cases) {
        std::set<std::string> seen;
        // Some modes draw their scene at random, so one call proves little. If mode 1's three maps
        // are equally likely, the chance of missing one in 60 draws is below one in a billion.
        // Comparing whole sets also catches a scene that should not appear.
        for (int draw = 0; draw < 60; ++draw)
            if (auto scene = MatchUI::SceneToLoad(c.mode, c.ready)) seen.insert(*scene);
        EXPECT_EQ(seen, c.scenes) << "mode " << c.mode << " with " << c.ready << " ready";
    }
}

TEST_F(MatchUITest, AMultiLevelMatchFillsFiveRivalsAndTheHunterThenLoadsTheStageMap) {
    DataManager::Instance().SetMultiLevel(9001);
    ShowIn(2);
    EXPECT_EQ(HeadName("MultiPlayer/Heads/Head0"), "?????");
    ui_->MatchReadyClick();

    const DataManager& dm = DataManager::Instance();
    ASSERT_EQ(dm.BotDataNames().size(), 6u); // the hunter, then five rivals
    ASSERT_EQ(dm.BotDataSkins().size(), 6u);
    // A set drops duplicates, so a size of 6 means that all the names differ.
    EXPECT_EQ(std::set<std::string>(dm.BotDataNames().begin(), dm.BotDataNames().end()).size(), 6u);
    // Skin type 2 belongs to the hunter at index 0 and type 1 to the rivals after it.
    EXPECT_EQ(dm.GetSkinById(dm.BotDataSkins()[0])->type(), 2);
    for (size_t k = 1; k < 6; ++k) {
        EXPECT_EQ(dm.GetSkinById(dm.BotDataSkins()[k])->type(), 1);
        EXPECT_NE(dm.BotDataSkins()[k], 10006);
        EXPECT_NE(dm.BotDataSkins()[k], 10008);
    }
    // The rosters are complete at once, but only the player counts as ready, and mode 2 needs
    // seven: the player, the hunter and five rivals.
    EXPECT_TRUE(RecordingLevelManager::asked.empty());

    engine::Loop::StepSeconds(4.1);
    EXPECT_EQ(RecordingLevelManager::asked, std::vector<std::string>{"MultiMap1"});
    EXPECT_EQ(HeadName("MultiPlayer/Heads/Head1"), "YOU");
    EXPECT_EQ(HeadName("MultiPlayer/HunterHead"), dm.BotDataNames()[0]);
    // The player takes Head1, so the first rival, roster entry 1, sits at Head0.
    EXPECT_EQ(HeadName("MultiPlayer/Heads/Head0"), dm.BotDataNames()[1]);
}

TEST_F(MatchUITest, TheSinglePlayersOwnHeadCarriesNoNameAndTheHunterItsTitle) {
    ShowIn(1);
    engine::Loop::StepFrames(1);
    EXPECT_EQ(HeadName("SinglePlayer/SelfHead"), "");
    EXPECT_NE(HeadName("SinglePlayer/HunterHead"), "?????");
}

TEST_F(MatchUITest, RostersMatchTheModesRivals) {
    const std::pair<int, size_t> cases[] = {{3, 7}, {1, 1}, {4, 1}};
    for (auto [mode, length] : cases) {
        // Hiding first makes each pass a new showing. The exact lengths also prove that a roster
        // replaces the previous one: 7 is followed by 1, not 8.
        screen_->SetActive(false);
        ShowIn(mode);
        ui_->MatchReadyClick();
        EXPECT_EQ(DataManager::Instance().BotDataNames().size(), length) << "mode " << mode;
        EXPECT_EQ(DataManager::Instance().BotDataSkins().size(), length) << "mode " << mode;
    }
}

TEST_F(MatchUITest, HeadsOfAnEarlierShowingNeverFillOrCount) {
    ShowIn(3);
    ui_->MatchReadyClick();
    screen_->SetActive(false);
    ShowIn(3); // shown again before any head joined
    // Longer than the 4.1 seconds in which a full match fills above, so joins left over from the
    // first showing would have arrived by now.
    engine::Loop::StepSeconds(5);
    EXPECT_EQ(ui_->HasReady, 0);
    EXPECT_EQ(HeadName("MultiPlayer/Heads/Head0"), "?????");
    EXPECT_TRUE(RecordingLevelManager::asked.empty());
}

TEST_F(MatchUITest, ASecondReadyInOneShowingCountsNothing) {
    ShowIn(1);
    ui_->MatchReadyClick();
    ui_->MatchReadyClick();
    EXPECT_EQ(ui_->HasReady, 1);
    // Mode 1 needs one ready participant, so the first press asks for the scene without a frame
    // passing.
    EXPECT_EQ(RecordingLevelManager::asked.size(), 1u);
}

TEST_F(MatchUITest, ThirtySecondsWithoutALoadHideTheScreen) {
    ShowIn(2);
    ui_->MatchReadyClick();
    // Mode 0 has no scene for any number of ready heads, which leaves the time limit as the only
    // way out.
    DataManager::Instance().SetGameMode(0); // nothing can load now
    int closed = 0;
    ui_->CloseCall = [&] { ++closed; };
    // Checks both sides of the limit: still shown at 29.5 seconds, hidden by 30.5.
    engine::Loop::StepSeconds(29.5);
    EXPECT_TRUE(screen_->activeSelf());
    engine::Loop::StepSeconds(1);
    EXPECT_FALSE(screen_->activeSelf());
    EXPECT_EQ(closed, 1);
}

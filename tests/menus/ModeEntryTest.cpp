// The mode entry chain from the menu: each entry's mode and trial type into the matchmaking screen,
// the divine pack only at a listed frontier stage, the trial offer's refusals, claims through the ad
// gate, and the mode cards' locks and labels.
#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Text.h"
#include "menus/MainMenuUI.h"
#include "menus/MatchUI.h"
#include "menus/MenuFixtures.h"
#include "menus/MenuModeGroupMono.h"
#include "menus/MultiLevelPopupMono.h"
#include "menus/SkinTryPopup.h"
#include "services/host/StandinHost.h"
#include "shop/DivineGiftPackMono.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using kmtest::Node;

namespace {
// The node comes in by value, so the caller's tree is left alone. The false default for active
// keeps the popups closed until a menu entry opens them.
engine::Json WithComponent(engine::Json node, engine::Json component, bool active = false) {
    node["components"].push_back(std::move(component));
    node["active"] = active;
    return node;
}

// SetUp builds a Canvas carrying MainMenuUI, with matchmaking, the trial, the level list and the
// divine pack as children, so a test can press an entry and read which popup opened. The fields
// map ties members to nodes by name, so renaming a node means changing both places.
class ModeEntry : public ::testing::Test {
protected:
    void SetUp() override {
        kmtest::RecordingLevelManager::Install();
        engine::Json trial = WithComponent(Node("SkinTryPopup", {Node("Cancel"), Node("BGImage")}),
                                           {{"type", "SkinTryPopup"}, {"fields", {{"CancelBtn", "Cancel"}}}});
        // The shared match screen is switched off here because the tests take an active matchUI as
        // proof that the entry chain reached matchmaking.
        engine::Json match = kmtest::MatchScreen();
        match["active"] = false;
        engine::Json canvas = WithComponent(
            Node("Canvas",
                 {match, trial, WithComponent(Node("MultiLevelPopup"), {{"type", "MultiLevelPopupMono"}}),
                  WithComponent(Node("Divine"), {{"type", "DivineGiftPackMono"}})}),
            {{"type", "MainMenuUI"},
             {"fields",
              {{"matchUI", "MatchUI"},
               {"skinTryPopup", "SkinTryPopup"},
               {"multiLevelPopup", "MultiLevelPopup"},
               {"DivineGiftPackPopup", "Divine"}}}},
            true);
        menu_ = kmtest::Build(canvas)->GetComponent<MainMenuUI>();
    }
    bool Open(const auto& ref) { return ref->gameObject()->activeSelf(); }
    /// Every skin of the type owned.
    void OwnAll(int type) {
        // Once each skin of a type has its entry in SkinData, a trial of that type has nothing
        // left to offer.
        for (const auto& s : DataManager::Instance().Skins())
            if (s->type() == type) DataManager::Instance().SkinData()[s->id()] = 1;
    }
    MainMenuUI* menu_ = nullptr;
};
} // namespace

TEST_F(ModeEntry, EachEntryOffersItsTrialThenOpensMatchmakingInItsMode) {
    struct Case {
        void (MainMenuUI::*entry)();
        int clickMode, trialType, gameMode;
    };
    // Click mode and game mode are numbered differently: Survival is click mode 4 but game mode 1,
    // Warriors 3 but 4, Zombie 2 but 3. Zombie is the one entry here that offers a type 2 skin.
    const Case cases[] = {{&MainMenuUI::OnSurvivalModeClick, 4, 1, 1},
                          {&MainMenuUI::OnWarriorsModeClick, 3, 1, 4},
                          {&MainMenuUI::OnZombieModeClick, 2, 2, 3}};
    for (const Case& c : cases) {
        // The previous pass left matchmaking open, which would fail the check that it stays closed
        // behind the offer.
        menu_->matchUI->gameObject()->SetActive(false);
        (menu_->*c.entry)();
        EXPECT_EQ(DataManager::Instance().nowClickMode, c.clickMode);
        ASSERT_TRUE(Open(menu_->skinTryPopup));
        EXPECT_EQ(menu_->skinTryPopup->skinType, c.trialType);
        EXPECT_EQ(menu_->skinTryPopup->skin->type(), c.trialType);
        EXPECT_FALSE(Open(menu_->matchUI));
        menu_->skinTryPopup->Hide(); // declined
        EXPECT_TRUE(Open(menu_->matchUI));
        EXPECT_EQ(DataManager::Instance().GameMode(), c.gameMode);
    }
}

TEST_F(ModeEntry, TheFrontierStageListedForTheDivinePackOffersItBeforeTheTrial) {
    DataManager& dm = DataManager::Instance();
    // Progress counts the stages passed, so the next one is 9000 + 17 + 1.
    dm.GameData.MultiLevelProgress = 17; // 9018 is the frontier
    // The click sets game mode 2 before a stage is chosen. OnEnterLevel is then called directly,
    // because this canvas has no stage cards to tap.
    menu_->OnMultiLevelPopupClick();
    EXPECT_EQ(dm.GameMode(), 2);
    menu_->multiLevelPopup->OnEnterLevel(9018);
    EXPECT_TRUE(Open(menu_->DivineGiftPackPopup));
    EXPECT_FALSE(Open(menu_->skinTryPopup));
    // Each Hide opens the next step, so closing the popups in this order walks the chain from
    // divine pack to trial to matchmaking.
    menu_->DivineGiftPackPopup->Hide();
    EXPECT_TRUE(Open(menu_->skinTryPopup));
    menu_->skinTryPopup->Hide();
    EXPECT_TRUE(Open(menu_->matchUI));
}

TEST_F(ModeEntry, AReplayedStageSkipsTheDivinePackAndNoTrialGoesStraightToMatchmaking) {
    DataManager& dm = DataManager::Instance();
    dm.GameData.MultiLevelProgress = 20; // 9018 has been passed
    // Without this the trial would open in front of matchmaking, as it does in the frontier case
    // above.
    OwnAll(1);
    menu_->OnMultiLevelPopupClick();
    menu_->multiLevelPopup->OnEnterLevel(9018);
    EXPECT_FALSE(Open(menu_->DivineGiftPackPopup));
    EXPECT_FALSE(Open(menu_->skinTryPopup));
    EXPECT_TRUE(Open(menu_->matchUI));
}

TEST_F(ModeEntry, ClosingTheLevelListKeepsTheModeAndOpensNothing) {
    menu_->OnMultiLevelPopupClick();
    // Deactivating the object skips the step that picking a stage runs, so the entry stops while
    // mode 2 from the click remains.
    menu_->multiLevelPopup->gameObject()->SetActive(false); // what its close button does
    EXPECT_EQ(DataManager::Instance().GameMode(), 2);
    EXPECT_FALSE(Open(menu_->matchUI));
    EXPECT_FALSE(Open(menu_->skinTryPopup));
}

TEST_F(ModeEntry, ATrialIsRefusedWhileOneOfItsTypeWaits) {
    // 10003 is a type 1 skin, so its waiting trial blocks Show(1) but leaves type 2 free to be
    // offered.
    DataManager::Instance().SetPlayerSkinTry(10003);
    EXPECT_FALSE(menu_->skinTryPopup->Show(1));
    EXPECT_FALSE(Open(menu_->skinTryPopup));
    EXPECT_TRUE(menu_->skinTryPopup->Show(2));
}

TEST_F(ModeEntry, NothingToOfferHidesTheTrialWithoutAnEarlierShowingsCloseAction) {
    int stale = 0;
    // This Show leaves the popup open, so the refused one below has to close it, and must do so
    // without running the close action set in between.
    ASSERT_TRUE(menu_->skinTryPopup->Show(1));
    menu_->skinTryPopup->CloseCall = [&] { ++stale; };
    OwnAll(1);
    EXPECT_FALSE(menu_->skinTryPopup->Show(1));
    EXPECT_FALSE(Open(menu_->skinTryPopup));
    EXPECT_EQ(stale, 0);
}

TEST_F(ModeEntry, TheTrialGoesThroughTheServicesGateWithItsOneRequestGuard) {
    DataManager& dm = DataManager::Instance();
    dm.nowClickMode = 4;
    // The three claim paths are tried in turn: ads removed, then a voucher, then a video when
    // there is neither.
    dm.SetNoAds(1);
    ASSERT_TRUE(menu_->skinTryPopup->Show(1));
    menu_->skinTryPopup->VideoClick();
    EXPECT_EQ(dm.PlayerSkinTry(), menu_->skinTryPopup->skin->id()) << "ads removed: granted at once";

    // A waiting trial would make the next Show(1) return false, so it is cleared before each new
    // claim.
    dm.SetPlayerSkinTry(0);
    dm.SetNoAds(0);
    dm.SetVideoCash(3);
    ASSERT_TRUE(menu_->skinTryPopup->Show(1));
    menu_->skinTryPopup->VideoClick();
    EXPECT_EQ(dm.VideoCash(), 2) << "the gate spends one voucher, the grant none";
    EXPECT_NE(dm.PlayerSkinTry(), 0);

    dm.SetPlayerSkinTry(0);
    dm.SetVideoCash(0);
    ASSERT_TRUE(menu_->skinTryPopup->Show(1));
    menu_->skinTryPopup->VideoClick();
    menu_->skinTryPopup->VideoClick(); // a second tap while the video is pending
    ASSERT_TRUE(StandinHost::Current());
    // The second tap must not reach the host, and while the video is pending nothing is granted
    // and the popup stays open.
    EXPECT_EQ(StandinHost::Current()->CallsTo("ShowVideo").size(), 1u);
    EXPECT_EQ(dm.PlayerSkinTry(), 0);
    EXPECT_TRUE(Open(menu_->skinTryPopup));
}

TEST(ModeCards, SinglePlayerOpensAtThreeStagesAndWarriorsAtFive) {
    // The pairs 2 and 3, then 4 and 5, sit on either side of the two thresholds, so an off-by-one
    // in either lock fails.
    const std::tuple<int, bool, bool> cases[] = {
        {0, true, true}, {2, true, true}, {3, false, true}, {4, false, true}, {5, false, false}};
    for (auto [p, single, warriors] : cases) {
        EXPECT_EQ(MenuModeGroupMono::SingleLocked(p), single) << p;
        EXPECT_EQ(MenuModeGroupMono::WarriorsLocked(p), warriors) << p;
    }
}

TEST(ModeCards, TheLabelsShowTheFirstWinCoinsUntilTheModesFirstWin) {
    DataManager::Instance().GameData.isZombieModeFirstClear = false;
    engine::Json page =
        Node("Page", {Node("S", {}, {{{"type", "Text"}}}), Node("W", {}, {{{"type", "Text"}}}),
                      Node("Z", {}, {{{"type", "Text"}}}), Node("SLock"), Node("WLock")});
    page["components"].push_back({{"type", "MenuModeGroupMono"},
                                  {"fields",
                                   {{"SModeNum", "S"},
                                    {"WModeNum", "W"},
                                    {"ZModeNum", "Z"},
                                    {"SModeLock", "SLock"},
                                    {"WModeLock", "WLock"}}}});
    auto* cards = kmtest::Build(page)->GetComponent<MenuModeGroupMono>();
    engine::Loop::StepFrames(1);
    EXPECT_EQ(cards->SModeNum->text(), ":5000");
    EXPECT_EQ(cards->WModeNum->text(), ":3000");
    EXPECT_EQ(cards->ZModeNum->text(), ":1000");
    EXPECT_TRUE(cards->SModeLock->activeSelf());
    EXPECT_TRUE(cards->WModeLock->activeSelf());
}

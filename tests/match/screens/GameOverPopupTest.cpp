// The game-over screen on a real match map: the coins by mode and result, the stage frontier with its
// tasks and events, the revival offer with its countdown, one pay-out per screen whichever claim comes
// first, the speed saved and restored, and the way back to the menu with the old match kept paused.
#include "match/screens/GameOverPopup.h"
#include "match/characters/HunterPlayerController.h"
#include "data/Data.h"
#include "engine/core/Time.h"
#include "engine/view/ui/Text.h"
#include "match/MatchFixture.h"
#include "services/MainlineTaskTool.h"
#include "services/LogEventEnSvc.h"
#include "shop/MysteryPopup.h"
#include "ui/GUIManager.h"
#include "match/screens/ScreenAds.h"

using namespace engine;

namespace {
class GameOver : public kmtest::MatchOnMap {
protected:
    void SetUp() override {
        MatchScreens::Install(nullptr); // the real hub and popups
        ScreenAds::Install([this](const std::string& scene, std::function<void()> grant) {
            gated.push_back(scene);
            pending = std::move(grant);
        });
        Load("MultiMap1", 2);
        MainlineTaskTool::Instance().Init();
        popup = GUIManager::Instance()->GameOverPopup->GetComponent<GameOverPopup>();
        ASSERT_TRUE(popup);
    }
    int Progress(int task) { return MainlineTaskTool::Instance().CalcTaskRewardData(task)->prgs; }
    bool Active(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }
    /// Steps until the menu is loaded; the prize grid that the claim opens is closed as the player would.
    void RunUntilMenu() {
        for (int i = 0; i < 240 && SceneManager::GetActiveScene()->name() != "Menu"; ++i) {
            Loop::StepFrames(1);
            GUIManager* hub = GUIManager::Instance();
            if (GameObject* grid = hub ? hub->MysteryPopup.get() : nullptr; grid && grid->activeSelf()) {
                sawGrid = true;
                grid->GetComponent<MysteryPopup>()->Hide();
            }
            if (SceneManager::GetActiveScene()->name() != "Menu") {
                EXPECT_TRUE(GUIManager::Instance()->IsPause()) << "the old match runs during the load";
            }
        }
    }

    GameOverPopup* popup = nullptr;
    bool sawGrid = false;
    std::vector<std::string> gated;
    std::function<void()> pending;
};
} // namespace

TEST_F(GameOver, CoinsByModeAndResultTakeTheFirstWinOnce) {
    DataManager& dm = DataManager::Instance();
    dm.SetPassLevel(7);
    struct Case {
        int mode;
        bool win;
        float seconds;
        int level;
        int coins;
    } cases[] = {
        {1, false, 0, 0, 70}, {1, true, 0, 0, 5000}, {1, true, 0, 0, 500},   {2, false, 0, 0, 10},
        {2, true, 0, 0, 30},  {3, false, 185, 4, 7}, {3, true, 0, 0, 10000}, {3, true, 0, 0, 1000},
        {4, false, 0, 0, 50}, {4, true, 0, 0, 3000}, {4, true, 0, 0, 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameOverPopup::CoinsFor(c.mode, c.win, c.seconds, c.level), c.coins)
            << "mode " << c.mode << (c.win ? " win" : " loss");
    EXPECT_FALSE(dm.GameData.isSingleModeFirstClear);
    EXPECT_FALSE(dm.GameData.isZombieModeFirstClear);
    EXPECT_FALSE(dm.GameData.isWarriorsModeFirstClear);
}

TEST_F(GameOver, AFrontierWinToStage18CountsItsTasksAndSendsItsEvent) {
    DataManager& dm = DataManager::Instance();
    dm.sendCount = 1;
    dm.SetMultiLevelProgress(17);
    dm.SetMultiLevel(dm.Levels()[17]->id());
    Time::SetTimeScale(3);
    popup->Show(true);
    EXPECT_EQ(dm.MultiLevelProgress(), 18);
    for (int task : {2, 4, 6, 7, 8})
        EXPECT_EQ(Progress(task), 1) << "task " << task;
    EXPECT_EQ(Progress(9), 0);
    bool sent = false;
    for (const LogEventData& e : LogEventEnSvc::Instance().Queue())
        sent = sent || e.name == "Ads_mLevel18";
    EXPECT_TRUE(sent);
    EXPECT_EQ(popup->getGold, Data::GetCoinsWin);
    EXPECT_TRUE(Active(popup->Win));
    EXPECT_TRUE(popup->VideoBtn->gameObject()->activeSelf())
        << "the multi-level match offers the triple claim";
    EXPECT_TRUE(GUIManager::Instance()->IsPause());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(popup->timeScale, 3);
}

TEST_F(GameOver, ASinglePlayerLossShowsTheWavesHeldAndOnlyThePlainClaim) {
    DataManager& dm = DataManager::Instance();
    dm.SetGameMode(1);
    dm.SetPassLevel(7); // as in wave 6: the farmer held five
    popup->Show(false);
    EXPECT_EQ(popup->getGold, 70);
    ASSERT_TRUE(Active(popup->ScorePanel));
    EXPECT_EQ(popup->ScorePanel->transform()->Find("Label")->gameObject()->GetComponent<Text>()->text(),
              "Waves held: 5");
    // Before the first wave nothing is held; a win held every wave that came.
    const std::tuple<int, bool, int> cases[] = {{1, false, 0}, {2, false, 0}, {10, false, 8}, {5, true, 4}};
    for (auto [pass, win, held] : cases)
        EXPECT_EQ(GameOverPopup::WavesHeld(pass, win), held) << pass << (win ? " win" : " loss");
    EXPECT_FALSE(popup->VideoBtn->gameObject()->activeSelf());
}

TEST_F(GameOver, AReplayedStagePaysButRecordsNoProgress) {
    DataManager& dm = DataManager::Instance();
    dm.SetMultiLevelProgress(5);
    dm.SetMultiLevel(dm.Levels()[2]->id());
    dm.SetShowUnlockTalent(0);
    popup->Show(true);
    EXPECT_EQ(dm.MultiLevelProgress(), 5);
    EXPECT_EQ(Progress(2), 0);
    EXPECT_EQ(dm.ShowUnlockTalent(), 1);
    EXPECT_EQ(popup->getGold, 30);
}

TEST_F(GameOver, TheTripleClaimAndThePlainClaimPayOnceThenTheMenuLoadsWithTheMatchPaused) {
    DataManager& dm = DataManager::Instance();
    dm.SetCoin(100);
    popup->Show(false);
    popup->VideoClick(); // the video is still playing
    ASSERT_EQ(gated, std::vector<std::string>{"Tripleclaim"});
    popup->ClaimClick();
    popup->ClaimClick();
    EXPECT_EQ(dm.Coin(), 110);
    pending(); // the video ends after the plain claim: nothing more
    EXPECT_EQ(dm.Coin(), 110);
    popup->Show(false); // a death while leaving: ignored
    EXPECT_EQ(dm.Coin(), 110);
    RunUntilMenu();
    EXPECT_TRUE(sawGrid) << "the claim closes to the prize grid";
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(GameOver, AWatchedTripleClaimPaysThreeTimes) {
    DataManager& dm = DataManager::Instance();
    dm.SetCoin(0);
    popup->Show(true);
    popup->VideoClick();
    pending();
    popup->ClaimClick();
    EXPECT_EQ(dm.Coin(), 90);
    EXPECT_TRUE(popup->gameIsOver);
}

TEST_F(GameOver, ZombieLossOffersOneRevivalWithCountdownAndLateDecline) {
    DataManager& dm = DataManager::Instance();
    dm.SetGameMode(3);
    popup->Show(false);
    EXPECT_TRUE(Active(popup->RebornUI));
    EXPECT_FALSE(Active(popup->OverUI));
    EXPECT_FALSE(popup->VideoBtn->gameObject()->activeSelf());
    Loop::StepFrames(2);
    EXPECT_EQ(popup->CountDown->text(), "10");
    EXPECT_FALSE(Active(popup->CancelButton));
    Loop::StepFrames(100); // past 1.5 s
    EXPECT_TRUE(Active(popup->CancelButton));
    Loop::StepFrames(520); // past 10 s: declined by itself
    EXPECT_FALSE(Active(popup->RebornUI));
    EXPECT_TRUE(Active(popup->OverUI));
    EXPECT_EQ(Progress(3), 1);
}

TEST_F(GameOver, AWatchedRevivalBringsTheMatchBackAtItsSpeedAndTheNextLossShowsTheResult) {
    DataManager& dm = DataManager::Instance();
    dm.SetGameMode(4);
    Room* room = FreeRoom();
    FarmerToBed(room);
    Settle();
    ::PlayerController* farmer = gm->PlayerController.get();
    Time::SetTimeScale(2);
    farmer->CurrentHealth->IsDead = true;
    farmer->IsDead = true;
    gm->GameOver(false); // the controller's one game over of this result
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    popup->RebornClick();
    ASSERT_EQ(gated, std::vector<std::string>{"cModeReborn"});
    pending();
    Loop::StepFrames(3);
    EXPECT_FALSE(farmer->IsDead);
    EXPECT_EQ(farmer->CurrentHealth->CurrentHealth, farmer->CurrentHealth->MaxHealth);
    EXPECT_EQ(gm->PlayerCondition, GameManager::PlayerConditions::Bed);
    EXPECT_EQ(Time::timeScale(), 2);
    EXPECT_FALSE(GUIManager::Instance()->IsPause());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    gm->GameOver(false); // the revived match can end again, now on the result
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(Active(popup->RebornUI));
    EXPECT_TRUE(Active(popup->OverUI));
}

namespace {
// The data layer asks the running match for the player's hunter level and the divine flag.
class MatchProbe : public kmtest::MatchOnMap {
protected:
    void SetUp() override { MatchScreens::Install(nullptr); }
};

TEST_F(MatchProbe, AZombieLossPaysForThePlayersHunterLevel) {
    DataManager::Instance().SetGameMode(3);
    ASSERT_TRUE(SceneManager::LoadScene("MultiMap1"));
    Loop::StepFrames(1);
    gm = GameManager::Instance();
    // The zombie maps are placeholders: the player's hunter is given to the match by hand.
    if (!gm->HunterPlayerController)
        gm->HunterPlayerController = GameObject::Create("PlayerHunter")->AddComponent<HunterPlayerController>();
    ASSERT_TRUE(gm->HunterPlayerController);
    gm->HunterPlayerController->Level = 3;
    ASSERT_TRUE(DataManager::Instance().matchProbe.playerHunterLevel);
    EXPECT_EQ(DataManager::Instance().matchProbe.playerHunterLevel().value_or(-1), 3);
    auto* popup = GUIManager::Instance()->GameOverPopup->GetComponent<GameOverPopup>();
    popup->Show(false);
    EXPECT_EQ(popup->getGold, 3 * Data::ZombieModeLevelGetCoins);
}

TEST_F(MatchProbe, ADivineStageCountsAsNoAdsUntilItsMatchIsGone) {
    DataManager& dm = DataManager::Instance();
    dm.GameData.NoAds = 0;
    Load("MultiMap1", 2);
    EXPECT_EQ(dm.NoAds(), 0);
    gm->isDivine = true;
    EXPECT_EQ(dm.NoAds(), 1);
    Destroy(gm->gameObject());
    Loop::StepFrames(1);
    EXPECT_EQ(dm.NoAds(), 0);
    EXPECT_FALSE(dm.matchProbe.divineMode);
}
} // namespace

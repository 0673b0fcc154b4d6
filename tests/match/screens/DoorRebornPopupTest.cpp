// The door revival on a real match map: the first destruction offers (1/1) videos and the coin price,
// a video brings the door back one level up at full health and raises the revival event, the next
// destruction shows (0/1) and only tips on the video while coins still revive; negative remote
// settings count as 0.
#include "match/screens/DoorRebornPopup.h"
#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "match/MatchFixture.h"
#include "ui/GUIManager.h"
#include "match/screens/ScreenAds.h"

using namespace engine;

namespace {
// The fixture puts the farmer in a bed on a real map, so the player has a door to lose. Each test
// then breaks that door and works the popup directly.
class DoorReborn : public kmtest::MatchOnMap {
protected:
    void SetUp() override {
        MatchScreens::Install(nullptr);
        ScreenAds::Install([this](const std::string& scene, std::function<void()> grant) {
            gated.push_back(scene);
            grant();
        });
        Load("MultiMap1", 2);
        Room* room = FreeRoom();
        FarmerToBed(room);
        Settle();
        door = gm->PlayerController->Door.get();
        ASSERT_TRUE(door && door->Health);
        popup = GUIManager::Instance()->DoorRebornPopup->GetComponent<DoorRebornPopup>();
        ASSERT_TRUE(popup);
    }
    // Sets the dead state by hand and calls the controller's handler itself, so no hunter has to
    // attack. The frame lets the popup open before its state is checked.
    void Destroy() {
        door->Health->CurrentHealth = 0;
        door->Health->IsDead = true;
        gm->PlayerController->OnDoorHealthDeadEvent();
        Loop::StepFrames(1);
        ASSERT_TRUE(popup->gameObject()->activeSelf());
        ASSERT_TRUE(GUIManager::Instance()->IsPause());
    }
    // Only waits and checks: the revival or Hide before it must already have started the closing.
    void Close() {
        Loop::StepFrames(3);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        EXPECT_FALSE(GUIManager::Instance()->IsPause());
    }

    BuildingGround* door = nullptr;
    DoorRebornPopup* popup = nullptr;
    std::vector<std::string> gated;
};
} // namespace

TEST_F(DoorReborn, AVideoOnceThenCoinsWithoutLimit) {
    DataManager& dm = DataManager::Instance();
    int raised = 0;
    popup->AddDoorRebornHandler([&] { ++raised; });
    ASSERT_TRUE(door->BuildingData);
    // Read before the door falls, because the revival replaces BuildingData. A door already at its
    // top level has no next row and is expected back with the same id.
    const int expectedId = door->BuildingDataNext ? door->BuildingDataNext->id() : door->BuildingData->id();
    Destroy();
    EXPECT_EQ(popup->VideoCountText->text(), "(1/1)");
    EXPECT_EQ(popup->CoinCostText->text(), "x100");
    EXPECT_FALSE(popup->CancelBtn->activeSelf());
    popup->VideoClick();
    ASSERT_EQ(gated.size(), 1u);
    EXPECT_EQ(gm->DoorRebornCount, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(door->Health->IsDead);
    EXPECT_EQ(door->Health->CurrentHealth, door->Health->MaxHealth);
    EXPECT_EQ(door->BuildingData->id(), expectedId) << "the door comes back one level up";
    Close();

    Destroy();
    EXPECT_EQ(popup->VideoCountText->text(), "(0/1)");
    popup->VideoClick();
    EXPECT_EQ(gated.size(), 1u) << "the limit is reached: only the tip";
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    // 150 coins cover one revival at the displayed price of 100 and leave 50.
    dm.SetCoin(150);
    popup->CoinClick();
    EXPECT_EQ(dm.Coin(), 50);
    EXPECT_EQ(raised, 2);
    Close();
}

TEST_F(DoorReborn, ClosingLetsEveryHunterRunAndIdleAgain) {
    for (int i = 0; i < 2; ++i) // stand-ins for a wave that stopped at the door
        gm->HunterControllers.emplace_back(GameObject::Create("Hunter")->AddComponent<HunterController>());
    for (const auto& h : gm->HunterControllers) {
        // Both flags start false, so finding them true after Hide proves that they were set in
        // between.
        h->isCanRun = false;
        h->isCanAwait = false;
    }
    Destroy();
    // Closes without a video or coins: letting the hunters go and ending the pause must not depend
    // on a revival.
    popup->Hide();
    for (const auto& h : gm->HunterControllers) {
        EXPECT_TRUE(h->isCanRun);
        EXPECT_TRUE(h->isCanAwait);
    }
    EXPECT_FALSE(GUIManager::Instance()->IsPause());
}

TEST_F(DoorReborn, NegativeRemotePriceAndLimitCountAsZero) {
    DataManager& dm = DataManager::Instance();
    dm.RemoteConfig.DoorRebornCoinCost = -500;
    dm.RemoteConfig.DoorRebornMaxCount = -2;
    // Taken as it stands, a price of -500 would turn these 10 coins into 510; counted as 0 it
    // leaves 10.
    dm.SetCoin(10);
    Destroy();
    EXPECT_EQ(popup->VideoCountText->text(), "(0/0)");
    popup->VideoClick();
    EXPECT_TRUE(gated.empty());
    popup->CoinClick();
    EXPECT_EQ(dm.Coin(), 10) << "a negative price must not pay the player";
    Close();
}

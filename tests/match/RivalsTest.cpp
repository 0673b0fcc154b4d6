// AI rivals: the walk to a bed, re-targeting, the first towers, the building plans and their limits,
// the death with its heritage offer.
#include "MatchFixture.h"
#include "engine/core/Messenger.h"
#include "engine/core/Random.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Text.h"
#include "match/HelpmePopup.h"
#include "match/MultiPlayerNewTest.h"
#include "ui/GUIManager.h"

#include <cmath>

namespace {
using PC = GameManager::PlayerConditions;

class Rivals : public kmtest::MatchOnMap {
protected:
    void SetUp() override {
        Load();
        // The boss waves come as in a stage, on a long clock, while the farmer lies in a room of its own
        // that holds out: with the farmer dead the match is over and the rivals stop with it.
        stage = engine::GameObject::Find("Canvas")->GetComponent<MultiPlayerNewTest>();
        ASSERT_TRUE(stage && stage->levelData);
        auto row = std::make_shared<Levels>(*stage->levelData);
        engine::Json j = Levels::Fields().ToJson(*row);
        j["time"] = 60;
        Levels::Fields().FromJson(*row, j);
        stage->levelData = row;
        FarmerToBed(FreeRoom());
        Room* home = gm->PlayerController->CurrentRoom.get();
        for (Health* h : {home->DoorGround->Health.get(), home->BedGround->Health.get(),
                          gm->PlayerController->CurrentHealth.get()})
            if (h) h->SetInvincible(1);
    }
    MultiPlayerNewTest* stage = nullptr;
    static void Seconds(float s) { engine::Loop::StepFrames(int(std::ceil(s * 60))); }
    /// Steps until every rival lies in bed (at most a minute of match time).
    void AllToBed() {
        for (int i = 0; i < 3600 && !AllInBed(); ++i)
            engine::Loop::StepFrames(1);
        ASSERT_TRUE(AllInBed());
        Settle();
    }
    bool AllInBed() const {
        for (const auto& ai : gm->AIs)
            if (ai->RoleCondition != PC::Bed) return false;
        return !gm->AIs.empty();
    }
    static int CountOf(const AIController& ai, int type) { return int(ai.GroundsOfType(type).size()); }
};

TEST_F(Rivals, EachWalksToItsRoomLiesDownAndBuildsTwoOrThreeTowers) {
    ASSERT_EQ(gm->AIs.size(), 5u);
    AllToBed();
    std::set<Room*> rooms;
    for (const auto& ai : gm->AIs) {
        ASSERT_TRUE(ai->CurrentRoom);
        rooms.insert(ai->CurrentRoom.get());
        EXPECT_EQ(ai->CurrentRoom->CurrentAI.get(), ai.get());
        EXPECT_TRUE(ai->CurrentRoom->HasWork);
        const int towers = CountOf(*ai, 3);
        EXPECT_GE(towers, 2) << ai->name();
        EXPECT_LE(towers, 3) << ai->name();
        // Its spots are sorted nearest to the door first.
        ASSERT_TRUE(ai->Door);
        const auto d = [&](size_t i) {
            engine::Vec3 a = ai->BuildingGrounds[i]->transform()->position(),
                         b = ai->Door->transform()->position();
            return std::hypot(a.x - b.x, a.y - b.y);
        };
        for (size_t i = 1; i < ai->BuildingGrounds.size(); ++i)
            EXPECT_LE(d(i - 1), d(i) + 1e-4f);
    }
    EXPECT_EQ(rooms.size(), 5u);
}

TEST_F(Rivals, ARivalWhoseRoomIsTakenHeadsForTheFirstFreeRoom) {
    AIController* walker = gm->AIs[0].get();
    AIController* sleeper = gm->AIs[1].get();
    Room* taken = walker->TargetRoom.get();
    taken->CurrentAI = sleeper;
    sleeper->RoleCondition = PC::Bed;
    engine::Loop::StepFrames(2);
    Room* expected = nullptr;
    for (Room* r : gm->RoomList())
        if (!r->IsPlayerIn && !r->IsAIIn) {
            expected = r;
            break;
        }
    ASSERT_TRUE(expected);
    EXPECT_EQ(walker->TargetRoom.get(), expected);
    EXPECT_EQ(walker->Target.get(), expected->Bed.get());
    EXPECT_FALSE(walker->path.empty());
}

TEST_F(Rivals, ARivalWithNoPathRetargetsSearchesAgainAndStillDies) {
    int deadHeard = 0;
    engine::Messenger::AddListener("AIDead", [&](const std::any&) { ++deadHeard; });
    AIController* walker = gm->AIs[0].get();
    AIController* sleeper = gm->AIs[1].get();
    // As after a failed search: no path. Its room is taken meanwhile: it heads elsewhere at once.
    walker->path.clear();
    Room* taken = walker->TargetRoom.get();
    taken->CurrentAI = sleeper;
    sleeper->RoleCondition = PC::Bed;
    engine::Loop::StepFrames(2);
    EXPECT_NE(walker->TargetRoom.get(), taken);
    EXPECT_FALSE(walker->path.empty());

    // With no path and nothing taken it searches again within a few seconds.
    walker->path.clear();
    Seconds(3);
    EXPECT_FALSE(walker->path.empty());

    // And with no path it still dies.
    walker->path.clear();
    walker->CurrentHealth->IsDead = true;
    engine::Loop::StepFrames(2);
    EXPECT_TRUE(walker->IsDead);
    EXPECT_EQ(deadHeard, 1);
}

TEST_F(Rivals, TheMirrorQueueWaitsShortenWithTheQueueAndHoldWhileItIsEmpty) {
    AllToBed();
    AIController* ai = gm->AIs[0].get();
    ai->autoBaseBuildTimer = 1e6f; // its own builds out of the way
    std::vector<float> waits;
    for (int run = 0; run < 20; ++run) {
        int done = 0;
        ai->toDoList.clear();
        for (int k = 0; k < 3; ++k)
            ai->toDoList.push_back([&done] { ++done; });
        ai->waitTimer = 0.01f;
        // The wait after each action is drawn with the actions still queued: at most 12.8, 16, 20 s.
        const float bounds[] = {12.8f, 16.f, 20.f};
        for (int k = 0; k < 3; ++k) {
            const int before = done;
            for (int f = 0; f < 1300 && done == before; ++f)
                engine::Loop::StepFrames(1);
            ASSERT_GT(done, before);
            if (done > before + 1) break; // a near-zero wait let the next run in the same frame
            EXPECT_LE(ai->waitTimer, bounds[k] + 1e-3f);
            EXPECT_GE(ai->waitTimer, 0.f);
            waits.push_back(ai->waitTimer);
        }
    }
    // An empty queue holds its wait.
    const float held = ai->waitTimer;
    Seconds(1);
    EXPECT_FLOAT_EQ(ai->waitTimer, held);
    EXPECT_GT(*std::max_element(waits.begin(), waits.end()), 8.f); // the draws spread over the range
    // All the while the boss waves came and the rival lay in its bed.
    EXPECT_GE(stage->matchHunterIdx, 4);
    EXPECT_EQ(ai->RoleCondition, PC::Bed);
}

TEST_F(Rivals, BaseBuildingsAreLimitedPerTypeAndSkillBuildingsPerId) {
    AllToBed();
    AIController* ai = gm->AIs[0].get();
    const int towerMax = DataManager::Instance().GetBaseBuildById(3001)->max();
    bool isMax = false, noFree = false;
    while (CountOf(*ai, 3) < towerMax && ai->BuildByBaseBuildID(3001, isMax, noFree)) {
    }
    // A higher tower level counts against the same limit as the first.
    EXPECT_EQ(ai->BuildByBaseBuildID(3002, isMax, noFree), nullptr);
    EXPECT_TRUE(isMax);
    EXPECT_FALSE(noFree);
    const auto skill = DataManager::Instance().GetSkillBuildById(6002);
    ASSERT_TRUE(skill);
    for (int i = 0; i < skill->max(); ++i)
        ASSERT_TRUE(ai->BuildBySkillBuildID(6002, isMax, noFree));
    EXPECT_EQ(ai->BuildBySkillBuildID(6002, isMax, noFree), nullptr);
    EXPECT_TRUE(isMax);
    EXPECT_TRUE(ai->BuildBySkillBuildID(6003, isMax, noFree)); // another id has its own count
    EXPECT_THROW(ai->BuildBySkillBuildID(6999, isMax, noFree), std::runtime_error);
}

TEST_F(Rivals, MirroredTowerUpgradesCatchUpOneLevelAndNeverPassThePlayer) {
    AllToBed();
    AIController* ai = gm->AIs[0].get();
    DataManager& dm = DataManager::Instance();
    for (const auto& g : ai->BuildingGrounds)
        g->Reset();
    struct Case {
        std::vector<int> levels;
        int bought;
        int upgradedFrom; // 0: nothing happens
    };
    const Case cases[] = {{{2, 3, 4}, 4, 3}, {{4, 5}, 4, 0}, {{1, 1}, 3, 1}};
    for (const Case& c : cases) {
        for (const auto& g : ai->BuildingGrounds)
            g->Reset();
        for (size_t i = 0; i < c.levels.size(); ++i) {
            ai->BuildingGrounds[i]->BuildingData = dm.GetBuildingDataById(3000 + c.levels[i]);
            ai->BuildingGrounds[i]->InitData();
        }
        bool doNothing = false;
        BuildingGround* up = ai->UpGragdePlantTower(*dm.GetBuildingDataById(3000 + c.bought), doNothing);
        if (c.upgradedFrom == 0) {
            EXPECT_EQ(up, nullptr);
            EXPECT_TRUE(doNothing);
        } else {
            ASSERT_TRUE(up);
            EXPECT_EQ(up->BuildingData->level(), c.upgradedFrom + 1);
        }
    }
}

TEST_F(Rivals, ExtraSkillBuildingsStopAtTheDistinctIdsOnOffer) {
    AIController::AIHard h;
    auto row = std::make_shared<::AIHard>();
    ::AIHard::Fields().FromJson(*row, engine::Json{{"id", 1}, {"exBuildNum", 9}});
    h.AIData = row;
    h.FillSkillBuilds(); // would never end if it waited for nine distinct ids out of five
    EXPECT_EQ(h.ExSkillBuilds.size(),
              std::set<int>(Data::ExBuildList.begin(), Data::ExBuildList.end()).size());
}

class RivalDeaths : public Rivals {
protected:
    void SetUp() override {
        Rivals::SetUp();
        engine::Messenger::AddListener("AIDead", [this](const std::any&) { ++deadHeard; });
        AllToBed();
        engine::Transform* t =
            engine::GameObject::Find("Canvas/GameUI/Popups")->transform()->Find("HelpmePopup");
        ASSERT_TRUE(t);
        popup = t->gameObject();
    }
    void Kill(AIController* ai) {
        ai->CurrentHealth->IsDead = true;
        engine::Loop::StepFrames(2);
    }
    int BedGold() const { return gm->PlayerController->CurrentRoom->BedGround->BuildingData->addGold(); }
    std::string Shown(const char* which) const {
        return popup->transform()
            ->Find(std::string("BG/DesText/Content/") + which + "/Text")
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->text();
    }
    int deadHeard = 0;
    engine::GameObject* popup = nullptr;
};

TEST_F(RivalDeaths, ADeathEmptiesTheRoomSendsAIDeadAndOffersTheHeritageByDeathCount) {
    AIController* first = gm->AIs[0].get();
    Room* room = first->CurrentRoom.get();
    Kill(first);
    EXPECT_TRUE(first->IsDead);
    EXPECT_EQ(deadHeard, 1);
    for (const auto& g : room->FloorGrounds)
        EXPECT_EQ(g->ID, 0);
    ASSERT_TRUE(popup->activeSelf());
    auto* offer = popup->GetComponent<HelpmePopup>();
    EXPECT_GE(offer->Gold, float(BedGold() * 50));
    EXPECT_LE(offer->Gold, float(BedGold() * 50 + 999));
    EXPECT_TRUE(GUIManager::Instance()->IsPause());
    EXPECT_EQ(Shown("CoinNum"), std::to_string(int(offer->Gold)));

    // A second death while the offer is open shows the new amounts, which are the ones granted.
    GUIManager::Instance()->SetIsPause(false);
    Kill(gm->AIs[1].get());
    EXPECT_GE(offer->Gold, float(BedGold() * 100));
    EXPECT_EQ(Shown("CoinNum"), std::to_string(int(offer->Gold)));
    EXPECT_EQ(Shown("EnergyNum"), std::to_string(int(offer->Energy)));
    DataManager& dm = DataManager::Instance();
    dm.SetNoAds(1);
    const int gold = dm.Gold(), power = dm.Power();
    const float offered = offer->Gold, energy = offer->Energy;
    offer->yesBtn->onClick().Invoke();
    EXPECT_EQ(dm.Gold(), gold + int(offered));
    EXPECT_EQ(dm.Power(), power + int(energy));
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(GUIManager::Instance()->IsPause());
}

TEST_F(RivalDeaths, DecliningGivesNothingAndADeathOutsideAnyRoomOffersNothing) {
    DataManager& dm = DataManager::Instance();
    Kill(gm->AIs[0].get());
    const int gold = dm.Gold();
    popup->GetComponent<HelpmePopup>()->noBtn->onClick().Invoke();
    EXPECT_EQ(dm.Gold(), gold);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(GUIManager::Instance()->IsPause());

    AIController* wanderer = gm->AIs[1].get();
    wanderer->CurrentRoom = nullptr;
    wanderer->RoleCondition = PC::Out;
    Kill(wanderer);
    EXPECT_TRUE(wanderer->IsDead);
    EXPECT_EQ(deadHeard, 2);
    EXPECT_FALSE(popup->activeSelf());
}

} // namespace

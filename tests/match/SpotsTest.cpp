// Build spots: building through the build list, upgrading, dismantling, stun, destruction; the door
// of a room, its slide and repair; floor sensors; only the latest of two overlapping builds counts.
#include "MatchFixture.h"
#include "match/abilities/AbilityDoor.h"
#include "match/abilities/AbilityGround.h"
#include "match/abilities/BuildingAbility.h"
#include "match/abilities/DoorAnimation.h"
#include "match/abilities/DoorBtn.h"
#include "match/characters/HunterController.h"
#include "engine/core/Time.h"
#include "engine/view/SpriteRenderer.h"
#include "match/CameraMove.h"
#include "match/MatchEvents.h"

namespace {
using PC = GameManager::PlayerConditions;

class Spots : public kmtest::MatchOnMap {
protected:
    void SetUp() override {
        Load();
        room = FreeRoom();
        ASSERT_TRUE(room);
        FarmerToBed(room);
        Settle();
        spot = room->FloorGrounds[3].get();
    }
    Room* room = nullptr;
    BuildingGround* spot = nullptr;
};

TEST_F(Spots, ATapOpensTheBuildListAndAPurchaseBuildsUpgradesAndDismantles) {
    DataManager& dm = DataManager::Instance();
    EXPECT_TRUE(spot->CanBuild->activeSelf()); // lying down shows the build markers
    spot->OnClick();
    ASSERT_EQ(rec.screens->calls.back(), "ShowBuildingList");
    rec.screens->lastOnBuyOver(*dm.GetBuildingDataById(4001));
    Settle();
    EXPECT_EQ(spot->ID, 4001);
    EXPECT_EQ(spot->BuildingDataNext->id(), 4002);
    EXPECT_TRUE(spot->Image->gameObject()->activeSelf());
    spot->Upgrade();
    Settle();
    EXPECT_EQ(spot->ID, 4002);
    EXPECT_FLOAT_EQ(spot->Health->MaxHealth, float(dm.GetBuildingDataById(4002)->health()));
    rec.screens->lastOnReset();
    EXPECT_EQ(spot->ID, 0);
    EXPECT_FALSE(spot->BuildingData);
    EXPECT_FALSE(spot->Image->gameObject()->activeSelf());
}

TEST_F(Spots, TheBuildMarkerShowsOnlyOnAnEmptySpotAndNeverOverABuilding) {
    // The build's own reset brings the marker back 0.1 s later; a standing building keeps it hidden
    // while the spot stays tappable, and a dismantle offers the spot again.
    DataManager& dm = DataManager::Instance();
    for (int id : {3001, 6001}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(spot->CanBuild->activeSelf());
        spot->OnClick();
        rec.screens->lastOnBuyOver(*dm.GetBuildingDataById(id));
        Settle();
        EXPECT_FALSE(spot->CanBuild->activeSelf());
        EXPECT_TRUE(spot->ClickEvent->activeSelf());
        room->TurnToBuild(); // lying down again
        EXPECT_FALSE(spot->CanBuild->activeSelf());
        rec.screens->lastOnReset();
        Settle();
        EXPECT_TRUE(spot->CanBuild->activeSelf());
    }
    for (BuildingGround* held : {room->BedGround.get(), room->DoorGround.get()}) { // never empty
        SCOPED_TRACE(held->name());
        EXPECT_FALSE(held->CanBuild->activeSelf());
        EXPECT_TRUE(held->ClickEvent->activeSelf());
    }
}

TEST_F(Spots, BedAndDoorAtTheTopAnswerWithATipAndATapEndingADragDoesNothing) {
    DataManager& dm = DataManager::Instance();
    room->BedGround->BuildingData = dm.GetBuildingDataById(1008);
    room->BedGround->InitData();
    Settle();
    room->BedGround->OnClick();
    EXPECT_EQ(rec.screens->calls.back().rfind("ShowTip", 0), 0u);
    rec.screens->calls.clear();
    spot->cameraMove->TouchTimeCount = 1;
    spot->OnClick();
    EXPECT_TRUE(rec.screens->calls.empty());
}

TEST_F(Spots, AStunnedSpotPaysNothingAndAResetEndsTheStunNextFrame) {
    DataManager& dm = DataManager::Instance();
    engine::Loop::StepSeconds(0.5);
    room->BedGround->DoDizzy(2.0f);
    const int gold = dm.Gold();
    engine::Loop::StepSeconds(1.5);
    EXPECT_EQ(dm.Gold(), gold);
    EXPECT_TRUE(room->BedGround->IsStop());
    spot->DoDizzy(5.0f);
    spot->Reset();
    engine::Loop::StepFrames(2);
    EXPECT_FALSE(spot->IsStop());
}

TEST_F(Spots, OnlyTheLatestOfTwoOverlappingBuildsAttachesItsBehaviour) {
    DataManager& dm = DataManager::Instance();
    spot->BuildingData = dm.GetBuildingDataById(6001);
    spot->InitData();
    spot->InitData(); // a second build before the first one's picture has loaded
    Settle();
    EXPECT_EQ(room->SkillBuilds[6001], 1);
    spot->Reset();
    EXPECT_FALSE(room->SkillBuilds.count(6001));
}

TEST_F(Spots, AResetUncountsOnlyItsOwnSkillBuildingNotTheSpotsEarlierBuilds) {
    // A spot that held a turret before keeps the turret's (inactive) behaviour under it: resetting the
    // spot must take one skill building off the room's count, not one per child.
    DataManager& dm = DataManager::Instance();
    BuildingGround* other = room->FloorGrounds[4].get();
    auto build = [&](BuildingGround* g, int id) {
        g->BuildingData = dm.GetBuildingDataById(id);
        g->InitData();
        Settle();
    };
    build(spot, 3001);
    spot->Reset();
    build(spot, 6009);
    build(other, 6009);
    ASSERT_EQ(room->SkillBuilds[6009], 2);
    spot->Reset();
    EXPECT_EQ(room->SkillBuilds[6009], 1);
    build(spot, 6009); // built again: counted again, once
    EXPECT_EQ(room->SkillBuilds[6009], 2);
    other->Reset();
    spot->Reset();
    EXPECT_FALSE(room->SkillBuilds.count(6009));
}

TEST_F(Spots, TheFarmersBedDestroyedUnderItLosesTheMatchAndLeavesATomb) {
    room->BedGround->Health->DoDead();
    Settle();
    EXPECT_EQ(gm->PlayerCondition, PC::Dead);
    EXPECT_EQ(rec.screens->calls.back(), "ShowGameOverPopup lose");
    EXPECT_EQ(room->BedGround->ID, 0);
    EXPECT_EQ(room->BedGround->Image->sprite.key().find("tomb") != std::string::npos, true);
    const auto& lines = MatchEvents::Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find("Destroyed Bed 1001 in " + room->name()) != std::string::npos;
    })) << "the line says which room";
    EXPECT_EQ(rec.social->calls.back().rfind("level_finish", 0), 0u);
    room->BedGround->Reborn();
    Settle();
    EXPECT_EQ(gm->PlayerCondition, PC::Bed);
    EXPECT_EQ(room->BedGround->ID, 1001);
}

TEST_F(Spots, ABedRebuiltOrASpotRemovedWhileADestructionsPicturesLoadIsLeftAlone) {
    // Beds in rooms nobody lies in: their destruction is no loss, only a tomb, a first-time load that
    // both destructions wait on.
    std::vector<Room*> empty;
    for (Room* r : gm->RoomList())
        if (r != room && !r->IsAIIn) empty.push_back(r);
    ASSERT_GE(empty.size(), 2u);
    BuildingGround* gone = empty[0]->BedGround.get();
    BuildingGround* rebuilt = empty[1]->BedGround.get();
    gone->Health->DoDead();
    rebuilt->Health->DoDead();
    // One spot goes with its scene meanwhile (a sanitiser run sees any use of it); one is built again.
    engine::DestroyImmediate(gone->gameObject());
    rebuilt->BuildingData = DataManager::Instance().GetBuildingDataById(1002);
    rebuilt->InitData();
    Settle();
    EXPECT_EQ(rebuilt->ID, 1002);
    ASSERT_TRUE(rebuilt->BuildingData);
    EXPECT_EQ(rebuilt->BuildingData->id(), 1002);
}

TEST_F(Spots, TheFarmersDoorShutsAndItsButtonGoesWhenItLiesDown) {
    DoorBtn* btn = room->Door->transform()->Find("TopBtn")->gameObject()->GetComponent<DoorBtn>();
    EXPECT_FALSE(btn->DoorAnim->IsOpen);
    EXPECT_TRUE(btn->Collider2D->activeSelf());
    EXPECT_FALSE(btn->gameObject()->activeSelf());
    // The other rooms' doors stand open.
    for (Room* r : gm->RoomList()) {
        if (r == room) continue;
        EXPECT_TRUE(r->Door->transform()->Find("Image")->gameObject()->GetComponent<DoorAnimation>()->IsOpen);
    }
}

TEST_F(Spots, TheDoorSlidesForAThirdOfASecondAlsoWhilePaused) {
    Room* other = RoomNamed(room->name() == "Room1" ? "Room2" : "Room1");
    DoorBtn* btn = other->Door->transform()->Find("TopBtn")->gameObject()->GetComponent<DoorBtn>();
    engine::Transform* img = btn->DoorImg->transform();
    rec.screens->SetPause(true);
    btn->CloseDoor();
    engine::Loop::StepSeconds(0.15);
    EXPECT_NEAR(img->localPosition().x, btn->OpenDoorPosition.x * 0.5f, 0.05f);
    engine::Loop::StepSeconds(0.3);
    EXPECT_FLOAT_EQ(img->localPosition().x, 0);
    btn->CloseDoor(); // shut already: no new slide
    EXPECT_GT(btn->DoorAnim->OpenTime, DoorAnimation::kSlideTime);
}

TEST_F(Spots, AShuttingDoorPushesTheFirstHunterOutOfTheDoorway) {
    struct Case {
        float degrees;
        float dx, dy;
    } cases[] = {{0, 0, -0.5f}, {90, 0.5f, 0}, {180, 0, 0.5f}, {270, -0.5f, 0}, {-90, -0.5f, 0}};
    for (const Case& c : cases) {
        auto push = DoorAnimation::PushOffset(c.degrees);
        ASSERT_TRUE(push) << c.degrees;
        EXPECT_FLOAT_EQ(push->x, c.dx);
        EXPECT_FLOAT_EQ(push->y, c.dy);
    }
    EXPECT_FALSE(DoorAnimation::PushOffset(45));
    EXPECT_TRUE(DoorAnimation::InDoorway({0, 0, 0}, {0.5f, 0.5f, 0}));
    EXPECT_FALSE(DoorAnimation::InDoorway({0, 0, 0}, {1.0f, 0.5f, 0}));
    EXPECT_FALSE(DoorAnimation::InDoorway({0, 0, 0}, {-0.1f, 0.5f, 0}));

    Room* other = RoomNamed(room->name() == "Room1" ? "Room2" : "Room1");
    DoorBtn* btn = other->Door->transform()->Find("TopBtn")->gameObject()->GetComponent<DoorBtn>();
    engine::GameObject* first = engine::GameObject::Create("Hunter1");
    engine::GameObject* second = engine::GameObject::Create("Hunter2");
    gm->Hunters = {first, second};
    const engine::Vec3 door = other->Door->transform()->position();
    first->transform()->SetPosition(door + engine::Vec3{0.05f, 0.05f, 0});
    second->transform()->SetPosition(door + engine::Vec3{0.05f, 0.05f, 0});
    btn->CloseDoor();
    engine::Loop::StepSeconds(0.4);
    const float angle = btn->transform()->Find("ArrowEffect/Node/Image")->rotation();
    EXPECT_NEAR(first->transform()->position().y - door.y, angle == 0 ? -0.5f : 0.5f, 1e-3);
    EXPECT_NEAR(second->transform()->position().x - door.x, 0.05f, 1e-4); // only the first is pushed
}

TEST_F(Spots, ARepairHealsAFifthEachSecondForFifteenSecondsPlusTheBonus) {
    AbilityDoor* door = room->DoorAbility.get();
    Health* h = door->CurrentHealth.get();
    h->CurrentHealth = 0.01f * h->MaxHealth;
    gm->PlayerController->DoorRepairTimeAdd = 2;
    door->DoDizzy(100); // a stunned door still repairs
    door->DoHeal();
    engine::Loop::StepSeconds(2.1);
    EXPECT_NEAR(h->CurrentHealth / h->MaxHealth, 0.41f, 0.02f);
    engine::Loop::StepSeconds(14.5);
    EXPECT_TRUE(door->isDoheal);
    engine::Loop::StepSeconds(0.6);
    EXPECT_FALSE(door->isDoheal);
    EXPECT_FLOAT_EQ(h->CurrentHealth, h->MaxHealth);
}

TEST(Sensors, ANewcomerReplacesWhatTheSensorKnew) {
    kmtest::MatchRecorders rec;
    auto* sensor = engine::GameObject::Create("sensor")->AddComponent<AbilityGround>();
    engine::GameObject* farmer = engine::GameObject::Create("farmer");
    auto* pc = farmer->AddComponent<PlayerController>();
    engine::GameObject* hunter = engine::GameObject::Create("hunter");
    auto* hc = hunter->AddComponent<HunterController>();
    sensor->OnColliding(farmer);
    sensor->OnColliding(farmer); // a staying contact changes nothing
    EXPECT_EQ(sensor->playerController(), pc);
    sensor->OnColliding(hunter);
    EXPECT_EQ(sensor->hunterController(), hc);
    EXPECT_EQ(sensor->playerController(), nullptr); // forgotten though it still stands there
    sensor->OffColliding(hunter);
    EXPECT_EQ(sensor->hunterController(), nullptr);
    EXPECT_EQ(sensor->playerController(), nullptr);
    sensor->OffColliding(farmer);
    sensor->OnColliding(farmer);
    EXPECT_EQ(sensor->playerController(), pc);
}

// The tutorial stage: each step points a hand at the one spot it wants tapped (the one whose build-list
// row it leaves uncovered), and the hand moves on once that spot's guided build is done.
class Tutorial : public kmtest::MatchOnMap {};

TEST_F(Tutorial, AHandPointsAtTheSpotEachStepWantsTappedAndMovesOnAfterItsBuild) {
    Load();
    DataManager& dm = DataManager::Instance();
    dm.SetIsDoGameGuide(1);
    dm.SetMultiLevel(9001);
    Room* room = FreeRoom();
    ASSERT_TRUE(room);
    FarmerToBed(room);
    Settle();
    PlayerController* farmer = gm->PlayerController.get();
    std::vector<BuildingGround*> spots = {room->DoorGround.get(), room->BedGround.get()};
    for (const auto& f : room->FloorGrounds)
        spots.push_back(f.get());
    auto pointedAt = [&] {
        std::vector<BuildingGround*> out;
        for (BuildingGround* g : spots) {
            EXPECT_TRUE(g->GuideHand) << g->name() << " has no hand to show";
            if (g->GuideHand && g->GuideHand->activeInHierarchy()) out.push_back(g);
        }
        return out;
    };
    // Door first, then the bed, then the floor spot beside the door.
    for (int step = 0; step < 3; ++step) {
        dm.GameData.NowGuideIdx = step;
        engine::Loop::StepFrames(2);
        BuildingGround* want = step == 0   ? room->DoorGround.get()
                               : step == 1 ? room->BedGround.get()
                                           : farmer->guideShot.get();
        ASSERT_TRUE(want) << step;
        EXPECT_EQ(pointedAt(), std::vector<BuildingGround*>{want}) << step;
        EXPECT_TRUE(want->isGuiding) << step;
        want->OnClick(); // the pointed spot opens its build list
        ASSERT_FALSE(rec.screens->calls.empty());
        EXPECT_EQ(rec.screens->calls.back(), "ShowBuildingList") << step;
        want->isGuiding = false; // as the list's guided build leaves it
    }
}

} // namespace

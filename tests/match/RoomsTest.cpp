// Rooms: who is recorded in a room from its floor sensors, and what entries and exits do.
#include "MatchFixture.h"
#include "match/abilities/AbilityDoor.h"
#include "match/abilities/AbilityGround.h"
#include "match/abilities/DoorAnimation.h"
#include "match/abilities/DoorBtn.h"
#include "match/characters/HunterController.h"

namespace {
using PC = GameManager::PlayerConditions;

// Feeds enter and leave events straight to a room's floor sensors, without walking anyone there,
// and checks whom the room records. The events only mark the sensors; the room acts on them in the
// next frame, so a Step() stands between an event and its checks. The tests share one room that no
// rival is heading for, picked after the map has loaded.
class Rooms : public kmtest::MatchOnMap {
protected:
    void SetUp() override {
        Load();
        room = FreeRoom();
        ASSERT_TRUE(room);
    }
    static void Step() { engine::Loop::StepFrames(1); }
    bool DoorShut() const {
        return !room->Door->transform()->Find("Image")->gameObject()->GetComponent<DoorAnimation>()->IsOpen;
    }
    Room* room = nullptr;
};

TEST_F(Rooms, TheFarmerStepsInTheDoorShutsAndLeavingKeepsItsRecord) {
    AbilityGround* floor = room->abilityGrounds[0].get();
    engine::GameObject* farmer = gm->Player.get();
    floor->OnColliding(farmer);
    Step();
    EXPECT_EQ(gm->PlayerCondition, PC::Room);
    EXPECT_EQ(room->CurrentPlayer.get(), gm->PlayerController.get());
    EXPECT_EQ(gm->PlayerController->CurrentRoom.get(), room);
    EXPECT_TRUE(DoorShut());
    // Leaving clears IsPlayerIn but not CurrentPlayer, so the two must not be taken for the same
    // thing.
    floor->OffColliding(farmer);
    Step();
    EXPECT_FALSE(room->IsPlayerIn);
    EXPECT_EQ(room->CurrentPlayer.get(), gm->PlayerController.get()); // until another room takes it
}

TEST_F(Rooms, AWorkedRoomOfARivalInBedRefusesTheFarmer) {
    AIController* ai = gm->AIs[0].get();
    // Builds the occupied state by hand, with room and rival pointing at each other and the rival
    // in bed, as no sensor has seen it enter.
    room->CurrentAI = ai;
    ai->CurrentRoom = room;
    ai->RoleCondition = PC::Bed;
    room->abilityGrounds[0]->OnColliding(gm->Player.get());
    Step();
    EXPECT_FALSE(room->IsPlayerIn);
    EXPECT_EQ(gm->PlayerCondition, PC::Out);
    EXPECT_FALSE(DoorShut());
}

TEST_F(Rooms, ARivalThatWalkedOutIsNotTakenInAgainByTheSameRoom) {
    AIController* ai = gm->AIs[0].get();
    AbilityGround* floor = room->abilityGrounds[0].get();
    floor->OnColliding(ai->gameObject());
    Step();
    EXPECT_EQ(room->CurrentAI.get(), ai);
    EXPECT_EQ(ai->RoleCondition, PC::Room);
    floor->OffColliding(ai->gameObject());
    Step();
    EXPECT_EQ(room->CurrentAI.get(), nullptr);
    EXPECT_EQ(ai->RoleCondition, PC::Out);
    // The same event that let the rival in the first time; now the record must stay empty,
    // although the room is free.
    floor->OnColliding(ai->gameObject());
    Step();
    EXPECT_EQ(room->CurrentAI.get(), nullptr);
}

TEST_F(Rooms, OfTwoHuntersTheFirstSensorsIsRecordedThenTheOther) {
    engine::GameObject* a = engine::GameObject::Create("HunterA");
    auto* ha = a->AddComponent<HunterController>();
    engine::GameObject* b = engine::GameObject::Create("HunterB");
    auto* hb = b->AddComponent<HunterController>();
    room->abilityGrounds[0]->OnColliding(a);
    room->abilityGrounds[1]->OnColliding(b);
    Step();
    EXPECT_EQ(room->CurrentHunter.get(), ha);
    EXPECT_EQ(ha->HasInRoom.get(), room);
    // Exit and replacement take two frames: the first clears the hunter that left and its
    // HasInRoom, and only the second records the one still standing on the other sensor.
    room->abilityGrounds[0]->OffColliding(a);
    Step(); // the first one's exit is recorded
    EXPECT_EQ(ha->HasInRoom.get(), nullptr);
    Step(); // and the other is taken the next frame
    EXPECT_EQ(room->CurrentHunter.get(), hb);
}

} // namespace

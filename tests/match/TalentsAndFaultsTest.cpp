// Talents in the match, the trial skin's skills, and the bed entry taking the room it was recorded in.
#include "match/abilities/AbilityTower.h"
#include "match/abilities/SkillAbility.h"
#include "match/abilities/TalentAbility.h"
#include "match/abilities/TalentAbilityControler.h"
#include "data/DataFixtures.h"
#include "engine/core/Messenger.h"

#include "MatchFixture.h"
#include <cmath>

namespace {
using PC = GameManager::PlayerConditions;

// The match under test takes the talents whose mode list contains 3. That leaves 8104 out, while
// 8103 qualifies through one entry of several. The "x" of 8102 is no number, which makes it the
// unreadable row.
engine::Json TalentRows() {
    return engine::Json::parse(R"([
        {"id": 8101, "target": 1, "startGold": 50, "mode": "3"},
        {"id": 8102, "target": 1, "startGold": 7, "mode": "x"},
        {"id": 8103, "target": 3, "healthProp": 0.5, "mode": "2,3,5"},
        {"id": 8104, "target": 1, "startGold": 1000, "mode": "2"},
        {"id": 8025, "target": 2, "targetHealth": 0.5, "attackProp": 1, "mode": "3"},
        {"id": 8031, "target": 2, "attackSpeedTime": 0.9, "addMax": 5, "duration": 3, "mode": "3"},
        {"id": 8901, "target": 2, "mode": "3"}
    ])");
}

class Talents : public kmtest::MatchOnMap {
protected:
    // The table and the list of owned talents have to be in place before Load, since the farmer
    // takes up its talents while the match is loaded.
    void StartWith(std::vector<int> talents) {
        DataManager::SetTableSourceForTest(kmtest::TablesWith({{"Talent", TalentRows()}}));
        DataManager::Instance().GameData.Talent = std::move(talents);
        Load();
    }
};

TEST_F(Talents, ABadRowIsSkippedAndTheOthersStillApply) {
    kmtest::LogCapture log;
    // 9999 has no row at all and 8102 has an unreadable mode. Both stand before 8103, so a loop
    // that stopped at the first bad talent would lose the door bonus of 1 + 0.5.
    StartWith({8101, 9999, 8102, 8103, 8104});
    PlayerController* farmer = gm->PlayerController.get();
    EXPECT_EQ(farmer->StartGold(), 50);                // 8101; 8104 counts only in single player
    EXPECT_FLOAT_EQ(farmer->DoorHealthAddPro(), 1.5f); // 8103, after the two bad rows
    EXPECT_TRUE(log.Has("player", "talent 9999 skipped"));
    EXPECT_TRUE(log.Has("player", "talent 8102 skipped"));
    FarmerToBed(FreeRoom());
    // The talent's gold is paid together with the bed's own starting gold when the farmer lies
    // down.
    EXPECT_EQ(DataManager::Instance().Gold(), Data::BedStartGold + 50);
}

TEST_F(Talents, ATalentListedTwiceActsOnce) {
    // Adding the talent once per listing would give 100.
    StartWith({8101, 8101});
    EXPECT_EQ(gm->PlayerController->StartGold(), 50);
}

TEST_F(Talents, TheDoorTalentRaisesTheDoorButNeverUndoesAnUpgrade) {
    StartWith({8901});
    Room* room = FreeRoom();
    FarmerToBed(room);
    Settle();
    EXPECT_EQ(room->DoorGround->ID, 2005);
    room->DoorGround->BuildingData = DataManager::Instance().GetBuildingDataById(2007);
    room->DoorGround->InitData();
    Settle();
    // Going to bed is what raises the door to 2005. Sending the message again after the upgrade to
    // 2007 shows that the talent does not set a better door back.
    engine::Messenger::Broadcast("PlayerInBed");
    Settle();
    EXPECT_EQ(room->DoorGround->ID, 2007);
}

TEST_F(Talents, TowerTalentsScaleByTheDoorsDamageAndTheShotsInAStack) {
    StartWith({8025, 8031});
    Room* room = FreeRoom();
    FarmerToBed(room);
    Settle();
    auto* t8025 = gm->PlayerController->SkillAbilities->GetComponent<Talent8025>();
    auto* t8031 = gm->PlayerController->SkillAbilities->GetComponent<Talent8031>();
    ASSERT_TRUE(t8025 && t8031);
    Health* door = room->DoorGround->Health.get();
    // The bonus starts strictly below half health: exactly 0.5 gives nothing. Below that it grows
    // in whole steps, from 1 at 0.45 to 2 at 0.3.
    struct Case {
        float ratio, bonus;
    } cases[] = {{0.45f, 1}, {0.3f, 2}, {0.5f, 0}, {0.8f, 0}};
    for (const Case& c : cases) {
        door->CurrentHealth = door->MaxHealth * c.ratio;
        EXPECT_FLOAT_EQ(t8025->GetAttackProp(), c.bonus) << c.ratio;
    }
    // Seven shots are cut to the row's addMax of 5, so the factor is 0.9 to the fifth power, about
    // 0.59. No shots leave the speed unchanged at 1.
    EXPECT_FLOAT_EQ(t8031->GetAttackSpeedTime(7), std::pow(0.9f, 5));
    EXPECT_FLOAT_EQ(t8031->GetAttackSpeedTime(0), 1);
    EXPECT_FLOAT_EQ(t8031->Duration, 3);

    // A tower whose attack step comes every frame (no hunter to shoot) still lets its stack run out.
    BuildingGround* spot = room->FloorGrounds[0].get();
    spot->BuildingData = DataManager::Instance().GetBuildingDataById(3001);
    spot->InitData();
    Settle();
    auto* tower = spot->gameObject()->GetComponentInChildren<AbilityTower>();
    ASSERT_TRUE(tower && tower->talent8031);
    // A step of 0.001 s is shorter than one frame, so the tower tries to attack on every frame.
    // Those tries must not restart the timer: 3.2 s is just past the duration of 3 s, and by then
    // the count is 0 and the time is back at -1, its idle value.
    tower->SetattackSpeedTime(0.001f);
    tower->talent8031_buffCount = 3;
    tower->talent8031_buffTime = 0;
    engine::Loop::StepFrames(int(3.2 * 60));
    EXPECT_EQ(tower->talent8031_buffCount, 0);
    EXPECT_EQ(tower->talent8031_buffTime, -1);
}

class Faults : public kmtest::MatchOnMap {};

TEST_F(Faults, ATrialSkinKeepsItsLockedSkillsThoughTheTrialIsClearedAtTheStart) {
    DataManager& dm = DataManager::Instance();
    // The trial has to be set before Load, which uses it and clears it. The skills must therefore
    // depend on what was taken at the start and not on the stored value.
    dm.SetPlayerSkinTry(10002);
    Load();
    EXPECT_EQ(dm.PlayerSkinTry(), 0);
    Settle(); // the skeleton loads on a later frame; the skills come after it
    int skills = 0;
    for (auto* s : gm->PlayerController->SkillAbilities->GetComponents<SkillAbility>())
        skills += s->TypeName() == "Skill7004" || s->TypeName() == "Skill7007";
    EXPECT_EQ(skills, 2);
}

TEST_F(Faults, ABedPutsTheFarmerToBedOnlyInTheRoomItWasRecordedIn) {
    Load();
    Room* room = FreeRoom();
    PlayerController* farmer = gm->PlayerController.get();
    const engine::Vec3 bed = room->Bed->transform()->position();
    // The physics body and the transform are both moved, so that they agree that the farmer is on
    // the bed.
    farmer->RigidBody->SetPosition({bed.x, bed.y});
    farmer->transform()->SetPosition(bed);
    room->Update(); // before any sensor has seen the farmer
    EXPECT_NE(gm->PlayerCondition, PC::Bed);
    // The proper way in records the room first; only then do the farmer's room, bed and door all
    // point to the same place.
    FarmerToBed(room);
    EXPECT_EQ(farmer->CurrentRoom.get(), room);
    EXPECT_EQ(farmer->Bed.get(), room->BedGround.get());
    EXPECT_EQ(farmer->Door.get(), room->DoorGround.get());
}

} // namespace

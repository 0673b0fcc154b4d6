// A room of the map: a door spot (optional), a bed spot and a row of floor spots. Every frame it works
// out from its floor sensors who is in it (the farmer, an AI rival, a hunter), records entries and
// exits, puts the farmer to bed when it reaches the bed of a room nobody has worked yet, relays its
// attack events to its occupants, and turns its spots to build mode when the farmer lies down in it.
// Rooms are not Abilities: they run while the match is paused too.
#pragma once

#include "data/BuildingRoom.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

#include <map>
#include <vector>

class AbilityDoor;
class AbilityGround;
class AIController;
class BeanFloor;
class BuildingGround;
class HunterController;
class PlayerController;

class Room : public engine::Component, public BuildingRoom {
public:
    using TargetHunterActiveEvent = engine::Event<HunterController*>;

    // Scene settings.
    engine::Ref<engine::GameObject> Door; // the door spot's object; none for a room without a door
    engine::Ref<engine::GameObject> Bed;
    engine::Ref<engine::GameObject> Floors; // its children, in order, are the floor spots
    engine::Ref<Room> FartherRoom;          // the room behind this one

    std::vector<engine::Ref<AbilityDoor>> Doors;
    engine::Ref<BuildingGround> DoorGround;
    engine::Ref<BuildingGround> BedGround;
    bool IsPlayerIn = false;
    bool IsAIIn = false;
    engine::Ref<AIController> CurrentAI;
    engine::Ref<PlayerController> CurrentPlayer;
    engine::Ref<HunterController> CurrentHunter;
    /// Built skill buildings per building id, kept by the skill-building behaviours.
    std::map<int, int> SkillBuilds;
    std::vector<engine::Ref<HunterController>> TargetHunters;
    TargetHunterActiveEvent TargetHunterSkillActive;
    TargetHunterActiveEvent TargetHunterAttackActive;
    TargetHunterActiveEvent TargetHunterEscapeActive;
    engine::Ref<AIController> _currentAI;
    engine::Ref<PlayerController> _currentPlayer;
    engine::Ref<HunterController> _hunterController;
    bool isHunterIn = false;
    std::vector<engine::Ref<BuildingGround>> FloorGrounds;
    engine::Ref<::AbilityDoor> DoorAbility;
    bool HasWork = false; // someone has lain in this room's bed
    engine::Ref<engine::GameObject> BeanFloorObject;
    engine::Ref<::BeanFloor> BeanFloorFunc;
    std::vector<engine::Ref<AbilityGround>> abilityGrounds;
    engine::Ref<AbilityGround> bedAbility;
    engine::Ref<AIController> outAI;

    static const engine::FieldTable<Room>& Fields();

    void PlayerInRoom(bool isInRoom);
    void AIInRoom(bool isInRoom, AIController* AI);
    void HunterInRoom(bool isInRoom, HunterController* hunter);
    /// Build markers on the floor and bed spots; the door and bed become clickable.
    void TurnToBuild();
    void HunterAttack(HunterController* hunter);
    void PlayerInBed();

    // What the building rules read of the room.
    const BuildingData* BedBuilding() const override;
    bool HasDoor() const override;
    const BuildingData* DoorBuilding() const override;
    std::vector<const BuildingData*> FloorBuildings() const override;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void AutoSleep();
    void ClearStaleHolders();
    void Scan();
    bool RivalInBed() const;
};

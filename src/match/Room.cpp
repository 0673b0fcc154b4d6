// Rooms: wake, the per-frame occupancy scan, entries and exits, the bed and build mode.
#include "match/Room.h"

#include "match/abilities/AbilityDoor.h"
#include "match/abilities/AbilityGround.h"
#include "match/characters/AIController.h"
#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "match/characters/PlayerController.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "match/BeanFloor.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/MatchEvents.h"

// Turns what the floor and bed sensors report each frame into a record of who is in the room, and
// tells farmers, rivals and hunters when that record changes. Update first handles sleeping and
// outdated occupants, then scans into the underscore fields, then compares these with the recorded
// occupants and calls the three InRoom methods. Those are called again on frame after frame, so
// each keeps a flag and acts just when it flips. The recorded occupants then decide who hears of a
// door attack and when a hunter looks for a new path.
KM_REGISTER_COMPONENT(Room);

const engine::FieldTable<Room>& Room::Fields() {
    static const auto t = engine::FieldTable<Room>()
                              .Add("Door", &Room::Door)
                              .Add("Bed", &Room::Bed)
                              .Add("Floors", &Room::Floors)
                              .Add("FartherRoom", &Room::FartherRoom);
    return t;
}
KM_REGISTER_FIELDS(Room);

using PC = GameManager::PlayerConditions;

void Room::Awake() {
    if (engine::Transform* bean = transform()->Find("BeanFloor")) {
        BeanFloorObject = bean->gameObject();
        BeanFloorFunc = bean->gameObject()->GetComponent<::BeanFloor>();
    }
    // Both subscriptions hold this room's address, so OnDestroy has to undo them before the object
    // is gone.
    engine::Messenger::AddListener("PlayerInBed", std::function<void()>([this] { PlayerInBed(); }), this);
    TargetHunterAttackActive.Add(this, &Room::HunterAttack);
    if (Door) {
        DoorGround = Door->GetComponent<BuildingGround>();
        if (engine::Transform* holder = Door->transform()->Find("BuildingAbility"))
            DoorAbility = holder->gameObject()->GetComponentInChildren<AbilityDoor>(true);
        for (AbilityDoor* d : gameObject()->GetComponentsInChildren<AbilityDoor>())
            Doors.emplace_back(d);
    }
    if (Bed) BedGround = Bed->GetComponent<BuildingGround>();
    // The grounds come from the direct children of Floors in child order, while the sensors are
    // gathered from the whole tree below it, so the two lists need not match index by index.
    if (Floors) {
        for (engine::Transform* c : Floors->transform()->children())
            FloorGrounds.emplace_back(c->gameObject()->GetComponent<BuildingGround>());
        for (AbilityGround* g : Floors->GetComponentsInChildren<AbilityGround>())
            abilityGrounds.emplace_back(g);
    }
    if (Bed) bedAbility = Bed->GetComponentInChildren<AbilityGround>(true);
}

void Room::OnDestroy() {
    engine::Messenger::RemoveListeners(this);
    TargetHunterAttackActive.Remove(this, &Room::HunterAttack);
}

// Gates three things: the farmer falling asleep here, the farmer being recorded here, and a
// hunter's new path on entry.
bool Room::RivalInBed() const {
    return CurrentAI && CurrentAI->RoleCondition == PC::Bed;
}

// The order matters: stale occupants go before the scan results are compared, so that a rival
// asleep elsewhere cannot make RivalInBed true here and turn the farmer away.
void Room::Update() {
    AutoSleep();
    ClearStaleHolders();
    Scan();
    if (_currentPlayer)
        PlayerInRoom(true);
    else if (CurrentPlayer && CurrentPlayer->RoleCondition != PC::Bed)
        PlayerInRoom(false);
    if (!_currentAI && CurrentAI && CurrentAI->RoleCondition != PC::Bed) {
        // Remembers the rival that left, so the entry branch below does not take the same one in
        // again when it touches a sensor here.
        outAI = CurrentAI;
        AIInRoom(false, CurrentAI.get());
    } else if (_currentAI && _currentAI != outAI) {
        AIInRoom(true, _currentAI.get());
    }
    // A different hunter on the sensors than the one recorded: the recorded one's exit first, so the
    // newcomer is recorded on the next frame (otherwise it never would be while any hunter stays).
    if (_hunterController && CurrentHunter && _hunterController != CurrentHunter)
        HunterInRoom(false, CurrentHunter.get());
    else if (_hunterController)
        HunterInRoom(true, _hunterController.get());
    else if (CurrentHunter)
        HunterInRoom(false, CurrentHunter.get());
}

void Room::AutoSleep() {
    GameManager* gm = GameManager::Instance();
    if (HasWork || gm->PlayerCondition == PC::Bed || gm->PlayerCondition == PC::Hunter) return;
    if (RivalInBed() || !gm->Player || !Bed) return;
    // Only for the room the farmer is recorded in: the bed entry takes its door and bed from there.
    if (!gm->PlayerController || gm->PlayerController->CurrentRoom.get() != this) return;
    const engine::Vec3 d = gm->Player->transform()->position() - Bed->transform()->position();
    // Compares squares to spare the root: with a CellSize of 1 the limit is 0.25, so an offset of
    // (0.3, 0.3, 0) gives 0.18 and the farmer sleeps, while (0.4, 0.4, 0) gives 0.32 and he does
    // not.
    if (d.x * d.x + d.y * d.y + d.z * d.z < (gm->CellSize * 0.5f) * (gm->CellSize * 0.5f))
        gm->ChangePlayerCondition(PC::Bed);
}

// An occupant asleep with another room as CurrentRoom is dropped from this one. Those awake are
// left to the entry and exit calls in Update.
void Room::ClearStaleHolders() {
    if (CurrentPlayer && CurrentPlayer->RoleCondition == PC::Bed &&
        CurrentPlayer->CurrentRoom.get() != this) {
        Room* other = CurrentPlayer->CurrentRoom.get();
        engine::LogInfo("room",
                        engine::Str("????????????????????? ", name(), " ", other ? other->name() : ""));
        CurrentPlayer = nullptr;
    }
    if (CurrentAI && CurrentAI->RoleCondition == PC::Bed && CurrentAI->CurrentRoom.get() != this)
        CurrentAI = nullptr;
}

// Starts from nothing each frame. For each kind of character the first sensor in list order that
// holds one wins, and later ones are ignored.
void Room::Scan() {
    _currentAI = nullptr;
    _currentPlayer = nullptr;
    _hunterController = nullptr;
    for (const auto& g : abilityGrounds) {
        if (!g) continue;
        if (!_currentPlayer && g->playerController()) _currentPlayer = g->playerController();
        if (!_currentAI && g->aIController()) _currentAI = g->aIController();
        if (!_hunterController && g->hunterController()) _hunterController = g->hunterController();
    }
    // The bed fills in a farmer or rival that no floor sensor reported; hunters are read from the
    // floor alone.
    if (bedAbility) {
        if (!_currentPlayer) _currentPlayer = bedAbility->playerController();
        if (!_currentAI) _currentAI = bedAbility->aIController();
    }
}

void Room::PlayerInRoom(bool isInRoom) {
    GameManager* gm = GameManager::Instance();
    // Returns before the flag is touched, so a dead or sleeping farmer leaves IsPlayerIn as it
    // was.
    if (gm->PlayerCondition == PC::Dead || gm->PlayerCondition == PC::Bed) return;
    if (IsPlayerIn == isInRoom || RivalInBed()) return;
    IsPlayerIn = isInRoom;
    // Leaving resets just the flag: CurrentPlayer and the farmer's CurrentRoom keep their values
    // until something else replaces them.
    if (!isInRoom) return;
    engine::LogInfo("room", "PlayerIn :" + name());
    MatchEvents::Add("PlayerIn " + name());
    CurrentPlayer = gm->PlayerController;
    // Set ahead of the condition change, so that code run by the change already finds the farmer's
    // room.
    if (CurrentPlayer) CurrentPlayer->CurrentRoom = this;
    gm->ChangePlayerCondition(PC::Room);
    // The open button is offered only for a door whose health exists and is not used up.
    if (Door && DoorGround && DoorGround->Health && !DoorGround->Health->IsDead && DoorAbility)
        DoorAbility->ActiveDoorOpenBtn();
}

void Room::AIInRoom(bool isInRoom, AIController* AI) {
    if (!AI || AI->RoleCondition == PC::Dead || IsAIIn == isInRoom) return;
    IsAIIn = isInRoom;
    if (isInRoom) {
        AI->CurrentRoom = this;
        CurrentAI = AI;
        AI->ChangeAICondition(PC::Room);
        engine::LogInfo("room", engine::Str("AI IN：", name(), "CurrentAI:", AI->name()));
    } else {
        engine::LogInfo("room", engine::Str("AI Out：", name(), "CurrentAI:", AI->name()));
        // Both links are cut before the change to Out, so code reacting to it no longer finds the
        // rival tied to this room. The parameter still reaches the rival after CurrentAI is
        // cleared.
        AI->CurrentRoom = nullptr;
        CurrentAI = nullptr;
        AI->ChangeAICondition(PC::Out);
    }
}

void Room::HunterInRoom(bool isInRoom, HunterController* hunter) {
    // While one hunter is recorded the flag is already true, so a second one's entry would stop
    // here; that is why Update sends the exit first.
    if (isHunterIn == isInRoom) return;
    isHunterIn = isInRoom;
    if (isInRoom) {
        CurrentHunter = hunter;
        hunter->HasInRoom = this;
        // A sleeper in the room makes the arriving hunter choose its path again, with HasInRoom
        // already pointing here.
        if (RivalInBed()) hunter->RePath();
        if (CurrentPlayer && CurrentPlayer->RoleCondition == PC::Bed) hunter->RePath();
    } else {
        // The exit works on the recorded hunter, not on the argument.
        if (CurrentHunter) CurrentHunter->HasInRoom = nullptr;
        CurrentHunter = nullptr;
    }
}

// The attacker is not looked at; whoever is recorded here, rival or farmer, is told of the hit.
void Room::HunterAttack(HunterController*) {
    if (CurrentAI) CurrentAI->OnDoorHurt();
    if (CurrentPlayer) CurrentPlayer->OnDoorHurt();
}

// The message reaches each listening room, and the farmer's CurrentRoom picks the one that goes
// into build mode.
void Room::PlayerInBed() {
    GameManager* gm = GameManager::Instance();
    if (gm->PlayerController && gm->PlayerController->CurrentRoom.get() == this) TurnToBuild();
}

void Room::TurnToBuild() {
    for (const auto& g : FloorGrounds)
        if (g) g->TurnToBuild();
    if (DoorGround) DoorGround->TurnToCanClick();
    if (BedGround) {
        BedGround->TurnToCanClick();
        BedGround->TurnToBuild();
    }
}

// Null when there is no bed ground or nothing is built on it. The pointer leads to the ground's
// own data, so the caller must not free it.
const BuildingData* Room::BedBuilding() const {
    return BedGround && BedGround->BuildingData ? &*BedGround->BuildingData : nullptr;
}

bool Room::HasDoor() const {
    return bool(Door);
}

const BuildingData* Room::DoorBuilding() const {
    return DoorGround && DoorGround->BuildingData ? &*DoorGround->BuildingData : nullptr;
}

std::vector<const BuildingData*> Room::FloorBuildings() const {
    std::vector<const BuildingData*> out;
    // Empty or missing grounds give a null entry instead of being skipped, so index i here is
    // always FloorGrounds[i].
    for (const auto& g : FloorGrounds)
        out.push_back(g && g->BuildingData ? &*g->BuildingData : nullptr);
    return out;
}

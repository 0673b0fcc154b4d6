// The door behaviour of a door spot: the timed repair (20 % of the door's health each second for
// 15 s plus the farmer's bonus), the health bar, and the room's open and shut commands. A stun never
// stops a door: its count-down hook runs the repair instead.
#pragma once

#include "match/abilities/BuildingAbility.h"

class DoorBtn;
class Health;

class AbilityDoor : public BuildingAbility {
public:
    engine::Ref<engine::GameObject> HealthBarBg;
    engine::Ref<engine::GameObject> HealthBar;
    engine::Ref<Health> CurrentHealth;
    engine::Ref<engine::GameObject> RepairAnimation;
    engine::Ref<::DoorBtn> DoorBtn;
    bool isDoheal = false;
    float healTime = 15;
    float healTimeCount = 0;
    float duringHealTime = 1;
    float duringHealTimeCount = 0;

    static const engine::FieldTable<AbilityDoor>& Fields();

    /// The blocking collider's object; active = shut.
    engine::GameObject* Collider2D() const;
    void ShowHealthBar();
    /// Starts or restarts a full repair.
    void DoHeal();
    void OpenDoor();
    void CloseDoor();
    /// Shuts the door through its button (the room calls it when the farmer walks in).
    void ActiveDoorOpenBtn();

    void Awake() override;
    void ProcessInStop() override;
};

// The door behaviour.
#include "match/abilities/AbilityDoor.h"
#include "match/characters/RoleController.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/view/TextMesh.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "match/BuildingGround.h"
#include "match/Room.h"

#include "match/abilities/DoorBtn.h"
#include "match/characters/Health.h"
#include "match/characters/PlayerController.h"
#include "data/Data.h"
#include "engine/core/Time.h"
#include "match/GameManager.h"

// Repairs the door over time and passes open and shut commands to its button. DoHeal only sets the
// state; ProcessInStop does the work in later calls, with one clock for the healing pulses and
// another for the length of the repair. Without a DoorBtn the commands do nothing.
KM_REGISTER_COMPONENT_BASE(AbilityDoor, BuildingAbility);
KM_REGISTER_METHODS(AbilityDoor, KM_METHOD(AbilityDoor, DoHeal));

const engine::FieldTable<AbilityDoor>& AbilityDoor::Fields() {
    static const auto t = engine::FieldTable<AbilityDoor>()
                              .Add("HealthBarBg", &AbilityDoor::HealthBarBg)
                              .Add("HealthBar", &AbilityDoor::HealthBar)
                              .Add("CurrentHealth", &AbilityDoor::CurrentHealth)
                              .Add("RepairAnimation", &AbilityDoor::RepairAnimation)
                              .Add("DoorBtn", &AbilityDoor::DoorBtn);
    return t;
}
KM_REGISTER_FIELDS(AbilityDoor);

void AbilityDoor::Awake() {
    // The value from Data replaces the default of the field. Both bar objects stay hidden until
    // ShowHealthBar is called.
    healTime = Data::RepairDoorTime;
    if (HealthBar) HealthBar->SetActive(false);
    if (HealthBarBg) HealthBarBg->SetActive(false);
}

engine::GameObject* AbilityDoor::Collider2D() const {
    return DoorBtn ? DoorBtn->Collider2D.get() : nullptr;
}

void AbilityDoor::ShowHealthBar() {
    if (HealthBar) HealthBar->SetActive(true);
    if (HealthBarBg) HealthBarBg->SetActive(true);
}

// Called during a repair, it restarts the full length. The pulse clock keeps its part of a second,
// so the next pulse is not put off.
void AbilityDoor::DoHeal() {
    healTimeCount = 0;
    isDoheal = true;
    if (RepairAnimation) RepairAnimation->SetActive(true);
}

void AbilityDoor::OpenDoor() {
    if (DoorBtn) DoorBtn->OpenDoor();
}

void AbilityDoor::CloseDoor() {
    if (DoorBtn) DoorBtn->CloseDoor();
}

void AbilityDoor::ActiveDoorOpenBtn() {
    if (DoorBtn) DoorBtn->CloseDoor();
}

void AbilityDoor::ProcessInStop() {
    if (!isDoheal) return;
    const float dt = engine::Time::deltaTime();
    duringHealTimeCount += dt;
    if (duringHealTimeCount >= duringHealTime) {
        // Set to 0, not reduced: a pulse that falls due at 1.02 drops the 0.02. One call heals at
        // most once.
        duringHealTimeCount = 0;
        if (CurrentHealth) CurrentHealth->Heal(CurrentHealth->MaxHealth * Data::RepairDoorHealPercent);
    }
    // The end is tested after the pulse, so a pulse due in the last frame still heals.
    healTimeCount += dt;
    GameManager* gm = GameManager::Instance();
    // Read in each call, so a bonus gained during a repair lengthens it at once: 15 + 5 would end
    // it at 20 seconds. Without a player it is 0.
    const float bonus = gm->PlayerController ? gm->PlayerController->DoorRepairTimeAdd : 0;
    if (healTimeCount >= healTime + bonus) {
        healTimeCount = 0;
        isDoheal = false;
        if (RepairAnimation) RepairAnimation->SetActive(false);
    }
}

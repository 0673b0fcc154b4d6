// The door shield of the guard and of skin skill 7008.
#include "match/abilities/DoorShield.h"

#include "match/characters/Health.h"
#include "match/characters/RoleController.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/Room.h"

#include <algorithm>

// Protects a door by raising its Health's invincibility count by one and later taking that one
// back. DoSkill stores the Health it raised in raised_; DoSkillOver and OnDestroy both undo it
// through Lower, so the carrier's present room does not matter. The two registered skills differ
// in id and effect path.
KM_REGISTER_COMPONENT_BASE(DoorShieldSkill, EffectSkillAbility);
KM_REGISTER_COMPONENT_BASE(SkillGuard, DoorShieldSkill);
KM_REGISTER_COMPONENT_BASE(Skill7008, DoorShieldSkill);

void DoorShieldSkill::Init(RoleController* role) {
    // Read here and not in a constructor, where the virtual call would not reach the subclass.
    ID = SkillId();
    EffectSkillAbility::Init(role);
}

void DoorShieldSkill::DoSkill() {
    // A second raise while active would add another count, but Lower takes back only one.
    if (isActive || !BeginUse()) return;
    RoleController* r = Role.get();
    Room* room = r ? r->CurrentRoom.get() : nullptr;
    if (r && r->RoleCondition == GameManager::PlayerConditions::Bed && room && room->Door &&
        room->DoorGround) {
        Health* door = room->DoorGround->Health.get();
        if (door && !door->IsDead) {
            // A count, not a flag: two shields take it from 0 to 2, and when one ends the
            // remaining 1 still protects.
            door->SetInvincible(door->Invincible() + 1);
            raised_ = door;
            if (Effect) {
                engine::Vec3 p = room->Door->transform()->position();
                p.y -= 0.5f;
                Effect->transform()->SetPosition(p);
                ShowEffect();
            }
        }
    }
    // Reached even when no door qualified, so the use still costs a cooldown.
    SetIsCd(true);
}

void DoorShieldSkill::Lower() {
    // Exactly the health this shield raised, once: the carrier may have left its room or bed since.
    if (Health* door = raised_.get()) door->SetInvincible(std::max(0, door->Invincible() - 1));
    // Forgetting the door keeps OnDestroy from lowering it again after DoSkillOver.
    raised_ = nullptr;
}

void DoorShieldSkill::DoSkillOver() {
    isActive = false;
    Lower();
    HideEffect();
}

void DoorShieldSkill::OnDestroy() {
    Lower();
    EffectSkillAbility::OnDestroy();
}

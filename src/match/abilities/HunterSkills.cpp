// The hunters' skills 7501 to 7508.
#include "match/abilities/HunterSkills.h"

#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "data/DataManager.h"
#include "engine/core/Time.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/Room.h"

#include <algorithm>
#include <cmath>

// Runs hunter skills on top of the timers in SkillAbility. Each Init sets ID first, because the
// base Init finds the data row by it, and the constructors set EffectPath before that, because the
// effect's Init starts loading from it. A use passes BeginUse, which opens the active period, and
// then starts the cooldown with SetIsCd. The base ProcessAbility later calls DoSkillOver, where
// buffs and the shield are taken back. The fog is the exception: it has no DoSkill here and works
// from its own ProcessAbility.
KM_REGISTER_COMPONENT_BASE(Skill7501, EffectSkillAbility);
KM_REGISTER_COMPONENT_BASE(Skill7502, EffectSkillAbility);
KM_REGISTER_COMPONENT_BASE(Skill7503, EffectSkillAbility);
KM_REGISTER_COMPONENT_BASE(Skill7504, EffectSkillAbility);
KM_REGISTER_COMPONENT_NAMED(Skill7505, SkillAbility, "Skill7505");
KM_REGISTER_COMPONENT_NAMED(Skill7506, SkillAbility, "Skill7506");
KM_REGISTER_COMPONENT_BASE(Skill7507, EffectSkillAbility);
KM_REGISTER_COMPONENT_BASE(Skill7508, EffectSkillAbility);

// ID 0 marks an empty spot, and a spot without a Health counts as living. With children of ID 0,
// 12 and a dead 30, only 12 is returned. A room without Floors gives an empty list, so callers
// need no check of their own.
std::vector<engine::Ref<BuildingGround>> LiveFloorSpots(const Room& room) {
    std::vector<engine::Ref<BuildingGround>> spots;
    if (!room.Floors) return spots;
    engine::Transform* floors = room.Floors->transform();
    for (int i = 0; i < floors->childCount(); ++i) {
        auto* bg = floors->GetChild(i)->gameObject()->GetComponent<BuildingGround>();
        if (bg && bg->ID != 0 && !(bg->Health && bg->Health->IsDead)) spots.emplace_back(bg);
    }
    return spots;
}

// ---- 7501 berserk ----

Skill7501::Skill7501() {
    EffectPath = "Effect/BerserkEffect";
}

void Skill7501::Init(RoleController* role) {
    ID = 7501;
    EffectSkillAbility::Init(role);
}

void Skill7501::DoSkill() {
    if (!BeginUse()) return;
    ShowHunterSkillTip(*Data);
    // Only DoSkillOver takes this buff off again, under the same ID. The base timer skips
    // durations below 1, so such a row would keep the buff on.
    if (Role) Role->AddRoleBuff(ID, Buff, -1);
    ShowEffect();
    SetIsCd(true);
}

void Skill7501::DoSkillOver() {
    isActive = false;
    if (Role) Role->RemoveRoleBuff(ID);
}

// ---- 7502 heal ----

Skill7502::Skill7502() {
    EffectPath = "Effect/Heal";
    RestPosition = {0, 0.25f, 0};
}

void Skill7502::Init(RoleController* role) {
    ID = 7502;
    EffectSkillAbility::Init(role);
}

void Skill7502::DoSkill() {
    if (!BeginUse()) return;
    SetIsCd(true);
    ShowEffect();
    // A maximum of 200 and a share of 0.25 ask for 50 health. The cooldown is already running
    // here, so a role without health still spends the use.
    if (Health* h = Role ? Role->CurrentHealth.get() : nullptr) h->Heal(h->MaxHealth * Data->heal());
}

// ---- 7503 poisonous fog ----

Skill7503::Skill7503() {
    EffectPath = "Effect/PoisonousFog";
    RestPosition = {0, -0.1f, 0};
    AlwaysShown = true;
}

void Skill7503::Init(RoleController* role) {
    ID = 7503;
    EffectSkillAbility::Init(role);
}

// The base version isn't called, so cdCount serves purely as the fog's tick timer and no active
// period is counted.
void Skill7503::ProcessAbility() {
    if (!Data) return;
    cdCount += engine::Time::deltaTime();
    if (cdCount < float(Data->cd())) return;
    // Reset before the checks below: a tick that finds no hunter, room or living door is lost, and
    // the next comes a full cd later. Time beyond cd is dropped too, so 5.3 of 5 seconds starts
    // again at 0.
    cdCount = 0;
    HunterController* hunter = HunterRole();
    if (!hunter) return;
    Room* room = HunterSkillTargetRoom(*hunter);
    if (!room || !room->Door || !room->DoorGround) return;
    Health* door = room->DoorGround->Health.get();
    if (!door || door->IsDead) return;
    // Exactly one cell away is already out of reach.
    if (!(SkillDistance(hunter->transform()->position(), room->transform()->position()) <
          GameManager::Instance()->CellSize))
        return;
    door->Hurt(door->MaxHealth * Data->healthProp(), nullptr, true);
    // When this tick breaks the door, the hunter leaves the room's target list; entries of other
    // hunters stay.
    if (door->IsDead) {
        auto& list = room->TargetHunters;
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [hunter](const engine::Ref<HunterController>& h) { return h.get() == hunter; }),
            list.end());
    }
}

// ---- 7504 shield ----

Skill7504::Skill7504() {
    EffectPath = "Effect/Shield_Monster";
}

void Skill7504::Init(RoleController* role) {
    ID = 7504;
    EffectSkillAbility::Init(role);
}

void Skill7504::DoSkill() {
    // The active test matters when cd is shorter than the duration. With cd 5 and duration 8, a
    // second use at 6 seconds would raise the count twice while Lower takes back one.
    if (isActive || !BeginUse()) return;
    SetIsCd(true);
    if (Health* h = Role ? Role->CurrentHealth.get() : nullptr) {
        // Invincibility is a count, so the shield adds one instead of setting a fixed value and
        // leaves other holders' shares alone.
        h->SetInvincible(h->Invincible() + 1);
        raised_ = h;
    }
    ShowEffect();
}

// Clearing raised_ makes a second call harmless, which is needed because both DoSkillOver and
// OnDestroy come through here.
void Skill7504::Lower() {
    // Exactly the health this shield raised, once; a reset hunter may already stand at 0.
    if (Health* h = raised_.get()) h->SetInvincible(std::max(0, h->Invincible() - 1));
    raised_ = nullptr;
}

void Skill7504::DoSkillOver() {
    isActive = false;
    Lower();
    HideEffect();
}

void Skill7504::OnDestroy() {
    // A skill destroyed during its active period gets no DoSkillOver from the timer, so the count
    // is given back here.
    Lower();
    EffectSkillAbility::OnDestroy();
}

// ---- 7505, 7506 plain buffs ----

template <int Id> void HunterBuffSkill<Id>::Init(RoleController* role) {
    this->ID = Id;
    SkillAbility::Init(role);
}

template <int Id> void HunterBuffSkill<Id>::DoSkill() {
    if (!this->BeginUse()) return;
    this->SetIsCd(true);
    if (this->Role) this->Role->AddRoleBuff(this->ID, this->Buff, -1);
}

template <int Id> void HunterBuffSkill<Id>::DoSkillOver() {
    this->isActive = false;
    if (this->Role) this->Role->RemoveRoleBuff(this->ID);
}
// The template bodies live in this source file, so each id used elsewhere needs its instantiation
// here.
template class HunterBuffSkill<7505>;
template class HunterBuffSkill<7506>;

// ---- 7507 room stun ----

Skill7507::Skill7507() {
    EffectPath = "Effect/HunterSkill";
}

void Skill7507::Init(RoleController* role) {
    ID = 7507;
    EffectSkillAbility::Init(role);
}

void Skill7507::DoSkill() {
    // Tested ahead of BeginRoomUse because its null can mean a refusal or no room. Without this
    // line the effect would also play during cooldown. With no target room the effect plays, but
    // no cooldown starts.
    if (IsCd()) return;
    Room* room = BeginRoomUse();
    ShowEffect();
    if (!room) return;
    const float t = Data->dizziness();
    if (room->Floors) {
        engine::Transform* floors = room->Floors->transform();
        for (int i = 0; i < floors->childCount(); ++i)
            if (auto* bg = floors->GetChild(i)->gameObject()->GetComponent<BuildingGround>();
                bg && bg->ID != 0)
                bg->DoDizzy(t);
    }
    if (room->Door)
        if (auto* door = room->Door->GetComponent<BuildingGround>();
            door && !(door->Health && door->Health->IsDead))
            door->DoDizzy(t);
    if (room->Bed)
        if (auto* bed = room->Bed->GetComponent<BuildingGround>()) bed->DoDizzy(t);
    SetIsCd(true);
}

// ---- 7508 speed lines ----

Skill7508::Skill7508() {
    EffectPath = "Effect/Speedline";
    RestPosition = {0, 0.25f, 0};
}

void Skill7508::Init(RoleController* role) {
    ID = 7508;
    EffectSkillAbility::Init(role);
}

void Skill7508::DoSkill() {
    if (!BeginUse()) return;
    if (Role) Role->AddRoleBuff(ID, Buff, -1);
    ShowEffect();
    SetIsCd(true);
}

void Skill7508::DoSkillOver() {
    isActive = false;
    if (Role) Role->RemoveRoleBuff(ID);
    HideEffect();
}

void Skill7508::ProcessAbility() {
    // The base goes first because it may end the use and hide the effect; the turn below is then
    // skipped in that frame.
    SkillAbility::ProcessAbility();
    if (Effect && Effect->activeSelf() && Role && Role->Mode)
        Effect->transform()->SetLocalEulerAngles(Role->Mode->transform()->localEulerAngles());
}

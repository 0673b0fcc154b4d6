// Door heal, one-use door shield and thorns.
#include "match/abilities/SkillBuildDoorGuards.h"

#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "engine/core/Log.h"
#include "engine/motion/FeedbackGroup.h"
#include "framework/GameLoader.h"
#include "match/BuildingGround.h"
#include "match/GameManager.h"
#include "match/Room.h"

// Protects the door of the building's room by healing it at intervals, making it invincible for
// one timed period, or hurting hunters that attack it. Healing and shield look up the door's
// Health on the first frame and then work from ProcessAbility; thorns wait for the room's attack
// event. The shield's effect loads asynchronously and may arrive after the shield has risen, so
// the rules and the visuals meet in doEffect, which both sides check.
KM_REGISTER_COMPONENT_BASE(Ability6001, SkillBuilding);
KM_REGISTER_COMPONENT_BASE(Ability6003, SkillBuilding);
KM_REGISTER_COMPONENT_BASE(Ability6007, SkillBuilding);

namespace {
Health* DoorHealthOf(Room* room) {
    return room && room->Door ? room->Door->GetComponent<Health>() : nullptr;
}
} // namespace

// ---- 6001: heal ----

void Ability6001::OnFirstFrame() {
    const int mode = GameManager::Instance() ? GameManager::Instance()->Mode() : 0;
    // In other modes DoorHealth is not set here, and ProcessAbility does nothing without it.
    if (mode == 2 || mode == 3) DoorHealth = DoorHealthOf(CurrentRoom.get());
}

void Ability6001::ProcessAbility() {
    Health* door = DoorHealth.get();
    if (!door || !BuildData) return;
    duringHealTimeCount += TimerStep();
    if (duringHealTimeCount < duringHealTime) return;
    duringHealTimeCount = 0; // the excess is dropped
    // A share of maximum health: 1000 x 0.02 heals 20 each time. The test below decides only
    // whether it is logged.
    const float amount = door->MaxHealth * BuildData->heal();
    if (door->CurrentHealth < door->MaxHealth && !door->IsDead)
        Log(engine::Str("heal ", CurrentRoom ? CurrentRoom->name() : "-", " +", amount));
    door->Heal(amount);
}

// ---- 6003: shield ----

void Ability6003::OnFirstFrame() {
    FirstFrame().Named("Ability6003.FirstFrame").Forget();
}

engine::Task<void> Ability6003::FirstFrame() {
    DoorHealth = DoorHealthOf(CurrentRoom.get());
    room = Ground ? Ground->room : nullptr;
    co_await AddEffect();
}

engine::Task<engine::GameObject*> Ability6003::AddEffect() {
    engine::Ref<Ability6003> self(this);
    engine::Prefab prefab = co_await GameLoader::Instance()->LoadResTemplate(EffectPath, true);
    // The building may have gone during the load, and the effect needs its transform as parent.
    if (!self) co_return nullptr;
    engine::GameObject* made = prefab.Instantiate(transform());
    if (!made) co_return nullptr;
    made->SetActive(true);
    EffectFeedbacks = made->GetComponentInChildren<engine::FeedbackGroup>(true);
    if (EffectFeedbacks) EffectFeedbacks->Initialization();
    // Out of sight for the trial play in delay(), which afterwards hides the effect and puts it
    // back at the local origin.
    made->transform()->SetPosition({0, -10000, 0});
    Effect = made;
    if (gameObject()->activeInHierarchy()) StartCoroutine(delay());
    // A building put up on a door already low shields on its first frame, before its effect has
    // loaded: the shield is shown once it is there.
    if (doEffect) StartShield();
    co_return made;
}

engine::Routine Ability6003::delay() {
    co_await engine::WaitForSeconds(0.1f);
    if (EffectFeedbacks) EffectFeedbacks->Play();
    co_await engine::WaitForSeconds(0.1f);
    if (doEffect) co_return; // the shield is up: it stays shown
    if (Effect) {
        Effect->SetActive(false);
        Effect->transform()->SetLocalPosition({});
    }
}

void Ability6003::ProcessAbility() {
    Health* door = DoorHealth.get();
    // A maximum of 0 would make the health ratio below a division by zero.
    if (!door || !BuildData || door->MaxHealth == 0) return;
    if (!doEffect) {
        if (BuildData->targetHealth() >= door->CurrentHealth / door->MaxHealth) {
            doEffect = true;
            if (Ground) Ground->isActiveEffect = true;
            // Invincibility is a count, so other sources can overlap: a door at 1 goes to 2 here
            // and back to 1 in EndShield, still invincible.
            door->SetInvincible(door->Invincible() + 1);
            Log(engine::Str("shield on ", CurrentRoom ? CurrentRoom->name() : "-"));
            StartShield();
        }
        return;
    }
    shieldTimeCount += TimerStep();
    if (shieldTimeCount < BuildData->duration()) return;
    // Comes before Reset so that the door's count is lowered while this building still has its
    // spot.
    EndShield();
    Log(engine::Str("shield off ", CurrentRoom ? CurrentRoom->name() : "-"));
    if (BuildingGround* g = Ground.get()) g->Reset(); // single use: the spot is empty afterwards
    if (Effect) Effect->SetActive(false);
}

void Ability6003::StartShield() {
    engine::GameObject* fx = Effect.get();
    Health* door = DoorHealth.get();
    // Without a loaded effect the shield still protects; AddEffect calls this again once the
    // effect exists.
    if (!fx || !door) return;
    engine::Vec3 at = door->transform()->position();
    at.y -= 0.5f;
    fx->transform()->SetPosition(at);
    fx->SetActive(true);
    if (EffectFeedbacks) EffectFeedbacks->Play();
}

void Ability6003::EndShield() {
    // Both the timer and OnDisable end the shield; this test lowers the door's count only once per
    // raise.
    if (!doEffect) return;
    doEffect = false;
    if (Ground) Ground->isActiveEffect = false;
    if (Health* door = DoorHealth.get()) door->SetInvincible(std::max(0, door->Invincible() - 1));
}

void Ability6003::OnDisable() {
    // Once disabled, the timer can no longer be relied on to end the shield, and the door would
    // stay invincible.
    EndShield();
    if (Effect) Effect->SetActive(false);
    SkillBuilding::OnDisable();
}

// ---- 6007: thorns ----

void Ability6007::Subscribe() {
    if (CurrentRoom) CurrentRoom->TargetHunterAttackActive.Add(this, &Ability6007::OnHunterAttack);
}

void Ability6007::Unsubscribe() {
    if (CurrentRoom) CurrentRoom->TargetHunterAttackActive.Remove(this, &Ability6007::OnHunterAttack);
}

void Ability6007::OnHunterAttack(HunterController* hunter) {
    Room* r = CurrentRoom.get();
    if (!hunter || !r || !r->Door || !BuildData) return;
    // The event can concern a hunter with another target; only one aiming at the door is hurt.
    if (hunter->Target.get() != r->Door->transform()) return;
    Health* h = hunter->CurrentHealth.get();
    if (!h || h->IsDead || h->Invincible() > 0) return;
    // Based on the hunter's own maximum health, not on the strength of its attack: 3000 x 0.05
    // costs it 150.
    const float damage = h->MaxHealth * BuildData->healthDamage();
    h->Hurt(damage, nullptr, true);
    Log(engine::Str("thorns ", hunter->name(), " -", damage));
}

// Chill on attack, chill on tower hit, and the trap.
#include "match/abilities/SkillBuildSlows.h"

#include "match/abilities/AbilityTower.h"
#include "match/characters/DistributeManager.h"
#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "engine/core/Log.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/world/tilemap/Tilemap.h"
#include "framework/GameLoader.h"
#include "match/GameManager.h"
#include "match/Room.h"

#include <string>

// Two handlers, one for swings at the room's roles and one for tower hits, lead to Chill, which
// adds the role buff first and then awaits the ice, so a slow or failed load delays only the
// picture. The building id is both the buff's key and part of the ice object's name, so later
// chills find the same object. The chill tasks run detached, so handles are tested again after the
// load. The trap uses no events and works from its own timer.
KM_REGISTER_COMPONENT_BASE(IceSkillBuilding, SkillBuilding);
KM_REGISTER_COMPONENT_BASE(Ability6005, IceSkillBuilding);
KM_REGISTER_COMPONENT_BASE(Ability6012, IceSkillBuilding);
KM_REGISTER_COMPONENT_BASE(Ability6013, SkillBuilding);

// ---- the chill ----

engine::Task<void> IceSkillBuilding::Chill(engine::Ref<HunterController> hunter) {
    if (!hunter) co_return;
    hunter->AddRoleBuff(ID, Buff, ChillTime());
    Log(engine::Str("chill ", hunter->name()));
    try {
        // The buff is already on when this can fail. The handlers start the task without awaiting
        // it, so a load error has to be caught and logged here.
        co_await AddEffect(hunter->transform());
    } catch (const std::exception& e) {
        engine::LogError("skillbuild", engine::Str("Ability", ID, " ice: ", e.what()));
    }
}

engine::Task<engine::Transform*> IceSkillBuilding::AddEffect(engine::Ref<engine::Transform> hunter) {
    // The coroutine itself keeps only a raw this. The handle tells after the load whether the
    // building still exists, which ChillTime() and DelayPlay below rely on.
    engine::Ref<IceSkillBuilding> self(this);
    if (!hunter) co_return nullptr;
    engine::Transform* holder = hunter->Find("Effect");
    if (!holder) co_return nullptr;
    const std::string name = "Effect" + std::to_string(ID);
    engine::Transform* ice = holder->Find(name);
    if (!ice) {
        engine::Prefab prefab = co_await GameLoader::Instance()->LoadResTemplate(EffectPath, true);
        if (!self || !hunter) co_return nullptr;
        // Looked up again because the child found before the load may have been destroyed during
        // the wait.
        holder = hunter->Find("Effect");
        if (!holder) co_return nullptr;
        ice = holder->Find(name); // another chill of this id may have made it meanwhile
        if (!ice) {
            engine::GameObject* made = prefab.Instantiate(holder);
            if (!made) co_return nullptr;
            made->SetName(name);
            made->transform()->SetLocalPosition({-0.05f, -0.05f, 0});
            ice = made->transform();
        }
    }
    ice->gameObject()->SetActive(true);
    if (auto* group = ice->gameObject()->GetComponentInChildren<engine::FeedbackGroup>(true)) {
        // Set before Initialization and on reused ice too, so the ice hides after this chill's
        // time: 1 second for 6005, the row's duration for 6012.
        if (engine::Feedback* hide = group->GetFeedback(engine::FeedbackKind::SetActive))
            hide->initialDelay = ChillTime();
        group->Initialization();
        // Reused ice may still be playing an earlier chill, so it is stopped here and started
        // afresh by DelayPlay.
        group->Stop();
        DelayPlay(group);
    }
    co_return ice;
}

// ---- 6005: chill on attack ----

void Ability6005::Subscribe() {
    if (CurrentRoom) CurrentRoom->TargetHunterAttackActive.Add(this, &Ability6005::OnHunterAttack);
}

void Ability6005::Unsubscribe() {
    if (CurrentRoom) CurrentRoom->TargetHunterAttackActive.Remove(this, &Ability6005::OnHunterAttack);
}

void Ability6005::OnHunterAttack(HunterController* hunter) {
    Chill(hunter).Named("Ability6005.Chill").Forget();
}

// ---- 6012: chill on tower hit ----

float Ability6012::ChillTime() const {
    return BuildData ? BuildData->duration() : 0;
}

void Ability6012::Subscribe() {
    // Kept so that Unsubscribe takes the handler off the same hub that got it.
    hub_ = DistributeManager::Instance();
    auto& dic = hub_->hurtEventDic;
    auto it = dic.find(EventDef::HurtEvent::hunterHurt);
    if (it != dic.end()) it->second.Add(this, &Ability6012::OnHunterHurt);
}

void Ability6012::Unsubscribe() {
    // The hub it joined; never one made anew while the game shuts down.
    DistributeManager* hub = hub_.get();
    if (!hub) return;
    auto& dic = hub->hurtEventDic;
    auto it = dic.find(EventDef::HurtEvent::hunterHurt);
    if (it != dic.end()) it->second.Remove(this, &Ability6012::OnHunterHurt);
}

void Ability6012::OnHunterHurt(AbilityTower* abilityTower, HunterController* hunterController) {
    if (!abilityTower || !hunterController || !CurrentRoom) return;
    // The hub reports hits by towers of all rooms, so those of other rooms are dropped here.
    if (abilityTower->CurrentRoom.get() != CurrentRoom.get()) return;
    Chill(hunterController).Named("Ability6012.Chill").Forget();
}

engine::Task<engine::Transform*> Ability6012::AddEffect(engine::Ref<engine::Transform> hunter) {
    // Only the ice depends on this test: Chill has given the buff before it calls this override.
    if (!isActiveAndEnabled()) co_return nullptr;
    co_return co_await IceSkillBuilding::AddEffect(hunter);
}

// ---- 6013: trap ----

void Ability6013::OnFirstFrame() {
    // A map's hidden tile layer is an active object with an invisible tilemap: both are switched on.
    engine::GameObject* grid = engine::GameObject::Find("Grid");
    engine::Transform* trap = grid ? grid->transform()->Find("Trap") : nullptr;
    if (!trap) return;
    trap->gameObject()->SetActive(true);
    if (auto* tiles = trap->gameObject()->GetComponent<engine::Tilemap>()) tiles->visible = true;
}

void Ability6013::ProcessAbility() {
    // Without a positive period the trap would hit on each call.
    if (!BuildData || BuildData->cd() <= 0) return;
    timeCount += TimerStep();
    if (timeCount < BuildData->cd()) return;
    // With a cd of 5, a count of 4.9 and a step of 0.3 the trap fires at 5.2 and starts the next
    // period at 0.2. One call fires at most once.
    timeCount -= BuildData->cd();
    int hits = 0;
    for (const auto& ref : GameManager::Instance()->HunterControllers) {
        HunterController* h = ref.get();
        if (!h || !h->gameObject()->activeInHierarchy()) continue;
        Health* health = h->CurrentHealth.get();
        if (!health || health->IsDead) continue;
        // The loss is a share of the hunter's own maximum: 2000 health and a healthDamage of 0.05
        // ask for 100.
        health->Hurt(health->MaxHealth * BuildData->healthDamage(), nullptr, true);
        ++hits;
    }
    if (hits > 0) Log(engine::Str("trap hits ", hits));
}

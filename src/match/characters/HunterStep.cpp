// The hunter's physics step: dying, healing, running away to heal, re-planning, attacking (the swing
// timing, the hit on the animation's "attack" event, the tries before breaking off), walking the path and
// levelling up; and its draw order each frame.
#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "match/characters/PlayerController.h"

#include "match/abilities/SkillAbility.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/view/TextMesh.h"
#include "engine/world/i18n/Localization.h"
#include "engine/world/i18n/LocalizationParams.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "match/BuildingGround.h"
#include "match/MatchEvents.h"
#include "match/MatchScreens.h"
#include "match/Room.h"
#include "ui/GUIManager.h"

#include <algorithm>
#include <cmath>

namespace {

using PC = GameManager::PlayerConditions;

// Each physics step goes through the same order: death, healing, the check for running away,
// re-planning, attacking, then walking, and an earlier stage that takes the step ends it. The
// stages talk through shared flags. Setting needFind and stepOver together asks for a new plan,
// which NeedsRePath picks up on a later step and RePath answers with a new path for Walk. A swing
// spans two calls: AttackTarget picks the Health, stops the attack clock and starts the clip, and
// AttackEvent later lands the hit and starts the clock again.
float Distance(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// A target can carry its health itself, as a farmer does, or be a building spot that refers to a
// separate Health. Null means there is nothing to hit, and AttackTarget then gives up the attack.
Health* HealthOn(engine::Transform* t) {
    if (!t) return nullptr;
    if (auto* h = t->gameObject()->GetComponent<Health>()) return h;
    if (auto* g = t->gameObject()->GetComponent<BuildingGround>()) return g->Health.get();
    return nullptr;
}

} // namespace

void HunterController::FixedProcessAbility() {
    // A hunter moves only by its own steps: a push from a crowd or a wall would otherwise leave its body
    // drifting for ever once it stands still (healing, swinging).
    if (RigidBody) RigidBody->SetVelocity({});
    GameManager* gm = GameManager::Instance();
    if (gm->PlayerCondition == PC::Dead || gm->GameCondition != GameManager::GameConditions::Hunt) return;
    const float dt = engine::Time::fixedDeltaTime();
    // The clock stands still from the start of a swing until its hit lands, so the wait for the
    // next swing is measured from the hit.
    if (isShoundAttackTimeCount) attackTimeCount += dt;
    if (CurrentHealth && CurrentHealth->IsDead) {
        DeathStep(dt);
        return;
    }
    // healWait_ counts only the time since health last rose, so slow healing can go on for as long
    // as it makes progress. After kHealWait without a rise the hunter gives up and hunts again
    // with the health it has. Both ways out ask for a new plan, because Target still points at the
    // healing cell.
    if (isHeal) {
        const float hp = CurrentHealth ? CurrentHealth->CurrentHealth : 0;
        if (hp > healSeen_) healWait_ = 0;
        healSeen_ = hp;
        healWait_ += dt;
        if (!CurrentHealth || hp >= CurrentHealth->MaxHealth || healWait_ >= kHealWait) {
            if (healWait_ >= kHealWait) MatchEvents::Add(engine::Str("HunterHealGivenUp ", name()));
            needFind = stepOver = true;
            isForHeal = isHeal = false;
        }
        return;
    }
    RunAwayCheck();
    if (NeedsRePath()) RePath();
    // True means the attack has taken this step, so walking, the open-hunt timer and the level
    // check are all skipped.
    if (MachAttack()) return;
    Walk(dt);
    // While the hunt is still marked as out in the open, the target is chosen again every
    // outHuntTime seconds. MatchRoomTarget clears the flag once the hunter commits to a door or a
    // room.
    if (isOutHunt) {
        outHuntTimeCount += dt;
        if (outHuntTimeCount >= outHuntTime) {
            outHuntTimeCount = 0;
            engine::LogDebug("hunter", "isOutHunt");
            needFind = stepOver = true;
        }
    }
    MatchLevelUp(false);
    if (gm->Mode() == 2) ParticleUpdate();
}

// Runs on each step after health is gone, until IsDead is set. tempTime collects the steps, and
// the 1e-4 slack keeps float rounding in that sum from costing one more step.
void HunterController::DeathStep(float dt) {
    if (IsDead) return;
    if (CurrentHealth && CurrentHealth->HealthBarPanel && CurrentHealth->HealthBarPanel->activeSelf())
        CurrentHealth->HealthBarPanel->SetActive(false);
    if (NameText) NameText->gameObject()->SetActive(false);
    SetCharacterState("dead");
    const bool multi = GameManager::Instance()->Mode() == 2;
    if (IsCanShowCloseUp) {
        // tempTime is zero only on the first step of the close-up, so the slow motion is switched
        // on once. It must be set back to 1 after DoDead, since the time scale affects the whole
        // game.
        if (multi && tempTime == 0) engine::Time::SetTimeScale(kCloseUpTimeScale);
        tempTime += dt;
        if (tempTime >= kCloseUpTime - 1e-4f) {
            DoDead();
            if (multi) engine::Time::SetTimeScale(1);
            tempTime = 0;
        }
    } else {
        tempTime += dt;
        if (tempTime >= kDeathTime - 1e-4f) DoDead();
    }
}

// The escape event goes out while the hunter is still in the room's list. TargetRoom ends up null,
// so calling this again without a new room does nothing.
void HunterController::LeaveTargetRoom() {
    if (Room* r = TargetRoom.get()) {
        r->TargetHunterEscapeActive.Invoke(this);
        auto& list = r->TargetHunters;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == this) {
                list.erase(it);
                break;
            }
    }
    TargetRoom = nullptr;
}

// Sends the hunter to the nearest healing cell once its share of health is at or below runHp. With
// runHp 0.25 and 200 maximum health, 50 makes it run and 51 does not. isForHeal then blocks this
// check, and attacks too, until the path ends.
void HunterController::RunAwayCheck() {
    if (IsNotRun || isForHeal || !CurrentHealth || !HunterCells) return;
    engine::Transform* cells = HunterCells->transform();
    if (cells->childCount() == 0 || CurrentHealth->MaxHealth <= 0) return;
    if (CurrentHealth->CurrentHealth / CurrentHealth->MaxHealth > HunterData.runHp) return;
    engine::Transform* best = nullptr;
    float bestD = 0;
    for (int i = 0; i < cells->childCount(); ++i) {
        engine::Transform* c = cells->GetChild(i);
        const float d = Distance(c->position(), transform()->position());
        if (!best || d < bestD) best = c, bestD = d;
    }
    Target = best;
    // Withdraws any waiting request for a plan, so that the path to the cell is not replaced by a
    // hunt.
    needFind = false;
    isForHeal = true;
    SetIsStartAttack(false);
    LeaveTargetRoom();
    tryHitCount = 0;
    MatchEvents::Add(engine::Str("HunterRunToHeal ", name()));
    NextPath();
}

// A request counts only when needFind and stepOver are both set, so a plan is not swapped between
// waypoints. Two events do not wait for that: the hunted farmer dying, and the watched door
// changing between shut and open while the hunter is outside. The door's last known state comes
// from MatchRoomTarget.
bool HunterController::NeedsRePath() const {
    engine::GameObject* blocker = targetDoorCollider2D.get();
    if (!blocker && needFind && stepOver && !isForHeal) return true;
    if (blocker && !HasInRoom && blocker->activeSelf() != lastTargetDoorCollider2DActive) return true;
    if (RoleController* t = TargetController.get()) {
        if (t->IsDead || (t->CurrentHealth && t->CurrentHealth->IsDead)) return true;
        if (stepOver && needFind) return true;
    }
    return false;
}

bool HunterController::MachAttack() {
    if (!Target || isForHeal) return false;
    const float reach = GameManager::Instance()->CellSize;
    if (Distance(transform()->position(), Target->position()) <= reach) return AttackTarget();
    // With the target out of reach, the first living door within one cell becomes the target
    // instead. The order of the rooms list decides, not the distance, and TargetController keeps
    // the farmer being hunted.
    for (const auto& r : rooms) {
        if (!r || !r->DoorGround || !r->DoorGround->Health || r->DoorGround->Health->IsDead) continue;
        if (Distance(transform()->position(), r->DoorGround->transform()->position()) <= reach) {
            Target = r->DoorGround->transform();
            return AttackTarget();
        }
    }
    // Nothing is in reach, so the attack clock runs again. Without this, a swing that never landed
    // its hit would leave it stopped.
    if (!isRunAttackIng) {
        isCanRun = isCanAwait = true;
        isShoundAttackTimeCount = true;
    }
    return false;
}

bool HunterController::AttackTarget() {
    isCanRun = false;
    Health* h = HealthOn(Target.get());
    targetHealth = h;
    if (!h || h->IsDead) return false;
    const float interval = attackSpeedTime();
    // The limit works out to kReadyShare * interval. Until then the hunter holds a pose: at a door
    // it returns false and the step goes on to Walk, at other targets it returns true and the step
    // ends.
    if (attackTimeCount < interval - (1 - kReadyShare) * interval) {
        if (isTargetDoor) {
            SetCharacterState("await");
            return false;
        }
        SetCharacterState("run_attack");
        return true;
    }
    isShoundAttackTimeCount = false;
    attackTimeCount = 0;
    if (!Target->gameObject()->activeInHierarchy()) {
        needFind = stepOver = true;
        return true;
    }
    if (h->IsDead) return false;
    if (RoleController* hunted = TargetController.get(); hunted && hunted->CurrentRoom) {
        Room* room = hunted->CurrentRoom.get();
        TargetRoom = room;
        room->TargetHunters.emplace_back(this);
        room->TargetHunterAttackActive.Invoke(this); // the room hears it: once a swing
    }
    // The time scale is the inverse of the interval, so an interval of 0.5 plays the clip at
    // double speed and an interval of 2 at half speed.
    SetAnimation("attack", false, 1 / interval);
    // Set only if the clip really started, since AttackEvent ignores the event otherwise.
    swinging_ = skeletonAnmi && (currentAnmi == "attack" || currentAnmi == "run_attack");
    MatchLevelUp(false);
    return false;
}

void HunterController::AttackEvent() {
    // Only a swing lands a hit: the looping run-and-swing pose that a hunter takes while it waits for
    // its next swing carries the same event.
    if (!swinging_) return;
    // Counts towards the next level even if the target's Health is gone by now.
    ++hitCount;
    isShoundAttackTimeCount = true;
    if (attackProgress)
        attackProgress->text = std::to_string(hitCount) + "/" + std::to_string(HunterData.levelCountEnemy);
    SetIsStartAttack(true);
    if (AttackFeedback) AttackFeedback->Play();
    // Uses the Health stored by AttackTarget rather than Target, because SetIsStartAttack just
    // above may have re-planned and moved Target elsewhere.
    Health* h = targetHealth.get();
    if (!h) return;
    const bool killed = h->Hurt(AttackProp() * float(HunterData.attack) * attackmlti, nullptr, true);
    MatchEvents::Add(engine::Str("HunterHit ", name(), " ", Target ? Target->gameObject()->name() : "-"));
    if (!killed) return;
    needFind = stepOver = true;
    SetIsStartAttack(false);
    LeaveTargetRoom();
    tryHitCount = 0;
    // A full interval on the clock means the next target in reach need not wait, as long as
    // kReadyShare is at most 1.
    attackTimeCount = attackSpeedTime();
}

// A change of value is only stored; a repeated true is what counts as a try. With tryHit 3, the
// first hit sets the flag, the next three are counted, and the fourth hit breaks off. The flag
// stays true after a break-off, so the following hit counts at once.
void HunterController::SetIsStartAttack(bool v) {
    if (v != isStartAttack_) {
        isStartAttack_ = v;
        return;
    }
    if (!isStartAttack_ || !IsCanUseSkill) return;
    ++tryHitCount;
    // "Reaches": a hunter whose rows give no tries (tryHit 0) breaks off at every counted hit.
    if (tryHitCount >= tryHit) {
        tryHitCount = 0;
        // The upper bound is exclusive, so the + 1 lets maxAttackTimes itself be drawn.
        tryHit = engine::Random::Range(HunterData.minAttackTimes, HunterData.maxAttackTimes + 1);
        MatchEvents::Add(engine::Str("HunterBreakOff ", name()));
        LeaveTargetRoom();
        RePath();
    }
    // Tested after the break-off has reset the count, so a positive tryHitMax is reached only if
    // it lies below tryHit. One skill is used, the first that is not on cooldown.
    if (tryHitCount == tryHitMax) {
        if (SkillAbilities)
            for (auto* s : SkillAbilities->GetComponents<SkillAbility>())
                if (!s->IsCd()) {
                    s->DoSkill();
                    break;
                }
        if (TargetRoom) TargetRoom->TargetHunterSkillActive.Invoke(this);
    }
}

void HunterController::Walk(float dt) {
    if (step >= 0 && step < int(path.size())) {
        const engine::Vec3 me = transform()->position();
        const engine::Vec3 to = path[size_t(step)] - me;
        const float len = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
        const engine::Vec3 dir = len <= 0.00001f ? engine::Vec3{} : to * (1 / len);
        // Turns the model by the sign of its x scale: a y angle from 90 to 270 mirrors it, others
        // do not. Taking the absolute value first stops repeated steps from flipping it back, and
        // purely vertical movement keeps the last facing.
        if (Mode && dir.x != 0) {
            const engine::Vec3 e = dir.x > 0 ? ModelRotationValueRight : ModelRotationValueLeft;
            engine::Vec3 s = Mode->transform()->localScale();
            s.x = std::abs(s.x) * ((std::abs(e.y) >= 90 && std::abs(e.y) <= 270) ? -1.f : 1.f);
            Mode->transform()->SetLocalScale(s);
        }
        CurrentMovement = dir * (RunSpeed() * std::clamp(dt, 0.f, 1.f));
        engine::Vec2 next{me.x + CurrentMovement.x * dt, me.y + CurrentMovement.y * dt};
        if (RigidBody)
            RigidBody->MovePosition(next);
        else
            transform()->SetPosition({next.x, next.y, me.z});
        SetCharacterState("run");
        const engine::Vec3 wp = path[size_t(step)];
        const float px = (RigidBody ? RigidBody->position().x : next.x) - wp.x;
        const float py = (RigidBody ? RigidBody->position().y : next.y) - wp.y;
        const float left = std::sqrt(px * px + py * py);
        // Reaching a waypoint sets stepOver, the moment at which a pending needFind may take
        // effect. bestLeft_ goes back to a huge value so that the first distance to the next
        // waypoint counts as progress.
        if (left <= kWaypointReached) {
            stepOver = true;
            ++step;
            bestLeft_ = 1e9f;
            stuckTime_ = 0;
        } else if (left < bestLeft_ - kProgress) {
            bestLeft_ = left;
            stuckTime_ = 0;
        } else if ((stuckTime_ += dt) >= kStuckTime) {
            // Pushed against a wall or a shut door short of its waypoint: plan afresh from here.
            stuckTime_ = 0;
            bestLeft_ = 1e9f;
            needFind = stepOver = true;
        }
        return;
    }
    // The path is used up. A run for healing turns into healing on the spot, with the health watch
    // started from the current value; any other walk asks for a new plan.
    if (isForHeal) {
        isForHeal = false;
        isHeal = true;
        healWait_ = 0;
        healSeen_ = CurrentHealth ? CurrentHealth->CurrentHealth : 0;
        isCanRun = true;
        SetCharacterState("await");
        MatchEvents::Add(engine::Str("HunterHeal ", name()));
        return;
    }
    needFind = stepOver = true;
}

// immediateUp only fills the hit count, so the other conditions can still refuse the level. A
// refusal leaves hitCount as it is, and a later call tries again. A levelCountEnemy of 0 means no
// levelling.
void HunterController::MatchLevelUp(bool immediateUp) {
    if (immediateUp) hitCount = HunterData.levelCountEnemy;
    if (!IsCanLevelUp || HunterData.levelCountEnemy == 0 || hitCount < HunterData.levelCountEnemy) return;
    if (GameManager::Instance()->IsGameOverShown()) return; // nothing rises over the result
    DataManager& dm = DataManager::Instance();
    if (GameManager::Instance()->Mode() == 2)
        if (auto stage = dm.GetLevelsById(dm.MultiLevel()); stage && Level >= stage->levelMax()) return;
    hitCount = 0;
    ++Level;
    // Must follow the raise of Level, so that the stats are loaded for the new level.
    InitData();
    MatchEvents::Add(engine::Str("HunterLevelUp ", name(), " Lv", Level));
    engine::Messenger::Broadcast("HunterLevelUp", this);
    if (GUIManager* hub = GUIManager::Instance(); hub && hub->LocParamsManager)
        hub->LocParamsManager->SetParameterValue("HunterLevelNum", std::to_string(Level), false);
    MatchScreens::Current().ShowTip(engine::Localization::GetTranslation("TipHunterLevelUp"));
    if (LevelUpFeedback && LevelUpFeedback->gameObject()->activeInHierarchy()) LevelUpFeedback->Play();
}

void HunterController::SetAnimation(const std::string& animation, bool isLoop, float timeScale) {
    // A swing plays out until its clip completes: the hit lands on its "attack" event, and the idle or
    // run that a re-plan allows again must not cut it off before.
    if (swinging_ && animation != "dead" && animation != "attack") return;
    RoleController::SetAnimation(animation, isLoop, timeScale);
}

void HunterController::ProcessAbility() {
    if (IsDead || !skeletonAnmi || !Mode) return;
    const float y = Mode->transform()->position().y;
    // Simplifies to (mapHeight / 2 - y) * 5, so a hunter lower on the map is drawn in front. With
    // mapHeight 20, y 2 gives 40 and y -2 gives 60.
    skeletonAnmi->sortingOrder = int(std::floor((mapHeight - (mapHeight * 0.5f + y)) * 5));
}

// The small zombie's physics step: dying, appearing, holding its cell on the dynamic wall map, the crowd
// check, attacking, walking its path, re-targeting and burning.
#include "match/characters/Health.h"
#include "match/characters/SmallHunter.h"
#include "match/characters/SmallHunterManager.h"

#include "data/Data.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/AnimationState.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/world/physics/Collider2D.h"
#include "engine/world/physics/Physics2D.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "engine/world/tilemap/Grid.h"
#include "framework/pathfinding/Utils.h"
#include "match/Room.h"

#include <algorithm>
#include <cmath>

namespace {

float PlaneDistance(engine::Vec3 a, engine::Vec3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

void SmallHunter::FixedProcessAbility() {
    const float dt = engine::Time::fixedDeltaTime();
    // Death comes first: a zombie that could not plan is still killed and goes back to the pool.
    if (CurrentHealth && CurrentHealth->IsDead) {
        DeathStepSmall(dt);
        return;
    }
    if (showUnitlMoveAble < showUnitlMoveAbleTime) {
        if (!isShowParticle) {
            isShowParticle = true;
            if (OnShowFeedbackParticle) OnShowFeedbackParticle->SetActive(true);
            if (OnShowFeedback) OnShowFeedback->Play();
        }
        showUnitlMoveAble += dt;
        return;
    }
    if (engine::GameObject* body = Body(); body && !body->activeSelf()) body->SetActive(true);
    if (engine::Collider2D* box = Box(); box && !box->enabled()) box->SetEnabled(true);
    if (errorStop) {
        // Its way was shut when it planned (a map edit, a door in the way of a goal cell): try again.
        if ((retryClock_ += dt) >= kRetryPlanTime) {
            retryClock_ = 0;
            FindTargetAndPathStatic();
        }
        return;
    }
    if (FindingPath) return;
    SetDynamicBlock();
    CanIMove();
    if (MachAttack()) {
        AttackTarget();
    } else if (!canIMove) {
        if (canDynamic && !forceMoveable) {
            if (smallHunterManager && smallHunterManager->dynamicTime < 0) {
                smallHunterManager->dynamicTime = smallHunterManager->dynamicDuration;
                FindTargetAndPathDynamic();
            }
            canDynamic = false;
        }
        SetCharacterState("await");
        return;
    } else {
        DoPath();
        SetCharacterState("run");
        canDynamic = true;
    }
    if (isShoundAttackTimeCount) attackTimeCount += dt;

    engine::GameObject* blocker = targetDoorCollider2D.get();
    RoleController* hunted = TargetController.get();
    const bool huntedDown =
        !hunted || hunted->IsDead || (hunted->CurrentHealth && hunted->CurrentHealth->IsDead);
    // Without a door to watch the hunted role is in the open: follow it once it has left the planned
    // goal, with at most one plan a second each (a swarm re-planning every step after a walking farmer
    // would stall the frame).
    sincePlan_ += dt;
    const bool movedOff = !blocker && Target && sincePlan_ >= kRetryPlanTime &&
                          PlaneDistance(Target->position(), end) > GameManager::Instance()->CellSize;
    if (movedOff || (blocker && blocker->activeSelf() != lastTargetDoorCollider2DActive) || huntedDown) {
        FindTargetAndPathStatic();
        engine::LogDebug("smallhunter", name() + "DoorOrRoleReFind");
    } else if (Target && targetHealth && targetHealth->IsDead) {
        FindTargetAndPathStatic();
        engine::LogDebug("smallhunter", name() + "TargetReFind");
    }
    ParticleUpdate();
}

void SmallHunter::DeathStepSmall(float dt) {
    ClearMark();
    SetCharacterState("dead");
    if (!dieMusicDone) {
        // Once per object: a zombie back from the pool dies silently.
        dieMusicDone = true;
        if (OnDieAudioFeedback) OnDieAudioFeedback->Play(0.25f);
    }
    dieUntilDisappear += dt;
    if (dieUntilDisappear >= kDisappearTime - 1e-4f) {
        dieUntilDisappear = 0;
        DoDead();
    }
}

void SmallHunter::ClearMark() {
    if (lastwhiteTilePos == kNoMark || !wallTilemapDynamic) return;
    // Only our own mark goes: the map's walls stay whatever a stale position says.
    if (wallTilemapDynamic->GetTile(lastwhiteTilePos) == whiteTile)
        wallTilemapDynamic->SetTile(lastwhiteTilePos, 0);
}

void SmallHunter::DoPath() {
    if (step < 0 || step >= int(path.size())) return;
    const engine::Vec3 me = transform()->position();
    const engine::Vec3 to = path[size_t(step)] - me;
    const float len = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    nowMovedir = len <= 0.00001f ? engine::Vec3{} : to * (1 / len);
    if (Mode && nowMovedir.x != 0) {
        engine::Vec3 s = Mode->transform()->localScale();
        s.x = std::abs(s.x) * (nowMovedir.x > 0 ? 1.f : -1.f);
        Mode->transform()->SetLocalScale(s);
    }
    const float dt = engine::Time::fixedDeltaTime();
    CurrentMovement = nowMovedir * (RunSpeed() * std::clamp(dt, 0.f, 1.f));
    const engine::Vec3 next = me + CurrentMovement * (dt * kStepShare);
    if (RigidBody)
        RigidBody->MovePosition({next.x, next.y});
    else
        transform()->SetPosition(next);
    if (PlaneDistance(next, path[size_t(step)]) <= kWaypointReached) ++step;
}

void SmallHunter::SetDynamicBlock() {
    if (!wallTilemapDynamic) return;
    engine::Tilemap& map = *wallTilemapDynamic;
    const engine::Vec3 me = transform()->position();
    // The nearest cell that is empty or holds its own mark, breadth first over eight directions. Only
    // the cell it stands in and the ring around it can lie within reach of the mark (0.5 below); a
    // nearer free cell beyond the ring would be as far as none, so the search stops at the ring.
    const engine::Vec3Int here = map.WorldToCell(me);
    const engine::BoundsInt bounds = map.cellBounds();
    auto free = [&](engine::Vec3Int c) {
        return c == lastwhiteTilePos || (bounds.Contains(c) && !map.HasTile(c));
    };
    v3.reset();
    if (free(here)) {
        v3 = map.GetCellCenterWorld(here);
    } else {
        for (engine::Vec3Int d : Toolbox::Utils::EightDirections)
            if (free(here + d)) {
                v3 = map.GetCellCenterWorld(here + d);
                break;
            }
    }
    if (!v3) {
        ClearMark();
        return;
    }
    const float cell = GameManager::Instance()->CellSize;
    if ((Target && PlaneDistance(me, Target->position()) <= kFreeMarkReach * cell) ||
        PlaneDistance(me, *v3) > 0.5f) {
        ClearMark();
        return;
    }
    vector3Int = dynamicGrid ? dynamicGrid->WorldToCell(*v3) : map.WorldToCell(*v3);
    const engine::Vec3Int c = vector3Int;
    if (lastwhiteTilePos == kNoMark) {
        if (PlaneDistance(me, *v3) <= 0.15f) {
            lastwhiteTilePos = c;
            if (!map.HasTile(c)) map.SetTile(c, whiteTile);
        }
        return;
    }
    if (c == lastwhiteTilePos) {
        // Back on the held cell after leaving it near the target: hold it again.
        if (!map.HasTile(c)) map.SetTile(c, whiteTile);
        return;
    }
    if (PlaneDistance(me, *v3) + 0.075f < PlaneDistance(me, map.GetCellCenterWorld(lastwhiteTilePos))) {
        ClearMark();
        if (!map.HasTile(c)) map.SetTile(c, whiteTile);
        lastwhiteTilePos = c;
    }
}

void SmallHunter::CanIMove() {
    canIMoveChangeClock -= engine::Time::fixedDeltaTime();
    if (canIMoveChangeClock > 0) return;
    canIMoveChangeClock = canIMoveChangeTime;
    GameManager* gm = GameManager::Instance();
    const engine::Vec3 me = transform()->position();
    // The first other live small zombie of the crowd circle standing close in front. The cheap tests
    // come first, so that in a packed swarm few bodies get the exact overlap test.
    auto blocks = [&](engine::Collider2D* collider) {
        engine::GameObject* other = collider->gameObject();
        const engine::Vec3 d = other->transform()->position() - me;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        if (len >= kCrowdBody) return false;
        const float dot = len <= 0.00001f ? 0 : (d.x * nowMovedir.x + d.y * nowMovedir.y) / len;
        if (dot <= kFrontCone || !other->activeInHierarchy()) return false;
        auto* o = other->GetComponent<SmallHunter>();
        return o && o->zombieInfo.id != zombieInfo.id && !(o->CurrentHealth && o->CurrentHealth->IsDead);
    };
    if (engine::Physics2D::OverlapCircleFirst({me.x, me.y}, kCrowdRadius * gm->CellSize, kLayerMask,
                                              gm->smallHunterCollider2Ds.size(), blocks)) {
        if (Target && PlaneDistance(me, Target->position()) <= gm->CellSize) {
            canIMove = true;
            cannotMoveCheckCount = 0;
        } else if (cannotMoveCheckCount < kCrowdChecks) {
            ++cannotMoveCheckCount;
            canIMove = false;
        } else if (canMoveCheckCount < kCrowdChecks) {
            ++canMoveCheckCount;
            canIMove = true;
            forceMoveable = true;
        } else {
            canIMove = true;
            cannotMoveCheckCount = canMoveCheckCount = 0;
            forceMoveable = false;
        }
        return;
    }
    canIMove = true;
    cannotMoveCheckCount = 0;
}

bool SmallHunter::MachAttack() {
    return Target && PlaneDistance(transform()->position(), Target->position()) <=
                         kAttackReach * GameManager::Instance()->CellSize;
}

bool SmallHunter::AttackTarget() {
    Health* h = targetHealth.get();
    if (!h || h->IsDead) return false;
    const float interval = attackSpeedTime();
    if (attackTimeCount < kReadyShare * interval) {
        SetCharacterState("await");
        return false;
    }
    isShoundAttackTimeCount = false;
    attackTimeCount = 0;
    if (!Target || !Target->gameObject()->activeInHierarchy() || h->IsDead) return false;
    if (RoleController* hunted = TargetController.get(); hunted && hunted->CurrentRoom) {
        Room* room = hunted->CurrentRoom.get();
        TargetRoom = room;
        auto& list = room->TargetHunters;
        // One entry per attacker: a swarm at the door would otherwise add one per swing.
        if (std::none_of(list.begin(), list.end(), [this](const auto& r) { return r.get() == this; }))
            list.emplace_back(this);
        room->TargetHunterAttackActive.Invoke(this);
    }
    SetAnimation("attack", false, CalculateAttackSpeed(interval));
    return false;
}

void SmallHunter::SetAnimation(const std::string& animation, bool isLoop, float timeScale) {
    if (swing_ && animation != "dead" && animation != "attack") return;
    HunterController::SetAnimation(animation, isLoop, timeScale);
    if (animation == "attack") swing_ = currentAnmi == "attack" || currentAnmi == "run_attack";
    if (animation == "dead") swing_ = false;
}

void SmallHunter::CompleteEvent(engine::TrackEntry& track) {
    // Only the swing's own track ends it (replacing the walk by the swing ends the walk's track).
    const std::string& clip = track.animationName();
    if (clip == "attack" || clip == "run_attack") swing_ = false;
    HunterController::CompleteEvent(track);
}

void SmallHunter::EndEvent(engine::TrackEntry& track) {
    const std::string& clip = track.animationName();
    if (clip == "attack" || clip == "run_attack") swing_ = false;
    HunterController::EndEvent(track);
}

void SmallHunter::AttackEvent() {
    isShoundAttackTimeCount = true;
    if (AttackFeedback) AttackFeedback->Play(0.25f);
    Health* h = targetHealth.get();
    if (!h) return;
    const auto& row = smallHunterManager ? smallHunterManager->smallHunterData : nullptr;
    const bool killed = h->Hurt(row ? float(row->Attack()) : 1.f, nullptr, true);
    if (!killed) return;
    if (Room* r = TargetRoom.get()) {
        auto& list = r->TargetHunters;
        list.erase(
            std::remove_if(list.begin(), list.end(), [this](const auto& x) { return x.get() == this; }),
            list.end());
    }
    TargetRoom = nullptr;
    attackTimeCount = attackSpeedTime();
}

void SmallHunter::ParticleUpdate() {
    BurnStep(Data::IceTowerSmallHunterPerSecoundPercentage, Data::FlameTowerSmallHunterPerSecoundPercentage);
}

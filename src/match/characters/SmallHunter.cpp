// The small zombie's set-up, target choice and plans; its physics step is in SmallHunterStep.cpp.
#include "match/characters/SmallHunter.h"

#include "match/abilities/AbilityDoor.h"
#include "match/characters/AIController.h"
#include "match/characters/Health.h"
#include "match/characters/PlayerController.h"
#include "match/characters/SmallHunterManager.h"
#include "engine/core/Log.h"
#include "engine/motion/FeedbackGroup.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/view/LineRenderer.h"
#include "engine/view/TextMesh.h"
#include "engine/world/physics/Collider2D.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "engine/world/tilemap/Grid.h"
#include "framework/pathfinding/AStar.h"
#include "framework/pathfinding/TilemapAdapter.h"
#include "match/BuildingGround.h"
#include "match/Room.h"
#include "ui/GUIManager.h"
#include "match/screens/DoorRebornPopup.h"

// Sets up a pooled zombie, chooses what it hunts and plans its path. InitSmallHunter clears the
// state of an earlier life and calls FindTargetAndPathStatic, which has ReFindTarget choose the
// target before it searches the static wall map. ReFindTarget starts from the player, lets
// MatchFatherRoom pass the hunt on to farther rooms, then lets MatchRoomTarget swap the role for a
// door or a spot in the room. FindTargetAndPathDynamic keeps that target and only searches again
// on the dynamic map. DoDead and Hide both deactivate the object and hand zombieInfo back to the
// spawner.
KM_REGISTER_COMPONENT_BASE(SmallHunter, HunterController);
KM_REGISTER_METHODS(SmallHunter, KM_METHOD(SmallHunter, FindTargetAndPathStatic));

const engine::FieldTable<SmallHunter>& SmallHunter::Fields() {
    static const auto t = engine::FieldTable<SmallHunter>()
                              .Add("OnHitFeedback", &SmallHunter::OnHitFeedback)
                              .Add("OnHitFeedbackParticle", &SmallHunter::OnHitFeedbackParticle)
                              .Add("OnShowFeedback", &SmallHunter::OnShowFeedback)
                              .Add("OnShowFeedbackParticle", &SmallHunter::OnShowFeedbackParticle)
                              .Add("OnDieAudioFeedback", &SmallHunter::OnDieAudioFeedback)
                              .Add("whiteTile", &SmallHunter::whiteTile);
    return t;
}
KM_REGISTER_FIELDS(SmallHunter);

namespace {

using PC = GameManager::PlayerConditions;

// The object's own Health wins; otherwise a building such as a door supplies the one its
// BuildingGround refers to. Null means there is nothing to hurt.
Health* HealthOn(engine::Transform* t) {
    if (!t) return nullptr;
    if (auto* h = t->gameObject()->GetComponent<Health>()) return h;
    if (auto* g = t->gameObject()->GetComponent<BuildingGround>()) return g->Health.get();
    return nullptr;
}

// Either dead flag is enough to rule a role out, and a role without a Health counts as alive.
bool Alive(const RoleController* r) {
    return r && !r->IsDead && !(r->CurrentHealth && r->CurrentHealth->IsDead);
}

template <class T> T* ComponentAt(const char* path) {
    engine::GameObject* g = engine::GameObject::Find(path);
    return g ? g->GetComponent<T>() : nullptr;
}

} // namespace

void SmallHunter::Awake() {
    // The role's wake-up only: the zombie hunter's own (its wall map, its speed) is not ours.
    RoleController::Awake();
    GUIManager* hub = GUIManager::Instance();
    auto* popup =
        hub && hub->DoorRebornPopup ? hub->DoorRebornPopup->GetComponent<DoorRebornPopup>() : nullptr;
    if (!popup) return;
    engine::Ref<SmallHunter> self(this);
    // The popup keeps this handler while the zombie lies in the pool, so it tests both that the
    // zombie still exists and that it is active; a pooled one plans nothing when a door is reborn.
    rebornHandler_ = popup->AddDoorRebornHandler([self] {
        if (self && self->gameObject()->activeInHierarchy()) self->FindTargetAndPathStatic();
    });
}

void SmallHunter::OnDestroy() {
    GUIManager* hub = GUIManager::Instance();
    // The handler id stays -1 when Awake found no popup. The hub and popup are looked up again
    // because either may be gone by now.
    if (rebornHandler_ >= 0 && hub && hub->DoorRebornPopup)
        if (auto* popup = hub->DoorRebornPopup->GetComponent<DoorRebornPopup>())
            popup->RemoveDoorRebornHandler(rebornHandler_);
    RoleController::OnDestroy();
}

// The caller must set the position first, since the plan made here starts from where the zombie
// stands.
void SmallHunter::InitSmallHunter() {
    // The spawner found the maps once; a zombie placed otherwise looks them up.
    SmallHunterManager* m = smallHunterManager.get();
    wallTilemapStatic =
        m && m->wallStatic ? m->wallStatic.get() : ComponentAt<engine::Tilemap>("GridPathFind/WallStatic");
    wallTilemapDynamic =
        m && m->wallDynamic ? m->wallDynamic.get() : ComponentAt<engine::Tilemap>("GridPathFind/WallDynamic");
    dynamicGrid = m && m->pathGrid ? m->pathGrid.get() : ComponentAt<engine::Grid>("GridPathFind");
    if (engine::Transform* line = transform()->Find("MoveToCenter/Line"))
        line->gameObject()->SetActive(false);
    // Its own parts, looked up afresh (a clone's copies of these handles would name the template's).
    box_ = GetComponent<engine::Collider2D>();
    body_ = nullptr;
    if (engine::Transform* t = transform()->Find("MoveToCenter/Sprite")) body_ = t->gameObject();
    if (engine::Collider2D* box = Box()) box->SetEnabled(true);

    CurrentHealth = GetComponent<Health>();
    IsDead = false;
    if (Health* h = CurrentHealth.get()) {
        h->IsDead = false;
        const auto& row = smallHunterManager ? smallHunterManager->smallHunterData : nullptr;
        // Without a wave row the zombie gets the MaxHealth of its own component.
        h->SetHealth(row ? float(row->MaxHealth()) : h->MaxHealth);
        engine::LogDebug("smallhunter", engine::Str(name(), " health ", h->CurrentHealth));
    }
    lastwhiteTilePos = kNoMark;
    runSpeed = 1;
    TargetController = GameManager::Instance()->PlayerController.get();
    Speed = 20;

    // A reused zombie starts afresh: nothing of its last life (a failed plan, a death, the crowd) holds.
    errorStop = false;
    retryClock_ = 0;
    FindingPath = false;
    forceMoveable = false;
    canIMove = true;
    canIMoveChangeClock = 0.25f;
    dieUntilDisappear = 0;
    attackTimeCount = 1;
    isShoundAttackTimeCount = true;
    TargetRoom = nullptr;
    // Must come before the "await" request below: the base SetAnimation refuses "await" while
    // isCanAwait is false, as it is when the last life ended in a swing.
    isCanRun = isCanAwait = true;
    isRunAttackIng = false;
    swing_ = false;
    SetCharacterState("await");

    FindTargetAndPathStatic();
    if (OnHitFeedbackParticle) OnHitFeedbackParticle->SetActive(false);
    // Back to zero, so HasAppeared() is false until the appear phase has run its full time again.
    showUnitlMoveAble = 0;
    isShowParticle = false;
    cannotMoveCheckCount = canMoveCheckCount = 0;
}

// The order matters: the farther rooms settle which role is hunted, the room rules may then
// replace Target with its door, and only after that is the health of the final Target read.
void SmallHunter::ReFindTarget() {
    GameManager* gm = GameManager::Instance();
    Target = gm->Player ? gm->Player->transform() : nullptr;
    TargetController = gm->PlayerController.get();
    MatchFatherRoom();
    MatchRoomTarget();
    targetHealth = HealthOn(Target.get());
    engine::LogDebug("smallhunter", engine::Str("Target:", Target ? Target->gameObject()->name() : "-"));
}

// Walks from the hunted role's room to the farther one and hunts whoever lives there, the player
// before the AI. If the player is in room A, whose farther room B holds a living AI, the AI
// becomes the target and the next pass starts from the AI's own room. The walk ends at a room with
// no farther one, with nobody alive, or with the same role again.
bool SmallHunter::MatchFatherRoom() {
    bool moved = false;
    // The farther-room links of a map never loop; the bound only keeps a faulty map from hanging.
    for (size_t guard = 0; guard < 64; ++guard) {
        RoleController* hunted = TargetController.get();
        Room* room = hunted ? hunted->CurrentRoom.get() : nullptr;
        Room* farther = room ? room->FartherRoom.get() : nullptr;
        if (!farther) break;
        RoleController* next = nullptr;
        if (Alive(farther->CurrentPlayer.get()))
            next = farther->CurrentPlayer.get();
        else if (Alive(farther->CurrentAI.get()))
            next = farther->CurrentAI.get();
        if (!next || next == hunted) break;
        TargetController = next;
        Target = next->transform();
        moved = true;
    }
    return moved;
}

void SmallHunter::MatchRoomTarget() {
    isTargetDoor = false;
    RoleController* hunted = TargetController.get();
    // A Target that is not the hunted role itself is left alone, and it counts as a door as long
    // as some role is hunted.
    if (!hunted || Target.get() != hunted->transform()) {
        isTargetDoor = hunted != nullptr;
        return;
    }
    Room* room = hunted->CurrentRoom.get();
    if (!room) return;
    engine::GameObject* blocker = room->DoorAbility ? room->DoorAbility->Collider2D() : nullptr;
    targetDoorCollider2D = blocker;
    lastTargetDoorCollider2DActive = blocker && blocker->activeSelf();
    // For a role in state Room this picks the door without asking whether it still has health; the
    // Bed case below does ask.
    if (hunted->RoleCondition == PC::Room && !HasInRoom && room->DoorGround) {
        isTargetDoor = true;
        Target = room->DoorGround->transform();
    }
    // Seen from outside, a role that is neither in Room nor in Bed stays the target itself. For
    // Bed the zombie goes for the door while that is alive, and for a spot in the room once it is
    // broken. A zombie already inside skips the door whatever the role's state.
    if (hunted->RoleCondition != PC::Bed && !HasInRoom) return;
    BuildingGround* door = room->DoorGround.get();
    if (door && door->Health && !door->Health->IsDead && !HasInRoom) {
        isTargetDoor = true;
        Target = door->transform();
        return;
    }
    // When no spot is found, Target remains the role.
    if (engine::Transform* spot = ClosestRoomSpot(room)) Target = spot;
}

void SmallHunter::FindTargetAndPathStatic() {
    sincePlan_ = 0;
    FindingPath = true;
    step = 1;
    ReFindTarget();
    start = transform()->position();
    end = Target ? Target->position() : start;
    std::optional<Toolbox::AStar::WorldPath> found;
    if (Target && wallTilemapStatic) {
        Toolbox::TilemapAdapter map(*wallTilemapStatic);
        found = Toolbox::AStar::FindPathClosest(map, start, end, kStaticLimit, false);
    }
    // A failed plan leaves the old points in path and FindingPath true; errorStop is what marks
    // the zombie for a retry.
    if (!found) {
        errorStop = true;
        return;
    }
    errorStop = false;
    path = std::move(*found);
    // The exact target position is added behind the points found, so path is not empty and ends at
    // the target itself.
    path.push_back(end);
    if (engine::Transform* line = transform()->Find("MoveToCenter/Line"))
        if (auto* lr = line->gameObject()->GetComponent<engine::LineRenderer>()) {
            line->SetPosition({0, 0, 0});
            lr->SetPositions(path);
        }
    FindingPath = false;
    canDynamic = true;
}

// Does not choose a target again; without a Target the last end is used. The step is reset only
// when a path is found, so after a failed search the zombie goes on along the old path from where
// it was.
void SmallHunter::FindTargetAndPathDynamic() {
    FindingPath = true;
    start = transform()->position();
    if (Target) end = Target->position();
    if (wallTilemapDynamic) {
        Toolbox::TilemapAdapter map(*wallTilemapDynamic);
        if (auto found = Toolbox::AStar::FindPathClosest(map, start, end, kDynamicLimit, true)) {
            path = std::move(*found);
            step = 1;
            path.push_back(end);
        }
    }
    FindingPath = false;
}

engine::Collider2D* SmallHunter::Box() {
    // Looked up on demand, which covers calls made before InitSmallHunter has filled the handle.
    if (!box_) box_ = GetComponent<engine::Collider2D>();
    return box_.get();
}

engine::GameObject* SmallHunter::Body() {
    if (!body_)
        if (engine::Transform* t = transform()->Find("MoveToCenter/Sprite")) body_ = t->gameObject();
    return body_.get();
}

void SmallHunter::OnBulletHit() {
    if (!gameObject()->activeInHierarchy()) return;
    if (OnHitFeedbackParticle) OnHitFeedbackParticle->SetActive(true);
    if (OnHitFeedback) OnHitFeedback->Play();
    // With its collider off, a dying zombie no longer turns up in area queries; InitSmallHunter
    // switches it on again for the next life.
    if (CurrentHealth && CurrentHealth->IsDead)
        if (engine::Collider2D* box = Box()) box->SetEnabled(false);
}

// Goes back to the pool as DoDead does, but leaves the ice and flame effects as they are.
void SmallHunter::Hide() {
    gameObject()->SetActive(false);
    if (smallHunterManager) smallHunterManager->ReleaseZombie(zombieInfo);
}

// Replaces the base version without calling it, so IsDead is not set here.
void SmallHunter::DoDead() {
    gameObject()->SetActive(false);
    if (IceFeedback) IceFeedback->Stop();
    if (flameFeedback) flameFeedback->Stop();
    if (smallHunterManager) smallHunterManager->ReleaseZombie(zombieInfo);
}

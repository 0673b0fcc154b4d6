// The floor-spot occupancy sensor.
#include "match/abilities/AbilityGround.h"
#include "match/characters/Health.h"
#include "match/characters/RoleController.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/view/TextMesh.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "match/BuildingGround.h"
#include "match/Room.h"

#include "match/characters/AIController.h"
#include "match/characters/HunterController.h"
#include "match/characters/PlayerController.h"

#include <algorithm>

// Keeps the list of objects touching the floor spot and, beside it, the player, rival or hunter
// controller of the latest arrival. OnColliding and OffColliding must be called in pairs for the
// list to match what stands there.
KM_REGISTER_COMPONENT_BASE(AbilityGround, BuildingAbility);

void AbilityGround::OnColliding(engine::GameObject* collider) {
    // A repeated report changes nothing, so each object is listed once and a single erase is
    // enough when it leaves.
    if (std::find(Colliders.begin(), Colliders.end(), collider) != Colliders.end()) return;
    Colliders.emplace_back(collider);
    playerController_ = collider->GetComponent<PlayerController>();
    aIController_ = collider->GetComponent<AIController>();
    hunterController_ = collider->GetComponent<HunterController>();
}

void AbilityGround::OffColliding(engine::GameObject* collider) {
    auto it = std::find(Colliders.begin(), Colliders.end(), collider);
    if (it == Colliders.end()) return;
    Colliders.erase(it);
    // Each reference is cleared only if it belongs to the object that leaves; another one's
    // departure must not wipe it.
    if (playerController_ && playerController_->gameObject() == collider) playerController_ = nullptr;
    if (aIController_ && aIController_->gameObject() == collider) aIController_ = nullptr;
    if (hunterController_ && hunterController_->gameObject() == collider) hunterController_ = nullptr;
}

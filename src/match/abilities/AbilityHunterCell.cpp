// The hunter heal cell.
#include "match/abilities/AbilityHunterCell.h"
#include "match/characters/RoleController.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/view/TextMesh.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "match/BuildingGround.h"
#include "match/Room.h"

#include "match/characters/Health.h"
#include "match/characters/HunterController.h"
#include "data/Data.h"
#include "engine/core/Time.h"
#include "engine/motion/FeedbackGroup.h"

#include <algorithm>

// Keeps a list of the health components of hunters inside the cell, filled and emptied by the
// collision callbacks, and heals every entry at a fixed interval. Entering adds one to a hunter's
// invincibility count and leaving takes one off, so the list is also the record of which
// increments this cell still has to undo.
KM_REGISTER_COMPONENT_BASE(AbilityHunterCell, BuildingAbility);

const engine::FieldTable<AbilityHunterCell>& AbilityHunterCell::Fields() {
    static const auto t = engine::FieldTable<AbilityHunterCell>()
                              .Add("HealFeedback", &AbilityHunterCell::HealFeedback)
                              .Add("timeMax", &AbilityHunterCell::timeMax);
    return t;
}
KM_REGISTER_FIELDS(AbilityHunterCell);

void AbilityHunterCell::OnColliding(engine::GameObject* collider) {
    if (!collider->GetComponent<HunterController>()) return;
    Health* h = collider->GetComponent<Health>();
    // The duplicate test keeps one entry and one increment per hunter, so the single decrement in
    // OffColliding balances it.
    if (!h || std::find(targetHealths.begin(), targetHealths.end(), h) != targetHealths.end()) return;
    targetHealths.emplace_back(h);
    h->SetInvincible(h->Invincible() + 1);
}

void AbilityHunterCell::OffColliding(engine::GameObject* collider) {
    if (!collider->GetComponent<HunterController>()) return;
    for (auto it = targetHealths.begin(); it != targetHealths.end(); ++it)
        if (*it && (*it)->gameObject() == collider) {
            (*it)->SetInvincible((*it)->Invincible() - 1);
            targetHealths.erase(it);
            return;
        }
}

// Drops health components that no longer exist first, since the heal loop dereferences each entry.
// The clock stands still while the cell is empty.
void AbilityHunterCell::ProcessAbility() {
    std::erase_if(targetHealths, [](const engine::Ref<Health>& h) { return !h; });
    if (targetHealths.empty()) return;
    timeCount += engine::Time::deltaTime();
    if (timeCount < timeMax) return;
    timeCount = 0;
    for (const auto& h : targetHealths)
        h->Heal(h->MaxHealth * Data::HunterCellHealthHeal);
    if (HealFeedback) HealFeedback->Play();
}

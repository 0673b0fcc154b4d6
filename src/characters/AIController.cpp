// The AI rival's body.
#include "characters/AIController.h"
#include "characters/Health.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/view/TextMesh.h"
#include "engine/world/physics/Rigidbody2D.h"
#include "match/BuildingGround.h"
#include "match/Room.h"

#include "engine/core/Messenger.h"
#include "match/MatchEvents.h"

// Registers the rival as a component based on RoleController, and reports its state changes to the
// match event log.
KM_REGISTER_COMPONENT_BASE(AIController, RoleController);

const engine::FieldTable<AIController>& AIController::Fields() {
    static const auto t = engine::FieldTable<AIController>();
    return t;
}

void AIController::ChangeAICondition(GameManager::PlayerConditions condition) {
    // A repeated state stops here, so only real changes are logged.
    if (RoleCondition == condition) return;
    RoleCondition = condition;
    MatchEvents::Add(engine::Str(name(), " ", ToString(condition)));
}

void AIController::OnDoorHurt() {
    // The payload holds an AIController pointer, so listeners must any_cast to exactly that type.
    engine::Messenger::Broadcast("AIHurt", std::any(this));
}

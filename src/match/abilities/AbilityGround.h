// The occupancy sensor of one floor or bed spot: which farmer, rival and hunter stand on it. A
// newcomer replaces all three at once (a hunter stepping on clears the farmer the sensor knew).
#pragma once

#include "match/abilities/BuildingAbility.h"

#include <vector>

class AIController;
class HunterController;
class PlayerController;

class AbilityGround : public BuildingAbility {
public:
    std::vector<engine::Ref<engine::GameObject>> Colliders;

    PlayerController* playerController() const { return playerController_.get(); }
    AIController* aIController() const { return aIController_.get(); }
    HunterController* hunterController() const { return hunterController_.get(); }

    void OnColliding(engine::GameObject* collider) override;
    void OffColliding(engine::GameObject* collider) override;

private:
    engine::Ref<PlayerController> playerController_;
    engine::Ref<AIController> aIController_;
    engine::Ref<HunterController> hunterController_;
};

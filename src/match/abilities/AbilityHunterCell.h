// A hunter heal cell: hunters inside cannot be hurt (one invincibility count per cell) and are healed
// a share of their maximum health once a second while any hunter is inside.
#pragma once

#include "match/abilities/BuildingAbility.h"

#include <vector>

namespace engine {
class FeedbackGroup;
}
class Health;

class AbilityHunterCell : public BuildingAbility {
public:
    engine::Ref<engine::FeedbackGroup> HealFeedback;
    float timeMax = 1;
    float timeCount = 1; // a first hunter is healed on its first frame inside
    std::vector<engine::Ref<Health>> targetHealths;

    static const engine::FieldTable<AbilityHunterCell>& Fields();

    void OnColliding(engine::GameObject* collider) override;
    void OffColliding(engine::GameObject* collider) override;
    void ProcessAbility() override;
};

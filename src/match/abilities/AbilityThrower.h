// The ice thrower (11005) and the flamethrower (11006) store items: from a floor spot of an occupied room
// they turn every few seconds toward the nearest target within reach (a small zombie first) and spray;
// while the spray plays, every hunter or small zombie in its box is slowed (ice) or set burning (flame).
// The spray pictures and sounds are the spot's "Effect" children, which the spot template provides.
#pragma once

#include "match/abilities/BuildingAbility.h"
#include "match/HunterDistance.h"

#include <string>

namespace engine {
class FeedbackGroup;
}
class HunterController;

class AbilityThrower : public BuildingAbility {
public:
    float _attackSpeedTime = 4;
    float attackTimeCount = 1;
    float range = 5; // cells
    engine::Ref<engine::FeedbackGroup> fireFeedback;
    engine::Ref<engine::FeedbackGroup> fireAudioFeedback;
    engine::Ref<engine::GameObject> fireEffect;
    float nowPassTime = 0;
    float needPassTime = 0.35f;
    bool dataReady = false;
    HunterDistance _hunterDistance;

    /// The spray interval, shortened while the match's attack-speed boost is on.
    float attackSpeedTime() const;
    /// Plays the spray and its sound.
    void Fire();
    void ProcessAbility() override;
    void OnDisable() override;

    /// Width of the spray box, in cells.
    static constexpr float kSprayWidth = 1.5f;

protected:
    /// The spot's children this item sprays with: the feedback, its sound and the effect under the feedback.
    virtual const char* FeedbackPath() const = 0;
    virtual const char* AudioPath() const = 0;
    virtual const char* EffectName() const = 0;
    /// What the spray does to one hunter or small zombie in its box.
    virtual void Hit(HunterController& target) = 0;
    /// Called once per damage tick after the hits, with the number of small zombies hit.
    virtual void AfterTick(int smallHunters) { (void)smallHunters; }

private:
    void FindEffects();
    /// One spray step: the target, the aim and the spray; false when the room has nobody to defend.
    bool SprayStep();
    /// The object to aim at, or nullptr: the small zombie nearest the farmer's door, else the hunter.
    engine::Transform* ChooseTarget();
    void DamageTick();
    float aim_ = 0; // degrees, as the spot's picture is turned
};

class Ability11005 : public AbilityThrower {
public:
    float attackSpeedMultiDebuff = 1.35f;
    float moveSpeedMultiDebuff = 0.75f;

protected:
    const char* FeedbackPath() const override { return "Effect/FireFeedBackIce"; }
    const char* AudioPath() const override { return "Effect/IceFireAudioFeedBack"; }
    const char* EffectName() const override { return "frostthrower"; }
    void Hit(HunterController& target) override;
};

class Ability11006 : public AbilityThrower {
protected:
    const char* FeedbackPath() const override { return "Effect/FireFeedBackFlame"; }
    const char* AudioPath() const override { return "Effect/FlameFireAudioFeedBack"; }
    const char* EffectName() const override { return "Flamethrower"; }
    void Hit(HunterController& target) override;
    void AfterTick(int smallHunters) override;
};

// The skill buildings that act on hunters without bullets: 6005 chills every hunter that swings at a
// role of its room, 6012 chills every hunter a tower of its room hurts, and 6013 shows the map's trap
// layer and hurts every hunter of the match at its period. A chill is the building's role buff (its
// row's attack-interval and run-speed factors) under the building's id, shown by ice on the hunter:
// one ice object per hunter and id, under the hunter's "Effect" child, reused by later chills.
#pragma once

#include "match/abilities/SkillBuilding.h"
#include "match/characters/DistributeManager.h"

class AbilityTower;

/// The chill both ice buildings give: the buff under the building's id, then the ice on the hunter.
class IceSkillBuilding : public SkillBuilding {
public:
    std::string EffectPath = "Effect/Buff_Ice";

    /// Attaches or reuses the ice of this id on the hunter and starts it; the ice hides itself after
    /// `ChillTime()`. Result the ice's transform, none when nothing was attached.
    virtual engine::Task<engine::Transform*> AddEffect(engine::Ref<engine::Transform> hunter);

protected:
    /// Seconds the chill lasts.
    virtual float ChillTime() const { return 1; }
    /// Buff, then ice (awaited; a failed load leaves the buff in force).
    engine::Task<void> Chill(engine::Ref<HunterController> hunter);
};

class Ability6005 : public IceSkillBuilding {
public:
    void ProcessAbility() override {}
    void OnHunterAttack(HunterController* hunter);

protected:
    float ChillTime() const override { return 1; }
    void Subscribe() override;
    void Unsubscribe() override;
};

class Ability6012 : public IceSkillBuilding {
public:
    void ProcessAbility() override {}
    /// A tower hit on a hunter: chills it when the tower stands in this building's room.
    void OnHunterHurt(AbilityTower* abilityTower, HunterController* hunterController);
    engine::Task<engine::Transform*> AddEffect(engine::Ref<engine::Transform> hunter) override;

protected:
    float ChillTime() const override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    engine::Ref<DistributeManager> hub_;
};

class Ability6013 : public SkillBuilding {
public:
    float timeCount = 0;

    /// Trap timer: every cd counted seconds (the excess carries over) every living hunter loses
    /// MaxHealth x healthDamage.
    void ProcessAbility() override;

protected:
    void OnFirstFrame() override;
};

// Talents as the match applies them: the router that turns a talent id into a role buff, a room buff
// or a "Talent" + id component on the farmer's skill holder, and the components themselves.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "match/Ability.h"

#include <memory>

class Health;
class RoleController;
class Talent;

class TalentAbility : public Ability {
public:
    int ID = 0;
    engine::Ref<RoleController> Role;
    std::shared_ptr<const ::Talent> Data;

    virtual void Init(RoleController* role, int id);
};

/// Reads its row's attackProp when the target's health ratio is at most targetHealth.
class Talent8013 : public TalentAbility {
public:
    float GetAttackProp(const Health& targetHealth) const;
};

/// The bonus grows with the damage of the owner's door: ceil((targetHealth - ratio) x 10) x attackProp.
class Talent8025 : public TalentAbility {
public:
    float GetAttackProp() const;
};

/// The tower interval factor for a stack of `count` shots: attackSpeedTime to the power of the whole
/// numbers below min(count, addMax).
class Talent8031 : public TalentAbility {
public:
    float Duration = 0;
    void Init(RoleController* role, int id) override;
    float GetAttackSpeedTime(int count) const;
};

/// attackProp with a chance of prob (a draw of 0 to 99 at or below prob x 100).
class Talent8037 : public TalentAbility {
public:
    float GetAttackProp() const;
};

/// No behaviour of its own: the farmer tests for the talent itself.
class Talent8003 : public TalentAbility {};

/// On "AIDead": copies a building last destroyed in the dead rival's room onto a free floor spot of the
/// owner's room.
class Talent8019 : public TalentAbility {
public:
    void Init(RoleController* role, int id) override;
    void OnDestroy() override;
    void OnAIDead(const std::any& value);
};

/// On "PlayerInBed": the owner's door (8901) or bed (8906) is raised to a fixed level.
class TalentRebuildOnBed : public TalentAbility {
public:
    void Init(RoleController* role, int id) override;
    void OnDestroy() override;
    void PlayerInBed();

protected:
    virtual int TargetBuilding() const = 0;
    virtual bool OnDoor() const = 0;
};
class Talent8901 : public TalentRebuildOnBed {
protected:
    int TargetBuilding() const override { return 2005; }
    bool OnDoor() const override { return true; }
};
class Talent8906 : public TalentRebuildOnBed {
protected:
    int TargetBuilding() const override { return 1005; }
    bool OnDoor() const override { return false; }
};

// The base of role skills, as far as the characters use it: the components named "Skill" + id that a
// skin adds to its character's skill holder, with the skill id, the owning role, the cooldown flag and
// the trigger. The skills themselves and their timers build on it.
#pragma once

#include "engine/core/GameObject.h"
#include "match/Ability.h"

class RoleController;

class SkillAbility : public Ability {
public:
    int ID = 0;
    engine::Ref<RoleController> Role;

    /// Cooling down; clearing it also zeroes the cooldown clock.
    bool IsCd() const { return isCd_; }
    virtual void SetIsCd(bool cd) {
        isCd_ = cd;
        if (!cd) cdTimeCount = 0;
    }
    /// Reads the skill's row and makes its buff.
    virtual void Init(RoleController* role) { Role = role; }
    /// Does nothing while cooling down; each skill adds its effect.
    virtual void DoSkill() {}

    float cdTimeCount = 0;

private:
    bool isCd_ = false;
};

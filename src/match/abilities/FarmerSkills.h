// The farmers' skin skills: passive buffs, room bonuses, bullet skills, the door heal and bed upgrade,
// the hunter auras, the free builds and skill-building offers, and the collision change. The door
// shield 7008 is with the guard (DoorShield.h).
#pragma once

#include "match/abilities/SkillAbility.h"

#include <vector>

class BuildingData;

/// A permanent role buff of the skill's own id on the carrier, put on at Init.
template <int Id> class PassiveBuffSkill : public SkillAbility {
public:
    void Init(RoleController* role) override;
};
using Skill7001 = PassiveBuffSkill<7001>;
using Skill7004 = PassiveBuffSkill<7004>;
using Skill7007 = PassiveBuffSkill<7007>;
using Skill7010 = PassiveBuffSkill<7010>;
using Skill7014 = PassiveBuffSkill<7014>;
using Skill7016 = PassiveBuffSkill<7016>;
using Skill7017 = PassiveBuffSkill<7017>;
using Skill7701 = PassiveBuffSkill<7701>;
using Skill7702 = PassiveBuffSkill<7702>;
using Skill7706 = PassiveBuffSkill<7706>;
using Skill7707 = PassiveBuffSkill<7707>;

/// The carrier's door repairs take the row's duration longer.
class Skill7002 : public SkillAbility {
public:
    void Init(RoleController* role) override;
};

/// The carrier's doors get the row's healthProp more health.
class Skill7005 : public SkillAbility {
public:
    void Init(RoleController* role) override;
};

/// Ice bullets: the status effect and role buff `Id` on the hunter hit, for the row's duration.
template <int Id> class IceBulletSkill : public BulletSkillAbility {
public:
    void Init(RoleController* role) override;
    void OnHit(const HunterDistance& hunterDistance) override;
};
using Skill7003 = IceBulletSkill<7003>;
using Skill7009 = IceBulletSkill<7009>;

/// Yellow bullets that stun the hunter hit for the row's dizziness.
class Skill7006 : public BulletSkillAbility {
public:
    void Init(RoleController* role) override;
    void OnHit(const HunterDistance& hunterDistance) override;
};

/// Heals the carrier's door by the row's heal share of its maximum.
class Skill7011 : public SkillAbility {
public:
    void Init(RoleController* role) override;
    void DoSkill() override;
};

/// Raises the carrier's bed one level for free.
class Skill7013 : public SkillAbility {
public:
    void Init(RoleController* role) override;
    void DoSkill() override;
};

/// Once a second every live hunter without the skill's buff gets it for good.
class HunterAuraSkill : public SkillAbility {
public:
    float time = 1;
    float timeCount = 0;
    void ProcessAbility() override;

protected:
    /// What the aura does to a hunter that has just got the buff.
    virtual void OnAuraGiven(HunterController& hunter) = 0;
};

/// The hunters' maximum health is rescaled by their health proportion (the buff lowers it).
class Skill7012 : public HunterAuraSkill {
public:
    void Init(RoleController* role) override;

protected:
    void OnAuraGiven(HunterController& hunter) override;
};

/// The hunters attack more slowly (the buff's attack-speed time).
class Skill7703 : public HunterAuraSkill {
public:
    void Init(RoleController* role) override;

protected:
    void OnAuraGiven(HunterController& hunter) override;
};

/// Fire bullets: the hunter hit last burns once a second for the active period.
class Skill7015 : public BulletSkillAbility {
public:
    float time = 1;
    float timeCount = 0;
    std::vector<engine::Ref<HunterController>> hunters;

    void Init(RoleController* role) override;
    void OnHit(const HunterDistance& hunterDistance) override;
    void ProcessAbility() override;

private:
    void Burn(HunterController& hunter);
};

/// Purple bullets: role buff 7018 on the hunter hit, no status effect.
class Skill7018 : public BulletSkillAbility {
public:
    void Init(RoleController* role) override;
    void OnHit(const HunterDistance& hunterDistance) override;
};

/// A permanent buff of its own id at Init and the standard ice bullet on use.
template <int Id> class BuffBulletSkill : public BulletSkillAbility {
public:
    void Init(RoleController* role) override;
};
using Skill7091 = BuffBulletSkill<7091>;
using Skill7709 = BuffBulletSkill<7709>;

/// Builds the row's building on the carrier's floor spots, `times` times, once the player lies in bed.
class Skill7704 : public SkillAbility {
public:
    int curCount = 0;
    void Init(RoleController* role) override;
    void ProcessAbility() override;
    void DoBuild(const BuildingData& bd);
};

/// Offers a free skill building each time the bed reaches the next step of skillInfo levels.
class Skill7705 : public SkillAbility {
public:
    int targetLevel = 1;
    void Init(RoleController* role) override;
    void ProcessAbility() override;
    bool CanUseSkill() const;
    void OpenSkillBuildChoosePupup();
};

/// A permanent buff, and the carrier's layer stops colliding with the buff's layerIgnore layer until
/// the skill goes.
class Skill7708 : public SkillAbility {
public:
    void Init(RoleController* role) override;
    void IgnoreLayer();
    void SetIgnoreLayerCollision(const std::string& layerName, const std::string& ignoreName, bool ignore);
    void OnDestroy() override;

private:
    std::string ignored_; // the layer switched off, to switch back on
};

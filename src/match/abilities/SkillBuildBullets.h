// The skill buildings that fire pooled bullets from their spot: 6002 stuns a hunter of its room that
// uses a skill, 6006 stuns one that turns away from the room, 6008 wounds weakened hunters (the
// hunter carries its cooldown as a buff), and 6014 throws its own picture at badly wounded hunters and
// kills them while the room is occupied. Bullets and hit effects are taken at lookup: the bullet is
// shown at once, the hit effect is held for its bullet, so two launches never share either.
#pragma once

#include "match/abilities/SkillBuilding.h"

#include <vector>

class Bullet;

/// The launch that 6002, 6006 and 6008 share: a bullet and a hit effect from the pool, the hit effect
/// shown on the hunter when the bullet arrives, then the building's own OnHit.
class BulletSkillBuilding : public SkillBuilding {
public:
    std::string BulletPath;    // template path, also the pool name
    std::string HitEffectPath; // the same for the hit effect

    /// Asynchronous launch at the record; a failed load ends it with nothing done.
    virtual void Fire(HunterDistance hunterDistance);
    /// What a hit does to the record's hunter.
    virtual void OnHit(const HunterDistance& hunterDistance) { (void)hunterDistance; }
    /// A new pooled bullet, made inactive.
    virtual engine::Task<engine::GameObject*> AddBullet();
    /// A new pooled hit effect, made active, parked at (0, -1000, 0) and played there once.
    virtual engine::Task<engine::GameObject*> AddHitEffect();

protected:
    virtual float BulletSpeed() const { return 12; }
    /// The stun of 6002 and 6006.
    void StunOnHit(const HunterDistance& hunterDistance);
    /// The chance draw of 6002 and 6006: fires when prob x 10 > r, r a whole number from 0 to 9.
    void FireByChance(HunterController* hunter);

private:
    engine::Task<void> FireTask(HunterDistance hunterDistance);
    void OnBulletHit(const HunterDistance& hunterDistance, engine::Ref<engine::GameObject> hitEffect);
};

class Ability6002 : public BulletSkillBuilding {
public:
    Ability6002();
    void ProcessAbility() override {}
    void OnHunterSkill(HunterController* hunter) { FireByChance(hunter); }
    void OnHit(const HunterDistance& hunterDistance) override { StunOnHit(hunterDistance); }

protected:
    void Subscribe() override;
    void Unsubscribe() override;
};

class Ability6006 : public BulletSkillBuilding {
public:
    Ability6006();
    void ProcessAbility() override {}
    void OnHunterEscape(HunterController* hunter) { FireByChance(hunter); }
    void OnHit(const HunterDistance& hunterDistance) override;

protected:
    float BulletSpeed() const override { return 24; }
    void OnFirstFrame() override;
    void Subscribe() override;
    void Unsubscribe() override;
};

class Ability6008 : public BulletSkillBuilding {
public:
    Ability6008();
    /// Scan: every weakened hunter without buff 6008 gets it for cd seconds and a bullet.
    void ProcessAbility() override;
    void OnHit(const HunterDistance& hunterDistance) override;
    engine::Task<engine::GameObject*> AddHitEffect() override;

private:
    std::vector<HunterController*> Candidates() const;
};

class Ability6014 : public SkillBuilding {
public:
    float time = 0.05f;
    float timeCount = 0;
    HunterDistance _hunterDistance;
    std::vector<engine::Ref<HunterController>> targets;

    /// Scan every 0.05 counted seconds: each living hunter at or below targetHealth that has no bullet
    /// of this building on its way gets one.
    void ProcessAbility() override;
    /// Launches at the record in _hunterDistance.
    void Fire();
    /// A new pooled bullet from "Effect/Bullet", made active, pooled under the building's picture.
    virtual engine::Task<engine::GameObject*> AddBullet(bool preShow);

private:
    engine::Task<void> FireTask(HunterDistance hunterDistance);
    void OnBulletHit(const HunterDistance& hunterDistance);
    bool IsTarget(const HunterController* hunter) const;
    std::string PoolName() const;
};

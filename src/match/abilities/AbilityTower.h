// A tower on a floor spot: while its room is occupied by a living farmer or rival it waits out its
// interval, aims at a small zombie in range (drawn at random) or else the nearest hunter in range, and
// plays its attack clip, whose event calls Fire: a pooled bullet flies at the target and its hit deals
// the tower's damage.
#pragma once

#include "match/abilities/BuildingAbility.h"
#include "match/abilities/Bullet.h"
#include "match/characters/SmallHunter.h"
#include "match/HunterDistance.h"

namespace engine {
class Animation;
class SpriteRenderer;
} // namespace engine
class Health;
class Talent8013;
class Talent8025;
class Talent8031;
class Talent8037;

class AbilityTower : public BuildingAbility {
public:
    engine::Ref<engine::SpriteRenderer> TowerImage;
    engine::Ref<engine::Animation> anim;
    float _attackSpeedTime = 1;
    float attackTimeCount = 1;
    float _range = 0; // cells
    HunterDistance _hunterDistance;
    engine::Ref<Talent8013> talent8013;
    engine::Ref<Talent8025> talent8025;
    engine::Ref<Talent8031> talent8031;
    engine::Ref<Talent8037> talent8037;
    int talent8031_buffCount = 0;
    float talent8031_buffTime = -1;
    float AttackProp = 0;

    static const engine::FieldTable<AbilityTower>& Fields();

    /// The effective interval: base x talent room buffs x talent 8031 stack x skill buildings 6010/6011
    /// x the match's attack-speed boost.
    float attackSpeedTime() const;
    void SetattackSpeedTime(float v) { _attackSpeedTime = v; }
    /// Cells: the base range plus skill building 6009's when the room has one.
    float range() const;
    void Setrange(float v) { _range = v; }
    virtual float GetBuffPropertyattackSpeedTime() const;
    void CalculateNowAttackProp(const Health& targetHealth);

    void Init(Room* room, BuildingGround* ground) override;
    /// Launches one bullet at the current target record (the attack clip's event calls it).
    void Fire();
    /// A new bullet from "Effect/Bullet" under "Effect", pooled under the spot's pathEX.
    virtual engine::Task<engine::GameObject*> AddBullet(bool preShow);
    void ProcessAbility() override;

private:
    engine::Task<void> InitTask(engine::Ref<BuildingGround> ground);
    engine::Task<void> FireTask();
    void OnHunterHit(const HunterDistance& hd);
    void OnSmallHunterHit(SmallHunter* small);
    /// A small zombie within `reach`, drawn at random, into the record (none when the pick is dead).
    void PickSmallHunter(float reach);
    std::string PoolKey() const;
};

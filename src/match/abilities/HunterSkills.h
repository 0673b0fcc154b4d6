// The hunters' skills: berserk, heal, poisonous fog, shield, two plain buffs, the room stun and speed
// lines (7501 to 7508), and the throws at a room's spots: slime (7509) and the fireball (7510).
#pragma once

#include "match/abilities/SkillAbility.h"

#include <vector>

namespace engine {
class SkeletonAnimation;
class TrackEntry;
} // namespace engine
class BuildingGround;

/// A buff for the active period, shown with the berserk effect and the skill-name tip.
class Skill7501 : public EffectSkillAbility {
public:
    Skill7501();
    void Init(RoleController* role) override;
    void DoSkill() override;
    void DoSkillOver() override;
};

/// Heals the hunter by the row's heal share of its maximum.
class Skill7502 : public EffectSkillAbility {
public:
    Skill7502();
    void Init(RoleController* role) override;
    void DoSkill() override;
};

/// A fog that never cools down and, every cd seconds, hurts the door of the target room while the
/// hunter is closer than a cell to the room.
class Skill7503 : public EffectSkillAbility {
public:
    Skill7503();
    void Init(RoleController* role) override;
    void ProcessAbility() override;
};

/// Makes the hunter invincible for the active period; refuses while up.
class Skill7504 : public EffectSkillAbility {
public:
    Skill7504();
    void Init(RoleController* role) override;
    void DoSkill() override;
    void DoSkillOver() override;
    void OnDestroy() override;

private:
    void Lower();
    engine::Ref<Health> raised_;
};

/// A plain buff for the active period.
template <int Id> class HunterBuffSkill : public SkillAbility {
public:
    void Init(RoleController* role) override;
    void DoSkill() override;
    void DoSkillOver() override;
};
using Skill7505 = HunterBuffSkill<7505>;
using Skill7506 = HunterBuffSkill<7506>;

/// Stuns the floor spots, the door and the bed of the target room.
class Skill7507 : public EffectSkillAbility {
public:
    Skill7507();
    void Init(RoleController* role) override;
    void DoSkill() override;
};

/// A buff for the active period, shown with speed lines that turn with the hunter.
class Skill7508 : public EffectSkillAbility {
public:
    Skill7508();
    void Init(RoleController* role) override;
    void DoSkill() override;
    void DoSkillOver() override;
    void ProcessAbility() override;
};

/// Throws slime at up to three built, living floor spots of the target room; each lands as a Mucus and
/// stuns its spot.
class Skill7509 : public SkillAbility {
public:
    std::string EffectPath = "Effect/Mucus";
    std::string BulletPath = "Effect/MucusBullet";
    std::vector<engine::Ref<BuildingGround>> buildings;

    void Init(RoleController* role) override;
    void DoSkill() override;
    virtual void OnHit(BuildingGround* bg);
    virtual void Fire(BuildingGround* building);
    virtual engine::Task<engine::GameObject*> AddBullet();
    virtual engine::Task<engine::Transform*> AddEffect(BuildingGround* bg);

private:
    engine::Task<void> FireTask(engine::Ref<BuildingGround> building);
    engine::Task<void> OnHitTask(engine::Ref<BuildingGround> bg);
};

/// The slime on a spot: breaks when its time is up or the spot has been emptied.
class Mucus : public Ability {
public:
    float time = 0;
    float timeCount = 0;
    engine::Ref<BuildingGround> target;
    bool isWait = false;

    void init(BuildingGround* _target, float _time);
    void DoBreak();
    virtual void CompleteEvent(engine::TrackEntry& entry);
    void ProcessAbility() override;
};

/// Sends a fireball at one built, living floor spot of the target room; the spot is emptied when the
/// explosion completes.
class Skill7510 : public SkillAbility {
public:
    std::string BulletPath = "Effect/FireBall";
    std::vector<engine::Ref<BuildingGround>> buildings;
    engine::Ref<engine::SkeletonAnimation> skeletonAnmi;
    engine::Ref<engine::GameObject> bullet;
    engine::Ref<BuildingGround> buildingGround;

    void Init(RoleController* role) override;
    void DoSkill() override;
    virtual void OnHit(BuildingGround* bg);
    virtual void Fire(BuildingGround* building);
    virtual void CompleteEvent(engine::TrackEntry& entry);
    virtual engine::Task<engine::GameObject*> AddBullet();

private:
    engine::Task<void> FireTask(engine::Ref<BuildingGround> building);
    void OnArrive(BuildingGround* spot);
};

/// The built, living floor spots of a room, in floor order.
std::vector<engine::Ref<BuildingGround>> LiveFloorSpots(const Room& room);

// The base of role skills: the components named "Skill" + id that a skin adds to its character's skill
// holder. A skill keeps its sheet row, the role buff made from it, the cooldown and the active period;
// on its first frame it initialises itself from the id and owner its role wrote. BulletSkillAbility
// fires homing bullets from the role's bed at the hunters in reach; EffectSkillAbility keeps one effect
// object under the skill holder that the skill shows and hides.
#pragma once

#include "match/abilities/Bullet.h"
#include "match/characters/RoleBuff.h"
#include "data/tables/RoleSkill.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/motion/FeedbackGroup.h"
#include "match/Ability.h"
#include "match/HunterDistance.h"

#include <memory>
#include <string>

class Health;
class HunterController;
class RoleController;
class Room;

class SkillAbility : public Ability {
public:
    int ID = 0;
    engine::Ref<RoleController> Role;
    std::shared_ptr<const RoleSkill> Data;
    float cdCount = 0;
    float durationCount = 0;
    std::shared_ptr<const RoleBuff> Buff;
    bool isActive = false;

    /// Cooling down; clearing it also zeroes the cooldown clock, setting it leaves the clock alone.
    bool IsCd() const { return isCd_; }
    virtual void SetIsCd(bool cd) {
        isCd_ = cd;
        if (!cd) cdCount = 0;
    }

    /// Sets the role, reads the skill's row and makes its buff. Subclasses write their id first.
    virtual void Init(RoleController* role);
    /// Starts the active period unless cooling down; the base starts no cooldown.
    virtual void DoSkill();
    /// Ends the active period; subclasses undo what their use did.
    virtual void DoSkillOver();

    /// Initialises from the id and owner the role wrote, once, before the first frame.
    void Start() override;
    /// The cooldown and active-period timers (frame time clamped to 0.5 s); a duration of 0 never ends.
    void ProcessAbility() override;

    /// The object carrying the skill (the role's skill holder).
    engine::GameObject* Holder() { return gameObject(); }
    /// The role as a hunter, or none.
    HunterController* HunterRole() const;
    /// Where the role's shots start: its current room's bed, else the skill holder.
    engine::Vec3 ShotOrigin();

protected:
    /// Whether Init found a row (a skill without one stays inert).
    bool HasRow() const { return Data != nullptr; }
    /// The common start of a use: false while cooling down (or without a row), else the active period
    /// starts.
    bool BeginUse();
    /// A hunter's use on a room: the common start, the skill-name tip, then the target room (none while
    /// cooling down or when there is no room).
    Room* BeginRoomUse();

private:
    bool isCd_ = false;
};

/// Fires one homing bullet from the bed at every live hunter in reach (modes 1 and 2 by range, mode 4
/// all of them) and shows a status effect on the hunter it hits.
class BulletSkillAbility : public SkillAbility {
public:
    std::string EffectPath = "Effect/Buff_Ice";
    std::string BulletPath = "Effect/Bullet_Blue";
    std::string HitEffectPath = "Effect/Bullet_Blue_Hit";

    void DoSkill() override;
    /// What a hit does; the base shows the status effect on the hunter.
    virtual void OnHit(const HunterDistance& hunterDistance);
    /// One bullet at the target; the work finishes asynchronously.
    virtual void Fire(const HunterDistance& hunterDistance);
    virtual engine::Task<engine::GameObject*> AddBullet();
    virtual engine::Task<engine::GameObject*> AddHitEffect();
    /// The hunter's effect "Effect" + ID under its child "Effect" (made once per hunter and id), shown
    /// and restarted for the row's duration.
    virtual engine::Task<engine::Transform*> AddEffect(engine::Transform* hunter);

    engine::Routine DelayPlay(engine::Ref<engine::FeedbackGroup> effectFeedbacks);
    engine::Routine DelayDisable(engine::Ref<engine::FeedbackGroup> effectFeedbacks);

private:
    engine::Task<void> FireTask(HunterDistance target);
};

/// A skill with one effect object of its own under the skill holder, made at Init and warmed up out of
/// sight, then shown and hidden by the skill.
class EffectSkillAbility : public SkillAbility {
public:
    engine::Ref<engine::GameObject> Effect;
    engine::Ref<engine::FeedbackGroup> EffectFeedbacks;
    std::string EffectPath;

    void Init(RoleController* role) override;
    /// Loads the template under the skill holder and starts the warm-up; yields the effect.
    virtual engine::Task<engine::GameObject*> AddEffect();
    engine::Routine delay();

protected:
    /// Where the effect rests under the holder once warmed up.
    engine::Vec3 RestPosition{0, 0, 0};
    /// The effect stays shown at its rest position instead of warming up out of sight.
    bool AlwaysShown = false;
    void ShowEffect();
    void HideEffect();

private:
    engine::Task<void> AddEffectTask();
};

/// Straight-line distance over all three axes.
float SkillDistance(engine::Vec3 a, engine::Vec3 b);
/// The first hidden object of the match's effect pool under `key`, or none.
engine::GameObject* FirstFreePooled(const std::string& key);
/// Loads the template `path`, makes a copy under the scene's "Effect" root, shown or hidden, and adds it
/// to the effect pool under `path`.
engine::Task<engine::GameObject*> AddPooled(std::string path, bool active);
/// Sends "TipHunterSkill" with the skill's name in the current language.
void ShowHunterSkillTip(const RoleSkill& row);
/// The hunter's target room, else the nearest room (the earlier one on equal distances); none when
/// no room is closer than 9999.
Room* HunterSkillTargetRoom(const HunterController& hunter);
/// The physics layer of a layer name ("Player", "SmallHunter", ...), or -1.
int PhysicsLayerByName(const std::string& name);

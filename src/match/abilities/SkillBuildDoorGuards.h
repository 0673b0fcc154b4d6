// The skill buildings that guard their room's door: 6001 heals it every second (multi-level match and
// zombie mode only), 6003 shields it once when it falls low and then empties its own spot, 6007 hurts
// every hunter that swings at it.
#pragma once

#include "match/abilities/SkillBuilding.h"

class Health;

class Ability6001 : public SkillBuilding {
public:
    engine::Ref<::Health> DoorHealth; // set on the first frame in modes 2 and 3 only
    float duringHealTime = 1;
    float duringHealTimeCount = 0;

    void ProcessAbility() override;

protected:
    void OnFirstFrame() override;
};

class Ability6003 : public SkillBuilding {
public:
    engine::Ref<::Health> DoorHealth;
    engine::Ref<engine::GameObject> Effect; // the shield, owned and parented under the building
    engine::Ref<engine::FeedbackGroup> EffectFeedbacks;
    std::string EffectPath = "Effect/Shield_Building";
    float shieldTimeCount = 0;
    bool doEffect = false;
    engine::Ref<::Room> room;

    /// Loads and makes the shield under the building, parked off-screen, and plays it once there.
    virtual engine::Task<engine::GameObject*> AddEffect();
    void ProcessAbility() override;
    /// A building turned off while it shields (dismantled, or its spot destroyed) ends the shield, so
    /// the door never keeps an invincibility nobody takes back.
    void OnDisable() override;

protected:
    void OnFirstFrame() override;

private:
    engine::Task<void> FirstFrame();
    engine::Routine delay();
    void StartShield();
    void EndShield();
};

class Ability6007 : public SkillBuilding {
public:
    void ProcessAbility() override {}
    /// A hunter that starts a swing at the room's door loses MaxHealth x healthDamage.
    void OnHunterAttack(HunterController* hunter);

protected:
    void Subscribe() override;
    void Unsubscribe() override;
};

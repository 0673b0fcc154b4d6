// The door shield: while it is up the door of the carrier's room takes no damage and a shield shows in
// front of it. The player's guard (SkillGuard, 7699) and the skin skill Skill7008 share it.
#pragma once

#include "match/abilities/SkillAbility.h"

class DoorShieldSkill : public EffectSkillAbility {
public:
    void Init(RoleController* role) override;
    /// Raises the shield unless it is up or cooling down; protects the door only while the carrier
    /// lies in bed in a room with a living door.
    void DoSkill() override;
    /// Lowers the shield: the door it protected (wherever the carrier is now) loses that protection.
    void DoSkillOver() override;
    void OnDestroy() override;

    /// The door health this shield protects, or none.
    Health* ShieldedDoor() const { return raised_.get(); }

protected:
    virtual int SkillId() const = 0;

private:
    void Lower();
    engine::Ref<Health> raised_;
};

class SkillGuard : public DoorShieldSkill {
public:
    SkillGuard() { EffectPath = "Effect/Shield_Building2"; }

protected:
    int SkillId() const override { return 7699; }
};

class Skill7008 : public DoorShieldSkill {
public:
    Skill7008() { EffectPath = "Effect/Shield_Building"; }

protected:
    int SkillId() const override { return 7008; }
};

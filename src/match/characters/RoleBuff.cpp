// Buff records made from the role-skill, skill-building and talent rows.
#include "match/characters/RoleBuff.h"

#include "data/tables/RoleSkill.h"
#include "data/tables/SkillBuild.h"
#include "data/tables/Talent.h"

// Copies table rows into buff records and answers lookups of their values by name. Each RoleBuff
// constructor takes just the columns its row type supplies and leaves the rest at zero, which
// RoleController's sums and products treat as no effect. RoomBuff instead fills at most one part,
// chosen by type.
RoleBuff::RoleBuff(const RoleSkill& r)
    : attackSpeedTime(r.attackSpeedTime()), startGold(r.startGold()), startPower(r.startPower()),
      addGold(r.addGold()), multipleGold(r.multipleGold()), addPower(r.addPower()), discount(r.discount()),
      healthProp(r.healthProp()), attackProp(r.attackProp()), runSpeed(r.runSpeed()),
      layerIgnore(r.layerIgnore()) {}

RoleBuff::RoleBuff(const SkillBuild& r) : attackSpeedTime(r.attackSpeedTime()), runSpeed(r.runSpeed()) {}

RoleBuff::RoleBuff(const Talent& r)
    : attackSpeedTime(r.attackSpeedTime()), startGold(r.startGold()), startPower(r.startPower()),
      addGold(r.addGold()), addPower(r.addPower()), discount(r.discount()), healthProp(r.healthProp()),
      attackProp(r.attackProp()), runSpeed(r.runSpeed()) {}

// Nullopt means the name is no float property, unlike a stored 0; the callers in RoleController
// turn both into 0. A new float field needs a line here to be counted.
std::optional<float> RoleBuff::FloatProperty(std::string_view n) const {
    if (n == "attackSpeedTime") return attackSpeedTime;
    if (n == "multipleGold") return multipleGold;
    if (n == "discount") return discount;
    if (n == "healthProp") return healthProp;
    if (n == "attackProp") return attackProp;
    if (n == "healthPercent") return healthPercent;
    if (n == "actackPercent") return actackPercent;
    if (n == "runSpeed") return runSpeed;
    return std::nullopt;
}

std::optional<int> RoleBuff::IntProperty(std::string_view n) const {
    if (n == "startGold") return startGold;
    if (n == "startPower") return startPower;
    if (n == "addGold") return addGold;
    if (n == "addPower") return addPower;
    return std::nullopt;
}

// Type 4, for example, fills Tower and leaves Door and SkillBuild empty, so readers must test the
// part before using it, as DoorHealthAddPro does.
RoomBuff::RoomBuff(int id, int typeId, const Talent& t) : ID(id), TypeId(typeId) {
    if (typeId == 6)
        SkillBuild =
            SkillBuildBuff{t.targetId(),        t.max(),     t.prob(), t.healthDamage(), t.dizziness(),
                           t.attackSpeedTime(), t.duration()};
    else if (typeId == 4)
        Tower = TowerBuff{t.attackSpeedTime(), t.healthProp(), t.attackProp(), t.max()};
    else if (typeId == 3)
        Door = DoorBuff{t.healthProp()};
}

// Buffs: the stat modifiers of one character (RoleBuff) and of the buildings of the room it holds
// (RoomBuff with its door, tower and skill-building parts). Plain records, made once from a row or by
// hand, stored by id on the character and never changed after.
#pragma once

#include "data/SkillBuildBuff.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class RoleSkill;
class SkillBuild;
class Talent;

class RoleBuff {
public:
    float attackSpeedTime = 0;
    int startGold = 0;
    int startPower = 0;
    int addGold = 0;
    float multipleGold = 0;
    int addPower = 0;
    float discount = 0;
    float healthProp = 0;
    float attackProp = 0;
    float healthPercent = 0;
    float actackPercent = 0;
    float runSpeed = 0;
    std::string layerIgnore;

    RoleBuff() = default;
    explicit RoleBuff(const RoleSkill& row);
    explicit RoleBuff(const SkillBuild& row);
    explicit RoleBuff(const Talent& row);

    /// A float property by its name (the aggregates look them up by name); nullopt for another name.
    std::optional<float> FloatProperty(std::string_view name) const;
    std::optional<int> IntProperty(std::string_view name) const;
};

struct TowerBuff {
    float attackSpeedTime = 0;
    float healthProp = 0;
    float attackProp = 0;
    int max = 0;
};

struct DoorBuff {
    float healthProp = 0;
};

class RoomBuff {
public:
    int ID = 0;
    int TypeId = 0; // 3 door, 4 tower, 6 skill building
    std::optional<TowerBuff> Tower;
    std::optional<DoorBuff> Door;
    std::optional<SkillBuildBuff> SkillBuild;

    RoomBuff() = default;
    /// Stores the ids, then the part of `typeId` made from the talent row (none for another type).
    RoomBuff(int id, int typeId, const Talent& talent);
};

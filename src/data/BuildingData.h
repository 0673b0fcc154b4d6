// One building at one level as a match uses it, made from a base-building level, a skill building (always
// level 1) or an item-store item. Build spots, the build list, the rivals and the abilities each hold
// their own copy; the source row it keeps is shared and read-only.
#pragma once

#include "data/SkillBuildBuff.h"
#include "data/tables/BaseBuild.h"
#include "data/tables/DiamondShop.h"
#include "data/tables/SkillBuild.h"

#include <memory>
#include <string>

// Fields whose values are fixed once the record is made, in declaration order: COL(type, name).
#define KM_BUILDINGDATA_FIXED(COL)                                                                           \
    COL(int, id)                                                                                             \
    COL(std::string, name)                                                                                   \
    COL(std::string, name_e)                                                                                 \
    COL(std::string, name_j)                                                                                 \
    COL(std::string, name_k)                                                                                 \
    COL(std::string, name_es)                                                                                \
    COL(std::string, name_fr)                                                                                \
    COL(std::string, name_ge)                                                                                \
    COL(std::string, name_pt)                                                                                \
    COL(std::string, name_tc)                                                                                \
    COL(std::string, name_ru)                                                                                \
    COL(std::string, path)                                                                                   \
    COL(std::string, pathEX)                                                                                 \
    COL(std::string, detail)                                                                                 \
    COL(std::string, detail_e)                                                                               \
    COL(std::string, detail_j)                                                                               \
    COL(std::string, detail_k)                                                                               \
    COL(std::string, detail_ru)                                                                              \
    COL(std::string, detail_es)                                                                              \
    COL(std::string, detail_fr)                                                                              \
    COL(std::string, detail_ge)                                                                              \
    COL(std::string, detail_pt)                                                                              \
    COL(std::string, detail_tc)                                                                              \
    COL(int, level)                                                                                          \
    COL(int, type)                                                                                           \
    COL(int, ground)                                                                                         \
    COL(int, needType)                                                                                       \
    COL(int, need)                                                                                           \
    COL(int, addGold)                                                                                        \
    COL(int, addPower)                                                                                       \
    COL(int, costGold)                                                                                       \
    COL(int, costPower)                                                                                      \
    COL(double, health)

// Fields that room buffs and abilities may change, in declaration order.
#define KM_BUILDINGDATA_WRITABLE(COL)                                                                        \
    COL(int, max)                                                                                            \
    COL(int, attack)                                                                                         \
    COL(float, prob)                                                                                         \
    COL(float, cd)                                                                                           \
    COL(float, duration)                                                                                     \
    COL(int, times)                                                                                          \
    COL(float, dizziness)                                                                                    \
    COL(float, targetHealth)                                                                                 \
    COL(float, heal)                                                                                         \
    COL(float, shield)                                                                                       \
    COL(int, atkGold)                                                                                        \
    COL(float, healthDamage)                                                                                 \
    COL(float, range)                                                                                        \
    COL(float, attackSpeedTime)                                                                              \
    COL(float, runSpeed)

#define KM_BUILDINGDATA_GETTER(T, n)                                                                         \
    ColumnValue<T> n() const {                                                                               \
        return _##n;                                                                                         \
    }
#define KM_BUILDINGDATA_SETTER(T, n)                                                                         \
    void Set##n(T v) {                                                                                       \
        _##n = std::move(v);                                                                                 \
    }
#define KM_BUILDINGDATA_FIELD(T, n) T _##n{};

class BuildingData {
public:
    /// A base-building level: its common values, `health`, `max` and `attack`; the effect values stay 0.
    explicit BuildingData(std::shared_ptr<const ::BaseBuild> row);
    /// A skill building as level 1 with health 1 and no income, prerequisite or ground; its effect values.
    explicit BuildingData(std::shared_ptr<const ::SkillBuild> row);
    /// An item-store item: only the row is kept (id and type stay 0; read the item through the row).
    explicit BuildingData(std::shared_ptr<const ::DiamondShop> row);

    KM_BUILDINGDATA_FIXED(KM_BUILDINGDATA_GETTER)
    KM_BUILDINGDATA_WRITABLE(KM_BUILDINGDATA_GETTER)
    KM_BUILDINGDATA_WRITABLE(KM_BUILDINGDATA_SETTER)

    /// The source rows; exactly one is set.
    const std::shared_ptr<const ::BaseBuild>& BaseBuild() const { return _BaseBuild; }
    const std::shared_ptr<const ::SkillBuild>& skillBuild() const { return _skillBuild; }
    const std::shared_ptr<const ::DiamondShop>& DiamondShopData() const { return _DiamondShopData; }

    /// Applies a talent's buff aimed at this skill building. `max`, `prob`, `healthDamage`, `dizziness`
    /// and `duration` become the row's value plus the buff's (so the last buff applied is the one in
    /// force); `attackSpeedTime` is multiplied by (row value + buff value) on every call. On a record not
    /// made from a skill building it logs and changes nothing.
    void AddSkillBuildBuff(const SkillBuildBuff& buff);

private:
    KM_BUILDINGDATA_FIXED(KM_BUILDINGDATA_FIELD)
    KM_BUILDINGDATA_WRITABLE(KM_BUILDINGDATA_FIELD)
    std::shared_ptr<const ::BaseBuild> _BaseBuild;
    std::shared_ptr<const ::SkillBuild> _skillBuild;
    std::shared_ptr<const ::DiamondShop> _DiamondShopData;
};

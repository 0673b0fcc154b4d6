// Making a building level from its source row, and the talent buffs of skill buildings.
#include "data/BuildingData.h"

#include "engine/core/Log.h"

// Fills a building record from one of three kinds of source row, and lets talent buffs adjust the
// skill kind. The two building constructors copy columns into fields, and fields they don't set
// keep their zero or empty defaults. The shared row is kept unchanged as the baseline that
// AddSkillBuildBuff reads again.
#define KM_COPY_FROM_ROW(T, n) _##n = row->n();

BuildingData::BuildingData(std::shared_ptr<const ::BaseBuild> row) {
    _id = row->id();
    KM_LOCALISED(KM_COPY_FROM_ROW, name)
    _path = row->path();
    _pathEX = row->pathEX();
    KM_LOCALISED(KM_COPY_FROM_ROW, detail)
    _level = row->level();
    _type = row->type();
    _ground = row->ground();
    _needType = row->needType();
    _need = row->need();
    _addGold = row->addGold();
    _addPower = row->addPower();
    _costGold = row->costGold();
    _costPower = row->costPower();
    _health = row->health();
    _max = row->max();
    _attack = row->attack();
    // Moved last, because the copies above read through the pointer and the move empties it.
    _BaseBuild = std::move(row);
}

BuildingData::BuildingData(std::shared_ptr<const ::SkillBuild> row) {
    _id = row->id();
    KM_LOCALISED(KM_COPY_FROM_ROW, name)
    _path = row->path();
    KM_LOCALISED(KM_COPY_FROM_ROW, detail)
    _type = row->type();
    _costGold = row->costGold();
    _costPower = row->costPower();
    _max = row->max();
    _prob = row->prob();
    _cd = row->cd();
    _duration = row->duration();
    _times = row->times();
    _dizziness = row->dizziness();
    _targetHealth = row->targetHealth();
    _heal = row->heal();
    _shield = row->shield();
    _atkGold = row->atkGold();
    _healthDamage = row->healthDamage();
    _range = row->range();
    _attackSpeedTime = row->attackSpeedTime();
    _runSpeed = row->runSpeed();
    // Every skill building is a single level that stands at full strength and earns nothing.
    _level = 1;
    _health = 1.0;
    _skillBuild = std::move(row);
}

BuildingData::BuildingData(std::shared_ptr<const ::DiamondShop> row) : _DiamondShopData(std::move(row)) {}

// The interval factor starts as the row's value, so the number of calls matters: a row of 0.8 with
// a buff of 0.1 gives 0.72 after one call and 0.648 after two.
void BuildingData::AddSkillBuildBuff(const SkillBuildBuff& buff) {
    if (!_skillBuild) {
        engine::LogError("data", engine::Str("building buff for ", buff.targetId, " applied to building ",
                                             _id, ", which is not a skill building; ignored"));
        return;
    }
    const ::SkillBuild& row = *_skillBuild;
    // Starting from the row replaces earlier buffs: with a row value of 3, buffs of 1 and then 2
    // leave 5, not 6.
    _max = row.max() + buff.max;
    _prob = row.prob() + buff.prob;
    _healthDamage = row.healthDamage() + buff.healthDamage;
    _dizziness = row.dizziness() + buff.dizziness;
    // The one value that compounds: each buff scales the attack interval factor in force again.
    _attackSpeedTime = _attackSpeedTime * (row.attackSpeedTime() + buff.attackSpeedTime);
    _duration = row.duration() + buff.duration;
}

// The hunter stat record's constructors, one per sheet.
#include "match/characters/HunterData.h"

#include "data/DataManager.h"
#include "engine/core/Log.h"

#include <string>

// Turns sheet rows into one flat record, so hunters need not know which sheet they came from. The
// row constructors copy the columns their sheet offers and fix some of the others, such as a run
// speed of 1. Whatever a constructor does not name keeps the 0 from the class, which for runHpPer
// means no chance. The multi-level constructor instead combines the pace rows with the attack and
// health rows of the stage's tier.
HunterData::HunterData(const Hunter& row)
    : level(row.level()), levelCountEnemy(row.levelCountEnemy()), attack(row.attackEnemy()),
      autoAtkAddTime(row.autoAtkAddTime()), health(double(row.health())), runHp(row.runHp()),
      runPer(row.runPer()), attackSpeedTime(1), skin(20001), runSpeed(1) {}

HunterData::HunterData(const SingleLevel& row)
    : level(row.level()), attack(row.attackEnemy()), health(row.health()), runHp(row.runHp()),
      runHpPer(row.runHpPer()), attackSpeedTime(row.attackSpeedTime()), skin(row.skin()), runSpeed(1) {}

HunterData::HunterData(const PlayerHunter& row)
    : level(row.level()), attack(row.attack()), health(row.health()), attackSpeedTime(1), skin(20001),
      addGold(row.addGold()), atkGold(row.atkGold()), cost(row.cost()), runSpeed(1) {}

HunterData::HunterData(const WarriorsHunter& row)
    : level(row.level()), attack(1), health(row.health()), attackSpeedTime(1), skin(row.skin()),
      runSpeed(row.runSpeed()) {}

HunterData::HunterData(const GuideHunter& row)
    : level(row.level()), attack(row.attackEnemy()), health(row.health()),
      attackSpeedTime(row.attackSpeedTime()), skin(row.skin()), runSpeed(1) {}

HunterData::HunterData(int multiLevel, int hunterLevel, int hard) {
    const DataManager& dm = DataManager::Instance();
    const auto stage = dm.GetLevelsById(dm.MultiLevel());
    const int tier = stage ? stage->level() : 0;
    // With no matching row the try limits and levelCountEnemy stay 0, and this is not logged.
    for (const auto& row : dm.LevelHunterTimes()) {
        if (row->level() != multiLevel || row->hard() != hard) continue;
        minAttackTimes = row->min();
        maxAttackTimes = row->max();
        levelCountEnemy = row->LevelCountAt(hunterLevel).value_or(0);
    }
    level = 1;
    // Tiers count from 1, so tier 3 reads row 2. For tier 0 the subtraction wraps to a huge index,
    // which the tier >= 1 test below keeps from being used.
    const size_t at = size_t(tier - 1);
    if (tier >= 1 && at < dm.LevelHunterAtk().size() && at < dm.LevelHunterHp().size()) {
        const auto atk = dm.LevelHunterAtk()[at]->AtLevel(hunterLevel);
        const auto hp = dm.LevelHunterHp()[at]->AtLevel(hunterLevel);
        if (!atk || !hp)
            engine::LogError("HunterData",
                             "no attack or health column for hunter level " + std::to_string(hunterLevel));
        attack = atk.value_or(0);
        health = hp.value_or(0);
    } else {
        engine::LogError("HunterData", "no hunter tier rows for stage tier " + std::to_string(tier));
    }
    runHp = 0.3f;
    attackSpeedTime = 0.8f;
    skin = 20001;
    runSpeed = 1;
}

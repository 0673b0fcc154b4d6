// The flat stat record a hunter works from, built from its mode's sheet row (or, in the multi-level
// match, from the stage's tier rows). A hunter makes a new one at set-up and at every level-up.
#pragma once

class Hunter;
class SingleLevel;
class PlayerHunter;
class WarriorsHunter;
class GuideHunter;

class HunterData {
public:
    int level = 0;
    int levelCountEnemy = 0; // hits to the next level; 0 never levels up
    int attack = 0;
    int autoAtkAddTime = 0;
    double health = 0;
    float runHp = 0; // health ratio at or below which the hunter runs to heal
    float runPer = 0;
    float runHpPer = 0; // weakened hunters: chance never to run away
    float attackSpeedTime = 0;
    int skin = 0;
    int addGold = 0;
    int atkGold = 0;
    int cost = 0;
    float runSpeed = 0;
    int minAttackTimes = 0;
    int maxAttackTimes = 0;

    HunterData() = default;
    explicit HunterData(const Hunter& row);
    explicit HunterData(const SingleLevel& row);
    explicit HunterData(const PlayerHunter& row);
    explicit HunterData(const WarriorsHunter& row);
    explicit HunterData(const GuideHunter& row);
    /// The multi-level hunter: the running stage's tier rows (stage read from DataManager) at `level`,
    /// the level-up pace of every LevelHunterTimes row of `multiLevel` and `hard` (the last one wins).
    /// A missing tier row or level column leaves its fields 0 and logs.
    HunterData(int multiLevel, int level, int hard);
};

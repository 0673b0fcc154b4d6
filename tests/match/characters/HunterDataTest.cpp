// Hunter stats per mode: which column each row constructor copies and which constants it sets, and the
// multi-level record assembled from the stage's tier rows.
#include "match/characters/HunterData.h"
#include "data/DataFixtures.h"
#include "data/TableFixtures.h"

#include <gtest/gtest.h>

using engine::Json;
using kmtest::RowFrom;

// Checks how hunter stats are built, first from a single table row and then from several tables
// joined by stage. The row constructors are fed small rows with differing values, so a column
// copied into the wrong field shows up; fields absent from a row reveal the constants. The
// multi-level constructor reads the launched tables instead, so LaunchWithTiers must run before
// it.
TEST(HunterData, RowConstructorsCopyTheirColumnsAndSetTheirConstants) {
    const HunterData h(*RowFrom<Hunter>(Json{{"level", 3},
                                             {"levelCountEnemy", 7},
                                             {"attackEnemy", 12},
                                             {"autoAtkAddTime", 2},
                                             {"health", 350},
                                             {"runHp", 0.25},
                                             {"runPer", 0.5}}));
    EXPECT_EQ(h.levelCountEnemy, 7);
    EXPECT_EQ(h.attack, 12);
    EXPECT_DOUBLE_EQ(h.health, 350.0);
    EXPECT_FLOAT_EQ(h.runHp, 0.25f);
    // The row has neither an attack speed nor a skin, so 1 and 20001 come from the constructor.
    EXPECT_FLOAT_EQ(h.attackSpeedTime, 1);
    EXPECT_EQ(h.skin, 20001);

    const HunterData s(*RowFrom<SingleLevel>(Json{{"level", 2},
                                                  {"attackEnemy", 9},
                                                  {"health", 80.5},
                                                  {"attackSpeedTime", 1.5},
                                                  {"skin", 20003},
                                                  {"runHp", 0.2},
                                                  {"runHpPer", 0.4}}));
    EXPECT_EQ(s.attack, 9);
    EXPECT_DOUBLE_EQ(s.health, 80.5);
    EXPECT_FLOAT_EQ(s.attackSpeedTime, 1.5f);
    EXPECT_EQ(s.skin, 20003);
    EXPECT_FLOAT_EQ(s.runHpPer, 0.4f);
    // This row type has no level count and no run speed; they end up as 0 and 1.
    EXPECT_EQ(s.levelCountEnemy, 0);
    EXPECT_FLOAT_EQ(s.runSpeed, 1);

    const HunterData p(*RowFrom<PlayerHunter>(
        Json{{"level", 4}, {"attack", 30}, {"health", 500}, {"addGold", 3}, {"atkGold", 2}, {"cost", 900}}));
    // The player's row names its column attack, where the enemy rows above use attackEnemy.
    EXPECT_EQ(p.attack, 30);
    EXPECT_EQ(p.addGold, 3);
    EXPECT_EQ(p.atkGold, 2);
    EXPECT_EQ(p.cost, 900);
    EXPECT_FLOAT_EQ(p.runHp, 0);

    const HunterData w(
        *RowFrom<WarriorsHunter>(Json{{"level", 5}, {"health", 240}, {"runSpeed", 1.3}, {"skin", 20004}}));
    // No attack column here, so the attack is the constant 1.
    EXPECT_EQ(w.attack, 1);
    EXPECT_FLOAT_EQ(w.runSpeed, 1.3f);
    EXPECT_EQ(w.skin, 20004);
    EXPECT_FLOAT_EQ(w.attackSpeedTime, 1);

    const HunterData g(*RowFrom<GuideHunter>(
        Json{{"level", 1}, {"health", 60}, {"attackEnemy", 4}, {"attackSpeedTime", 2}, {"skin", 20002}}));
    EXPECT_EQ(g.attack, 4);
    EXPECT_FLOAT_EQ(g.attackSpeedTime, 2);
    EXPECT_EQ(g.skin, 20002);
    EXPECT_EQ(g.minAttackTimes + g.maxAttackTimes, 0);
}

namespace {

// Stage 9001 of tier 2; its tier rows hold attack 10 x level and health 100 x level at tier 2.
DataManager& LaunchWithTiers(Json times) {
    // Column l followed by n holds the value for level n, multiplied by the tier. Level 3 gives
    // attack 30 and health 300 at tier 1 but 60 and 600 at tier 2, so reading the wrong tier
    // cannot go unnoticed.
    Json atk = Json::array(), hp = Json::array();
    for (int tier = 1; tier <= 2; ++tier) {
        Json a{{"id", tier}, {"level", tier}}, h{{"id", tier}, {"level", tier}};
        for (int l = 1; l <= 35; ++l) {
            a["l" + std::to_string(l)] = tier * 10 * l;
            h["l" + std::to_string(l)] = tier * 100.0 * l;
        }
        atk.push_back(a);
        hp.push_back(h);
    }
    return kmtest::Launch(kmtest::Day(2026, 5, 1),
                          kmtest::TablesWith({{"Levels", Json::array({{{"id", 9001}, {"level", 2}}})},
                                              {"LevelHunterAtk", atk},
                                              {"LevelHunterHp", hp},
                                              {"LevelHunterTimes", std::move(times)}}));
}

// In these rows the level column holds the stage id, not a tier as in the attack and health
// tables.
Json TimesRow(int id, int stage, int hard, int min, int max, int level3) {
    return Json{{"id", id}, {"level", stage}, {"hard", hard}, {"min", min}, {"max", max}, {"level3", level3}};
}

} // namespace

TEST(HunterData, MultiLevelTakesTierColumnsAndTheLastMatchingPaceRow) {
    LaunchWithTiers(Json::array({TimesRow(1, 9001, 1, 2, 4, 6), TimesRow(2, 9001, 0, 9, 9, 9),
                                 TimesRow(3, 9001, 1, 3, 5, 8), TimesRow(4, 9002, 1, 7, 7, 7)}));
    // Stage 9001, column l3, hard 1. Row 2 fails on hard and row 4 on the stage; rows 1 and 3 both
    // match and the later one wins, giving 3, 5 and 8.
    const HunterData d(9001, 3, 1);
    EXPECT_EQ(d.attack, 60);
    EXPECT_DOUBLE_EQ(d.health, 600.0);
    EXPECT_EQ(d.minAttackTimes, 3);
    EXPECT_EQ(d.maxAttackTimes, 5);
    EXPECT_EQ(d.levelCountEnemy, 8);
    // The 3 passed in only picks the tier column; the hunter itself starts at level 1.
    EXPECT_EQ(d.level, 1);
    EXPECT_EQ(d.skin, 20001);
    EXPECT_FLOAT_EQ(d.runHp, 0.3f);
    EXPECT_FLOAT_EQ(d.attackSpeedTime, 0.8f);
}

TEST(HunterData, MultiLevelWithoutPaceRowNeverLevelsUp) {
    // The only pace row belongs to another stage, so nothing matches and the pace fields stay 0.
    LaunchWithTiers(Json::array({TimesRow(1, 9002, 1, 2, 4, 6)}));
    const HunterData d(9001, 3, 1);
    EXPECT_EQ(d.levelCountEnemy, 0);
    EXPECT_EQ(d.minAttackTimes, 0);
    EXPECT_EQ(d.maxAttackTimes, 0);
    // Attack comes from the tier tables, so a missing pace row does not affect it.
    EXPECT_EQ(d.attack, 60);
}

// Building level records made from each of their three source rows, and the talent buffs of skill
// buildings (additive fields against the compounding attack-speed factor).
#include "data/BuildingData.h"
#include "data/TableFixtures.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using engine::Json;
using kmtest::RowFrom;

namespace {
std::shared_ptr<const SkillBuild> SkillRow() {
    return RowFrom<SkillBuild>({{"id", 6007},
                                {"name", "毒池"},
                                {"name_e", "Poison pool"},
                                {"path", "pool"},
                                {"detail_ru", "яд"},
                                {"type", 6},
                                {"tagType", 3},
                                {"costGold", 300},
                                {"costPower", 40},
                                {"max", 2},
                                {"prob", 0.25},
                                {"cd", 8},
                                {"duration", 4},
                                {"times", 3},
                                {"dizziness", 1.5},
                                {"targetHealth", 0.3},
                                {"heal", 0.1},
                                {"shield", 12},
                                {"atkGold", 5},
                                {"healthDamage", 0.05},
                                {"range", 2.5},
                                {"attackSpeedTime", 0.8},
                                {"runSpeed", 0.9},
                                {"LifeTime", 30}});
}
} // namespace

TEST(BuildingData, FromABaseBuildingLevel) {
    // Names in several scripts show that the text comes through the row unchanged.
    const auto row = RowFrom<BaseBuild>(
        {{"id", 3002},        {"name", "塔"},     {"name_tc", "塔樓"}, {"path", "t2"},    {"pathEX", "t2h"},
         {"bulletPath", "b"}, {"detail_k", "탑"}, {"level", 2},        {"type", 3},       {"ground", 3001},
         {"needType", 1},     {"need", 1002},     {"costGold", 120},   {"costPower", 30}, {"addGold", 2},
         {"addPower", 1},     {"health", 250.5},  {"range", 4.5},      {"attack", 18},    {"bullet", 1},
         {"interval", 0.7},   {"max", 4}});
    const BuildingData b(row);
    EXPECT_EQ(b.id(), 3002);
    EXPECT_EQ(b.name(), "塔");
    EXPECT_EQ(b.name_tc(), "塔樓");
    EXPECT_EQ(b.detail_k(), "탑");
    EXPECT_EQ(b.path(), "t2");
    EXPECT_EQ(b.pathEX(), "t2h");
    EXPECT_EQ(b.level(), 2);
    EXPECT_EQ(b.type(), 3);
    EXPECT_EQ(b.ground(), 3001);
    EXPECT_EQ(b.needType(), 1);
    EXPECT_EQ(b.need(), 1002);
    EXPECT_EQ(b.costGold(), 120);
    EXPECT_EQ(b.costPower(), 30);
    EXPECT_EQ(b.addGold(), 2);
    EXPECT_EQ(b.addPower(), 1);
    EXPECT_EQ(b.health(), 250.5);
    EXPECT_EQ(b.max(), 4);
    EXPECT_EQ(b.attack(), 18);
    EXPECT_EQ(b.range(), 0.0f); // towers read their range through the row
    EXPECT_EQ(b.attackSpeedTime(), 0.0f);
    // Compares pointers: the record holds the very row it was made from, and the row of the other
    // kind stays null.
    EXPECT_EQ(b.BaseBuild(), row);
    EXPECT_EQ(b.skillBuild(), nullptr);
}

TEST(BuildingData, FromASkillBuildingAsLevelOneWithoutIncome) {
    const auto row = SkillRow();
    const BuildingData b(row);
    EXPECT_EQ(b.id(), 6007);
    EXPECT_EQ(b.name_e(), "Poison pool");
    EXPECT_EQ(b.detail_ru(), "яд");
    EXPECT_EQ(b.path(), "pool");
    EXPECT_EQ(b.pathEX(), "");
    // The row gives neither a level nor a health, yet the record answers 1 for both, while ground,
    // needType, addGold and attack read 0.
    EXPECT_EQ(b.level(), 1);
    EXPECT_EQ(b.health(), 1.0);
    EXPECT_EQ(b.ground(), 0);
    EXPECT_EQ(b.needType(), 0);
    EXPECT_EQ(b.addGold(), 0);
    EXPECT_EQ(b.attack(), 0);
    EXPECT_EQ(b.type(), 6);
    EXPECT_EQ(b.costGold(), 300);
    EXPECT_EQ(b.max(), 2);
    EXPECT_EQ(b.cd(), 8.0f);
    EXPECT_EQ(b.times(), 3);
    EXPECT_EQ(b.shield(), 12.0f);
    EXPECT_EQ(b.atkGold(), 5);
    EXPECT_EQ(b.range(), 2.5f);
    // Exact comparison works because the value is copied without arithmetic; the buff test needs
    // EXPECT_FLOAT_EQ for its rounded sums.
    EXPECT_EQ(b.runSpeed(), 0.9f);
    EXPECT_EQ(b.skillBuild(), row);
}

TEST(BuildingData, FromAnItemKeepsOnlyTheRow) {
    const auto row =
        RowFrom<DiamondShop>({{"ID", 11005}, {"Gold", 80}, {"LifeTime", 20}, {"Parameter", 0.5}});
    const BuildingData b(row);
    // The row's ID is 11005 but the record's own id stays 0, so code that handles an item has to
    // go through DiamondShopData().
    EXPECT_EQ(b.id(), 0);
    EXPECT_EQ(b.type(), 0);
    EXPECT_EQ(b.name(), "");
    EXPECT_EQ(b.DiamondShopData()->ID(), 11005);
}

TEST(BuildingData, BuffsReplaceTheAdditiveFieldsButCompoundTheAttackSpeed) {
    BuildingData b(SkillRow());
    // As the expectations below show, the values after the id are max, prob, healthDamage,
    // dizziness, attack speed and duration, in that order.
    const SkillBuildBuff first{6007, 1, 0.1f, 0.02f, 0.5f, 0.1f, 2};
    const SkillBuildBuff second{6007, 3, 0.2f, 0.04f, 1.0f, 0.2f, 1};
    b.AddSkillBuildBuff(first);
    // The factor is the row's value plus the buff's, applied to the current value: 0.8 * 0.9 =
    // 0.72. The second buff's factor is 0.8 + 0.2 = 1, so it leaves 0.72 as it is.
    EXPECT_FLOAT_EQ(b.attackSpeedTime(), 0.8f * (0.8f + 0.1f));
    // For the additive fields this buff takes the place of the first: max becomes 2 + 3 = 5, not 2
    // + 1 + 3 = 6.
    b.AddSkillBuildBuff(second);

    // Row value plus the last buff's.
    EXPECT_EQ(b.max(), 2 + 3);
    // 0.45, not the 0.55 that adding up both buffs would give.
    EXPECT_FLOAT_EQ(b.prob(), 0.25f + 0.2f);
    EXPECT_FLOAT_EQ(b.healthDamage(), 0.05f + 0.04f);
    EXPECT_FLOAT_EQ(b.dizziness(), 1.5f + 1.0f);
    EXPECT_FLOAT_EQ(b.duration(), 4.0f + 1);
    // Scaled by each buff in turn.
    EXPECT_FLOAT_EQ(b.attackSpeedTime(), 0.8f * (0.8f + 0.1f) * (0.8f + 0.2f));
    // Untouched.
    EXPECT_FLOAT_EQ(b.cd(), 8);
    EXPECT_FLOAT_EQ(b.range(), 2.5f);
    EXPECT_FLOAT_EQ(b.runSpeed(), 0.9f);
    EXPECT_EQ(b.atkGold(), 5);
}

TEST(BuildingData, ABuffOnABaseBuildingChangesNothing) {
    BuildingData b(RowFrom<BaseBuild>({{"id", 3001}, {"type", 3}, {"max", 4}}));
    // The capture has to exist before the call in order to hear its message.
    kmtest::LogCapture log;
    // The buff would raise max from 4 to 9 if it were applied. It is turned down with a log line
    // instead, and the record keeps its values.
    b.AddSkillBuildBuff({3001, 5, 0.5f, 0, 0, 2, 0});
    EXPECT_EQ(b.max(), 4);
    EXPECT_EQ(b.attackSpeedTime(), 0.0f);
    EXPECT_TRUE(log.Has("data", "not a skill building"));
}

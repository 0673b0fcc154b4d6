// The game's own tables in assets/tables/: every sheet loads with the size its design calls for, and the
// data check finds nothing. Then the check itself, fed the real sheets with one fault each, must name it.
#include "data/TableFixtures.h"
#include "data/tables/AllTables.h"
#include "data/tables/TableCheck.h"
#include "data/tables/TableLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using engine::Json;

namespace {
// Both bounds are inclusive; equal bounds demand an exact row count.
struct SheetSize {
    size_t min, max;
};

/// Rows each sheet must hold: fixed where the game's rules fix them, else the range the design aims at.
template <class Row> SheetSize ExpectedSize();
// As an upper bound this is met by every size_t, so {20, kAny} means 20 rows or more.
constexpr size_t kAny = std::numeric_limits<size_t>::max();
// Each use defines one specialisation of ExpectedSize. The general template has no body, so a row
// type that the size test visits without a line below breaks the build instead of going unchecked.
#define KM_SHEET_SIZE(Row, lo, hi)                                                                           \
    template <> SheetSize ExpectedSize<Row>() {                                                              \
        return {lo, hi};                                                                                     \
    }
KM_SHEET_SIZE(BaseBuild, 30, 50)
KM_SHEET_SIZE(SkillBuild, 14, 14)
KM_SHEET_SIZE(RoleSkill, 20, kAny)
KM_SHEET_SIZE(Hunter, 35, 35)
KM_SHEET_SIZE(SmallHunterData, 1, kAny)
KM_SHEET_SIZE(Task, 1, kAny)
KM_SHEET_SIZE(SingleLevel, 20, 40)
KM_SHEET_SIZE(Shop, 1, 14)
KM_SHEET_SIZE(Skin, 20, kAny)
KM_SHEET_SIZE(BotName, 7, kAny)
KM_SHEET_SIZE(NineBox, 9, kAny)
KM_SHEET_SIZE(PlayerHunter, 10, kAny)
KM_SHEET_SIZE(WarriorsHunter, 100, 120)
KM_SHEET_SIZE(Check, 7, 7)
KM_SHEET_SIZE(GuideHunter, 1, kAny)
KM_SHEET_SIZE(Monster, 35, kAny)
KM_SHEET_SIZE(Levels, 33, kAny)
KM_SHEET_SIZE(LuckyWheel, 8, 8)
KM_SHEET_SIZE(AdTicket, 1, 6)
KM_SHEET_SIZE(Talent, 37, 37)
KM_SHEET_SIZE(Recharge, 1, kAny)
KM_SHEET_SIZE(Function, 3, kAny)
KM_SHEET_SIZE(RedDot, 1, kAny)
KM_SHEET_SIZE(LevelHunterBornTime, 1, kAny)
KM_SHEET_SIZE(LevelHunterTimes, 1, kAny)
KM_SHEET_SIZE(LevelHunterHp, 1, kAny)
KM_SHEET_SIZE(LevelHunterAtk, 1, kAny)
KM_SHEET_SIZE(Chapter, 1, kAny)
KM_SHEET_SIZE(AIHard, 3, kAny)
KM_SHEET_SIZE(SkillBuildChoose, 1, kAny)
KM_SHEET_SIZE(MainLineTasks, 1, kAny)
KM_SHEET_SIZE(MainTaskTotalReward, 1, kAny)
KM_SHEET_SIZE(DiamondShop, 6, 6)
#undef KM_SHEET_SIZE

std::string Describe(const std::vector<TableProblem>& problems) {
    // Each problem starts with its own line break, so the text can follow directly after a heading
    // in a failure message.
    std::string text;
    for (const auto& p : problems)
        text += "\n  " + p.ToString();
    return text;
}

/// The stored sheets as JSON, to be changed by a test and loaded from memory.
std::map<std::string, Json> RealSheets() {
    std::map<std::string, Json> sheets;
    AllTableRows::ForEach([&]<class Row>() {
        // A sheet whose asset cannot be read is left out of the map; the fault test looks for its
        // sheet before it changes anything.
        if (auto text = ReadTableAsset(SheetAssetName<Row>()))
            sheets[SheetAssetName<Row>()] = Json::parse(*text);
    });
    return sheets;
}

/// The first row of a sheet for which `pick` holds; fails the test when there is none.
Json* FirstRow(Json& sheet, const std::function<bool(const Json&)>& pick) {
    // The pointer handed back refers to the row inside the sheet, so writing through it changes
    // the sheet itself. It must not be kept across adding rows, which can move them.
    for (auto& row : sheet)
        if (pick(row)) return &row;
    // ADD_FAILURE records the failure but does not leave the function, so callers still receive
    // the null and have to test it before writing.
    ADD_FAILURE() << "no row to change";
    return nullptr;
}

// One fault and the problem it must cause. `sheet` is both the key into the map given to `inject`
// and the sheet name the problem must carry. An empty `column` stands for a fault of the whole
// sheet, as in DuplicateKey.
struct FaultCase {
    const char* name;
    const char* sheet;
    std::function<void(std::map<std::string, Json>&)> inject;
    const char* column; // the problem must name this column ...
    const char* text;   // ... and say this
};
// GoogleTest finds this by argument-dependent lookup and prints the case name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}
} // namespace

TEST(GameTables, EverySheetLoadsWithItsExpectedSize) {
    TableLoader loader;
    loader.LoadAll();
    AllTableRows::ForEach([&]<class Row>() {
        SCOPED_TRACE(SheetAssetName<Row>());
        auto list = loader.GetList<Row>();
        // A failed ASSERT returns from the lambda only, so the remaining sheets are still checked.
        // The trace above puts the sheet name into each failure.
        ASSERT_TRUE(list.has_value());
        const SheetSize size = ExpectedSize<Row>();
        EXPECT_GE(list->size(), size.min);
        EXPECT_LE(list->size(), size.max);
    });
}

TEST(GameTables, TheDataCheckFindsNothing) {
    // Built without a source, the loader reads the stored sheets; the fault cases below pass it a
    // source in memory.
    TableLoader loader;
    loader.LoadAll();
    const auto problems = CheckTables(loader);
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << Describe(problems);
}

class DataCheckFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DataCheckFault, IsReportedWithItsSheetRowAndColumn) {
    const FaultCase& c = GetParam();
    // Parsed anew for each case, so that faults do not add up from one case to the next.
    std::map<std::string, Json> sheets = RealSheets();
    // Has to come before the injection: the injectors use operator[], which would silently add a
    // missing sheet as a null value.
    ASSERT_TRUE(sheets.count(c.sheet));
    c.inject(sheets);
    // The changed sheets are turned back into text so that they pass through the loader's own
    // parsing. MistypedCell and DuplicateKey rely on this, as their faults concern loading.
    std::map<std::string, std::string> texts;
    for (const auto& [name, json] : sheets)
        texts[name] = json.dump();
    TableLoader loader(kmtest::MemorySource(texts));
    loader.LoadAll();

    const auto problems = CheckTables(loader);
    // One fault may break several rules, so other problems are allowed beside the wanted one.
    // Sheet and column must match exactly, the message only has to contain the text.
    bool found = false;
    for (const auto& p : problems)
        found = found ||
                (p.sheet == c.sheet && p.column == c.column && p.message.find(c.text) != std::string::npos);
    EXPECT_TRUE(found) << "wanted " << c.sheet << " column " << c.column << ": " << c.text
                       << "; got:" << Describe(problems);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, DataCheckFault,
    ::testing::Values(
        FaultCase{"SkinSkillMissing", "Data_Skin_Sheet",
                  [](auto& s) { s["Data_Skin_Sheet"][0]["skills"] = "79999"; }, "skills",
                  "79999 is not a RoleSkill id"},
        FaultCase{"SkinRankUnknown", "Data_Skin_Sheet",
                  [](auto& s) { s["Data_Skin_Sheet"][0]["rank"] = "X"; }, "rank",
                  "is not A, B, S, SR or SSR"},
        FaultCase{"MistypedCell", "Data_Skin_Sheet", [](auto& s) { s["Data_Skin_Sheet"][0]["cost"] = 500; },
                  "cost", "expected text, found an integer"},
        FaultCase{"DuplicateKey", "Data_Skin_Sheet",
                  [](auto& s) { s["Data_Skin_Sheet"].push_back(s["Data_Skin_Sheet"][0]); }, "",
                  "not loaded: rows 0 and"},
        FaultCase{"BuildingPrerequisiteMissing", "Data_BaseBuild_Sheet",
                  [](auto& s) {
                      // Picks a row that does depend on another building, so that the changed
                      // `need` is a reference the check follows.
                      Json* row = FirstRow(s["Data_BaseBuild_Sheet"],
                                           [](const Json& r) { return r["needType"] != 0; });
                      if (row) (*row)["need"] = 99999;
                  },
                  "need", "99999 is not a base building of type"},
        FaultCase{"NextLevelOfAnotherLevel", "Data_BaseBuild_Sheet",
                  [](auto& s) {
                      Json& rows = s["Data_BaseBuild_Sheet"];
                      // Looks for a row whose id plus 1 is also in the sheet, as the check
                      // compares the levels of such neighbours. Raising the level by 5 breaks the
                      // step: with levels 1 and 2, the first would become 6.
                      Json* row = FirstRow(rows, [&](const Json& r) {
                          for (const auto& other : rows)
                              if (other["id"] == r["id"].get<int>() + 1) return true;
                          return false;
                      });
                      if (row) (*row)["level"] = (*row)["level"].get<int>() + 5;
                  },
                  "level", "would be the next level"},
        FaultCase{"TalentRequirementMissing", "Data_Talent_Sheet",
                  [](auto& s) {
                      // A `need` of -1 stands for no requirement, so a row with a real one is
                      // chosen.
                      Json* row =
                          FirstRow(s["Data_Talent_Sheet"], [](const Json& r) { return r["need"] != -1; });
                      if (row) (*row)["need"] = 99999;
                  },
                  "need", "99999 is not a talent id"},
        FaultCase{"TalentChainLoops", "Data_Talent_Sheet",
                  [](auto& s) {
                      Json& rows = s["Data_Talent_Sheet"];
                      // The first two talents now require each other. Both ids exist, so the
                      // missing-id rule stays quiet, and following `need` from either row would
                      // never reach an end.
                      rows[0]["need"] = rows[1]["id"];
                      rows[1]["need"] = rows[0]["id"];
                  },
                  "need", "the chain of required talents loops"},
        FaultCase{"TalentStageMissing", "Data_Talent_Sheet",
                  [](auto& s) { s["Data_Talent_Sheet"][0]["level"] = 1; }, "level", "1 is not a stage id"},
        FaultCase{"TaskRewardSkinMissing", "Data_MainLineTasks_Sheet",
                  [](auto& s) { s["Data_MainLineTasks_Sheet"][0]["taskAward"] = "0#3|99999"; }, "taskAward",
                  "99999 is not a skin id"},
        FaultCase{"BadgeParentMissing", "Data_RedDot_Sheet",
                  [](auto& s) {
                      // Only a row that already has a parent is changed, so the case replaces a
                      // real link with a broken one.
                      Json* row =
                          FirstRow(s["Data_RedDot_Sheet"], [](const Json& r) { return r["father"] > 0; });
                      if (row) (*row)["father"] = 99999;
                  },
                  "father", "99999 is not a badge id"},
        FaultCase{"WheelWeights", "Data_LuckyWheel_Sheet",
                  [](auto& s) {
                      // The stored weights add up to 100, so 5 more on one row gives the 105 in
                      // the expected message.
                      Json& row = s["Data_LuckyWheel_Sheet"][0];
                      row["freePro"] = row["freePro"].get<int>() + 5;
                  },
                  "freePro", "weights add up to 105, not 100"},
        FaultCase{"FirstStageNotTheGuide", "Data_Levels_Sheet",
                  [](auto& s) { s["Data_Levels_Sheet"][0]["id"] = 9100; }, "id",
                  "the first stage must be 9001"},
        FaultCase{"StageSkinNumberMissing", "Data_Levels_Sheet",
                  [](auto& s) { s["Data_Levels_Sheet"][0]["skin"] = "99999"; }, "skin",
                  "99999 is not a skin num_id"},
        FaultCase{"LoginRewardSkinMissing", "Data_Check_Sheet",
                  [](auto& s) {
                      // Both cells are set because the meaning of itemId depends on type: with
                      // type 2 it is read as a skin id, whatever the row held before.
                      Json& row = s["Data_Check_Sheet"][0];
                      row["type"] = 2;
                      row["itemId"] = 99999;
                  },
                  "itemId", "99999 is not a skin id"},
        FaultCase{"TranslationMissing", "Data_Talent_Sheet",
                  [](auto& s) { s["Data_Talent_Sheet"][3]["detail_ge"] = ""; }, "detail_ge", "no text"},
        FaultCase{"NamedIdMissing", "Data_SkillBuild_Sheet",
                  [](auto& s) {
                      // The row is renumbered, not removed, so the sheet keeps its 14 rows and
                      // only the missing id can give the fault away.
                      Json* row =
                          FirstRow(s["Data_SkillBuild_Sheet"], [](const Json& r) { return r["id"] == 6010; });
                      if (row) (*row)["id"] = 6099;
                  },
                  "id", "has no row 6010"}),
    [](const auto& info) { return std::string(info.param.name); });

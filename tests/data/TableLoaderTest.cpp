// The table loader: refused sheets leave their list none while the others load, cell problems are named,
// rows keep sheet order, and the sheet model's operations.
#include "data/tables/TableLoader.h"
#include "data/TableFixtures.h"
#include "data/tables/AllTables.h"
#include "data/tables/TableLookup.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using engine::Json;

namespace {
// Two valid rows for the RedDot sheet. The refused-sheet test loads them beside a broken Check
// sheet and expects both back, which shows that a refusal stays with its own sheet.
const char* kGoodBadges = R"([{"id": 1, "father": 0, "need": 0, "name": "root", "type": 5},
                              {"id": 2, "father": 1, "need": 0, "name": "leaf", "type": 2}])";

struct RefusedCase {
    const char* name;
    std::optional<std::string> checkSheet; // the Check sheet's asset text; none = missing asset
    const char* reason;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case prints its name
// instead of the raw bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedSheet : public ::testing::TestWithParam<RefusedCase> {};

/// A row type whose declared key column is not among its columns.
#define KM_NOKEYROW_COLUMNS(COL) COL(std::string, name)
// The row macro is given "id" as key while the only column is name, so there is no key for the
// loader to read.
class NoKeyRow : public TableRow {
    KM_TABLE_ROW(NoKeyRow, "id", KM_NOKEYROW_COLUMNS)
};
KM_TABLE_ROW_FIELDS(NoKeyRow, KM_NOKEYROW_COLUMNS)

/// A row type whose key column is text.
#define KM_TEXTKEYROW_COLUMNS(COL) COL(std::string, id)
class TextKeyRow : public TableRow {
    // Here the key column does exist but holds text, the second way a row type can lack an integer
    // key.
    KM_TABLE_ROW(TextKeyRow, "id", KM_TEXTKEYROW_COLUMNS)
};
KM_TABLE_ROW_FIELDS(TextKeyRow, KM_TEXTKEYROW_COLUMNS)

/// Counts how often its hook runs.
#define KM_HOOKROW_COLUMNS(COL) COL(int, id)
class HookRow : public TableRow {
    KM_TABLE_ROW(HookRow, "id", KM_HOOKROW_COLUMNS)
    static inline int hooks = 0;
    // The counter is static and so shared by all rows of the type; a test has to zero it before
    // loading.
    void OnAfterSerialized() override { ++hooks; }
};
KM_TABLE_ROW_FIELDS(HookRow, KM_HOOKROW_COLUMNS)
} // namespace

TEST_P(RefusedSheet, ListIsNoneAnErrorIsLoggedAndTheOthersLoad) {
    const RefusedCase& c = GetParam();
    std::map<std::string, std::string> assets{{"Data_RedDot_Sheet", kGoodBadges}};
    // With no text the name stays out of the map and the source answers nullopt, which is a
    // missing asset and not an empty one.
    if (c.checkSheet) assets["Data_Check_Sheet"] = *c.checkSheet;
    TableLoader loader(kmtest::MemorySource(assets));

    // The capture has to exist before LoadAll runs, since the refusal is logged during loading.
    kmtest::LogCapture log;
    loader.LoadAll();
    EXPECT_FALSE(loader.GetList<Check>().has_value());
    EXPECT_TRUE(log.Has("tables", std::string("Data_Check_Sheet not loaded: ") + c.reason));
    ASSERT_TRUE(loader.GetList<RedDot>().has_value());
    EXPECT_EQ(loader.GetList<RedDot>()->size(), 2u);
}

// Each case breaks one rule, and reasons count rows from 0. In RowNotObject the 7 is the second
// element, hence row 1; in DuplicateKey the keys 1, 2, 1 clash at rows 0 and 2. The last argument
// turns the case name into the test name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Tables, RefusedSheet,
    ::testing::Values(RefusedCase{"MissingAsset", std::nullopt, "asset not found"},
                      RefusedCase{"NotJson", "[{\"days\": 1", "asset is not valid JSON"},
                      RefusedCase{"NotAList", "{\"days\": 1}", "asset is not a list of rows"},
                      RefusedCase{"RowNotObject", "[{\"days\": 1}, 7]", "row 1 is not an object"},
                      RefusedCase{"RowWithoutKey", "[{\"days\": 1}, {\"type\": 1}]",
                                  "row 1 has no integer days"},
                      RefusedCase{"TextKey", "[{\"days\": \"1\"}]", "row 0 has no integer days"},
                      RefusedCase{"DuplicateKey", "[{\"days\": 1}, {\"days\": 2}, {\"days\": 1}]",
                                  "rows 0 and 2 share days 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The row type itself is at fault here: both assets are well-formed lists of objects, and still
// Load returns false and the list stays none.
TEST(TableLoader, ARowTypeWithoutAnIntegerKeyColumnIsRefused) {
    TableLoader loader(kmtest::MemorySource(
        {{"Data_NoKeyRow_Sheet", R"([{"name": "a"}])"}, {"Data_TextKeyRow_Sheet", R"([{"id": "a"}])"}}));
    kmtest::LogCapture log;
    EXPECT_FALSE(loader.Load<NoKeyRow>());
    EXPECT_FALSE(loader.Load<TextKeyRow>());
    EXPECT_FALSE(loader.GetList<NoKeyRow>().has_value());
    EXPECT_TRUE(log.Has("tables", "Data_NoKeyRow_Sheet not loaded: the row type has no integer key column"));
    EXPECT_TRUE(log.Has("tables", "Data_TextKeyRow_Sheet not loaded"));
}

TEST(TableLoader, BadCellsKeepTheirDefaultAndAreNamedWhileTheSheetLoads) {
    // Row 0 has text in type, a real number in value and an unknown column colour. Row 1 has a
    // number in path and leaves value out. That makes three bad cells and two column-wide
    // problems, none of which refuses the sheet.
    TableLoader loader(kmtest::MemorySource({{"Data_Check_Sheet", R"([
        {"days": 1, "type": "coins", "itemId": 0, "path": "a.png", "value": 2.5, "detail": "", "colour": 1},
        {"days": 2, "type": 1, "itemId": 0, "path": 7, "detail": ""}])"}}));
    kmtest::LogCapture log;
    ASSERT_TRUE(loader.Load<Check>());
    auto rows = *loader.GetList<Check>();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->type(), 0);
    // 2.5 is not cut down to 2: a real number in an integer column is dropped whole and the
    // default 0 stays.
    EXPECT_EQ(rows[0]->value(), 0);
    EXPECT_EQ(rows[1]->type(), 1);

    std::vector<std::string> problems;
    for (const auto& p : loader.Problems())
        problems.push_back(p.ToString());
    // The vectors are compared in order: cell problems come first, row by row, then those that
    // concern a whole column with their row counts.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "Data_Check_Sheet row 0 (key 1) column type: expected an integer, found text "
                            "(default kept)",
                            "Data_Check_Sheet row 0 (key 1) column value: expected an integer, found a real "
                            "number (default kept)",
                            "Data_Check_Sheet row 1 (key 2) column path: expected text, found an integer "
                            "(default kept)",
                            "Data_Check_Sheet column value: absent from 1 of 2 rows (default used)",
                            "Data_Check_Sheet column colour: unknown column, ignored in 1 rows",
                        }));
    // One warning for each of the five problems above.
    EXPECT_EQ(log.Count(engine::LogLevel::Warn), 5);
}

TEST(TableLoader, RowsKeepSheetOrderAndTheHookRunsOnceEach) {
    // Zeroed first so that the 3 below counts only this load, one call for each of the three rows.
    HookRow::hooks = 0;
    TableLoader loader(
        kmtest::MemorySource({{"Data_HookRow_Sheet", R"([{"id": 30}, {"id": 10}, {"id": 20}])"}}));
    ASSERT_TRUE(loader.Load<HookRow>());
    EXPECT_EQ(HookRow::hooks, 3);
    auto rows = *loader.GetList<HookRow>();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->id(), 30);
    EXPECT_EQ(rows[2]->id(), 20);
    // Compares pointers: the lookup by key returns the very row that the list holds, here key 10
    // at position 1.
    EXPECT_EQ(loader.FindByKey<HookRow>(10), rows[1]);
    EXPECT_EQ(loader.FindByKey<HookRow>(11), nullptr);
    // Each list handed out is new; the rows in it are shared.
    auto again = *loader.GetList<HookRow>();
    EXPECT_NE(&again, &rows);
    EXPECT_EQ(again[0], rows[0]);
}

// The foreign row still takes up a position, so the count is 2 and the position of later rows
// would not shift. A null at a valid index therefore means a row of another type, while index 2 or
// -1 throws.
TEST(DataSheet, AnotherRowTypeIsAppendedAsAnEmptyEntryAndOutOfRangeIsAnError) {
    Data_Check_Sheet sheet;
    sheet.AddData(std::make_shared<Check>());
    sheet.AddData(std::make_shared<RedDot>());
    EXPECT_EQ(sheet.GetDataCount(), 2);
    EXPECT_NE(sheet.GetData(0), nullptr);
    EXPECT_EQ(sheet.GetData(1), nullptr);
    EXPECT_THROW(sheet.GetData(2), std::out_of_range);
    EXPECT_THROW(sheet.GetData(-1), std::out_of_range);
    sheet.OnAfterSerialized(); // skips the empty entry
}

// Reading rows: first-match lookups, positional reads, columns chosen by name, the language columns, the
// list formats of text columns and the per-column rules rows carry.
#include "data/TableFixtures.h"
#include "data/tables/AllTables.h"
#include "data/tables/TableLanguage.h"
#include "data/tables/TableLists.h"
#include "data/tables/TableLookup.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using engine::Json;
using kmtest::RowFrom;
using kmtest::RowsFrom;

// Rows 0 and 2 both have level 2. The expected id 9003 is the higher of the two, so the winner is
// decided by position in the sheet and not by key.
TEST(TableLookup, TheFirstMatchInSheetOrderWinsAndNoMatchIsNone) {
    auto stages = RowsFrom<Levels>(Json::parse(R"([{"id": 9003, "level": 2}, {"id": 9001, "level": 1},
                                                   {"id": 9002, "level": 2}])"));
    EXPECT_EQ(FindFirst(stages, &Levels::level, 2)->id(), 9003);
    EXPECT_EQ(FindFirstByColumn(stages, "level", 2)->id(), 9003);
    EXPECT_EQ(FindFirst(stages, &Levels::id, 9002), stages[2]);
    EXPECT_EQ(FindFirst(stages, &Levels::id, 9004), nullptr);
    // Choosing a column by name fails softly: an unknown name, or a column of another type than
    // the value sought, gives no row instead of an exception.
    EXPECT_EQ(FindFirstByColumn(stages, "nope", 2), nullptr);
    EXPECT_EQ(FindFirstByColumn(stages, "name", 2), nullptr); // text column asked for an int
}

TEST(TableLookup, PositionalReadsOutsideTheListAreLoggedConfigurationErrors) {
    auto checks = RowsFrom<Check>(Json::parse(R"([{"days": 7}, {"days": 1}])"));
    EXPECT_EQ(RowAt(checks, 0)->days(), 7); // by position, not by key
    kmtest::LogCapture log;
    // With two rows only positions 0 and 1 are valid. Reads on either side of them return null, so
    // callers have to check the result.
    EXPECT_EQ(RowAt(checks, 2), nullptr);
    EXPECT_EQ(RowAt(checks, -1), nullptr);
    EXPECT_TRUE(log.Has("tables", "Check: no row at position 2 (2 rows)"));
}

TEST(TableColumns, HunterLevelAndWaveTimeColumnsAreFoundByName) {
    // The level picks the column by number, so 17 reads l17. Levels 0 and 36 lie just outside the
    // range and give none, which differs from a column that holds 0.
    auto atk = RowFrom<LevelHunterAtk>(Json{{"l1", 5}, {"l17", 40}, {"l35", 99}});
    EXPECT_EQ(atk->AtLevel(1), 5);
    EXPECT_EQ(atk->AtLevel(17), 40);
    EXPECT_EQ(atk->AtLevel(35), 99);
    EXPECT_EQ(atk->AtLevel(0), std::nullopt);
    EXPECT_EQ(atk->AtLevel(36), std::nullopt);

    auto hp = RowFrom<LevelHunterHp>(Json{{"l2", 12345678901.5}});
    // Near this value neighbouring floats are 1024 apart, so the exact comparison passes only if
    // the number stays a double from JSON to result.
    EXPECT_EQ(hp->AtLevel(2), 12345678901.5); // a 64-bit column keeps what a float would lose

    auto times = RowFrom<LevelHunterTimes>(Json{{"level", 9001}, {"level16", 30}});
    EXPECT_EQ(times->LevelCountAt(16), 30);
    EXPECT_EQ(times->LevelCountAt(17), std::nullopt);

    auto born = RowFrom<LevelHunterBornTime>(Json{{"num0", 2}, {"num630", 6}});
    EXPECT_EQ(born->NumAt(0), 2);
    EXPECT_EQ(born->NumAt(630), 6);
    // The row has no cell for num90, yet the column exists, so its default 0 comes back. There is
    // no column for 31, and that gives none.
    EXPECT_EQ(born->NumAt(90), 0);
    EXPECT_EQ(born->NumAt(31), std::nullopt);
}

struct LanguageCase {
    const char* code;
    const char* column;
};

TEST(TableLanguage, EachCodeReadsItsColumnAndAnyOtherCodeReadsEnglish) {
    // Every text column of the row holds its own column name.
    auto skin = std::make_shared<Skin>();
    // Writing each column's name into its own cell makes the text returned by LanguageText reveal
    // which column was read.
    for (const auto& f : Skin::Fields().Fields())
        if (f.type == typeid(std::string)) f.set(*skin, f.name);

    // Codes are matched exactly. "zh" reads the bare name column and "zh-TW" has its own, while
    // "zh-CN" and the upper-case "EN" match nothing and fall back to name_e.
    const LanguageCase cases[] = {
        {"zh", "name"},    {"en", "name_e"},    {"ja", "name_j"},  {"ko", "name_k"},  {"es", "name_es"},
        {"fr", "name_fr"}, {"de", "name_ge"},   {"pt", "name_pt"}, {"ru", "name_ru"}, {"zh-TW", "name_tc"},
        {"it", "name_e"},  {"zh-CN", "name_e"}, {"", "name_e"},    {"EN", "name_e"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(LanguageColumn("name", c.code), c.column);
        EXPECT_EQ(LanguageText(*skin, "name", c.code), c.column);
    }
    // The fallback to English covers unknown codes only; a key without columns gives none.
    EXPECT_EQ(LanguageText(*skin, "detail", "en"), std::nullopt); // skins have no detail family
}

// A key counts only with its full set of language columns, so the two columns of Function do not
// make a family. BotName has none either and chooses through NameFor: "zh" reads name_zh, and the
// other codes tried read name.
TEST(TableLanguage, FamiliesAreTheKeysWithAllTenVariants) {
    using Keys = std::vector<std::string>;
    EXPECT_EQ(LocalisedFamilies<RoleSkill>(), (Keys{"name", "detail"})); // split by path_z and path
    EXPECT_EQ(LocalisedFamilies<BaseBuild>(), (Keys{"name", "detail"}));
    EXPECT_EQ(LocalisedFamilies<MainLineTasks>(), (Keys{"taskName"}));
    EXPECT_EQ(LocalisedFamilies<Function>(), Keys{}); // name and name_e only
    EXPECT_EQ(LocalisedFamilies<BotName>(), Keys{});

    auto bot = RowFrom<BotName>(Json{{"name", "Rook"}, {"name_zh", "乌鸦"}});
    EXPECT_EQ(bot->NameFor("zh"), "乌鸦");
    EXPECT_EQ(bot->NameFor("zh-TW"), "Rook");
    EXPECT_EQ(bot->NameFor("en"), "Rook");
}

TEST(TableLists, IntegerListsAndTaskRewards) {
    using Ints = std::optional<std::vector<int>>;
    // One bad entry refuses the whole list, so callers never get part of it. Empty text is refused
    // too rather than read as an empty list, and a space after the comma is accepted. 2147483648
    // is one more than a 32-bit int can hold.
    const std::pair<const char*, Ints> lists[] = {{"1,2,3", std::vector<int>{1, 2, 3}},
                                                  {"7", std::vector<int>{7}},
                                                  {"-1, 2", std::vector<int>{-1, 2}},
                                                  {"", std::nullopt},
                                                  {"1,,2", std::nullopt},
                                                  {"1,2,", std::nullopt},
                                                  {"1.5", std::nullopt},
                                                  {"x", std::nullopt},
                                                  {"2147483648", std::nullopt}};
    for (const auto& [text, expected] : lists)
        EXPECT_EQ(ParseIntList(text), expected) << '"' << text << '"';
    EXPECT_EQ(ParseIntList("3#4", '#'), (std::vector<int>{3, 4}));

    using Rewards = std::optional<std::vector<TableReward>>;
    // Text before the first # is skipped, and each later piece must be two integers split by a
    // bar. "0#1|100#3|10002" drops the 0 and gives {1, 100} and {3, 10002}; "anything" has no #
    // and so gives an empty list, not an error. A piece with one or three parts refuses
    // everything.
    const std::pair<const char*, Rewards> rewards[] = {
        {"0#1|100#3|10002", std::vector<TableReward>{{1, 100}, {3, 10002}}},
        {"anything", std::vector<TableReward>{}},
        {"#2|5", std::vector<TableReward>{{2, 5}}},
        {"#1|2|3", std::nullopt},
        {"#1", std::nullopt},
        {"#1|x", std::nullopt}};
    for (const auto& [text, expected] : rewards)
        EXPECT_EQ(ParseRewards(text), expected) << '"' << text << '"';

    EXPECT_TRUE(ListHolds("1,2,4", 4));
    // Whole entries are compared, not characters: "12" does not hold 1. Empty text holds nothing,
    // not even 0.
    EXPECT_FALSE(ListHolds("12", 1));
    EXPECT_FALSE(ListHolds("", 0));
}

TEST(TableColumns, ModeListsReadGameModeOrGameModePlusOne) {
    // The same cell is read in two ways. The player's side compares the mode itself, so "2"
    // matches mode 2; the rivals' side compares mode plus one, so "2" matches mode 1.
    auto building = RowFrom<SkillBuild>(Json{{"mode", "2"}});
    EXPECT_TRUE(building->OfferedToPlayerIn(2)); // the player's list in the multi-level match
    EXPECT_FALSE(building->OfferedToPlayerIn(1));
    EXPECT_TRUE(building->OfferedToRivalsIn(1)); // the rivals use it in single player
    EXPECT_FALSE(building->OfferedToRivalsIn(2));

    auto talent = RowFrom<Talent>(Json{{"mode", "3"}});
    // Talents also use mode plus one: the cell "3" applies in mode 2 and in no other mode from 0
    // to 6.
    for (int mode = 0; mode <= 6; ++mode)
        EXPECT_EQ(talent->AppliesIn(mode), mode == 2) << mode;

    EXPECT_TRUE(RowFrom<SkillBuildChoose>(Json{{"mode", "1,4"}})->OfferedIn(4));
    EXPECT_TRUE(RowFrom<RoleSkill>(Json{{"mode", "3"}})->ListedIn(3));
}

TEST(TableColumns, PricesRanksAndTheWheelDraw) {
    auto item = RowFrom<DiamondShop>(Json{{"Gold", 99.9}});
    // Payment is compared with the unrounded 99.9, so 99 is too little, while Price drops the
    // fraction and returns 99.
    EXPECT_TRUE(item->CanPay(100));
    EXPECT_FALSE(item->CanPay(99));
    EXPECT_EQ(item->Price(), 99);

    const std::pair<const char*, std::optional<int>> ranks[] = {
        {"A", 1}, {"B", 2}, {"S", 3}, {"SR", 4}, {"SSR", 5}, {"SSS", std::nullopt}, {"", std::nullopt}};
    for (const auto& [rank, order] : ranks)
        EXPECT_EQ(RowFrom<Skin>(Json{{"rank", rank}})->RankOrder(), order) << rank;
    EXPECT_EQ(RowFrom<Skin>(Json{{"cost", "1500"}})->CoinCost(), 1500);
    // The cost column is text and must be a number as a whole; "15a" gives none and is not read as
    // 15.
    EXPECT_EQ(RowFrom<Skin>(Json{{"cost", "15a"}})->CoinCost(), std::nullopt);
    EXPECT_EQ(RowFrom<Talent>(Json{{"lockTimes", "2500"}})->Price(), 2500);

    // Free weights add up to 90: a free draw of 90 to 99 picks nothing.
    auto wheel =
        RowsFrom<LuckyWheel>(Json::parse(R"([{"freePro": 50, "videoPro": 10}, {"freePro": 0, "videoPro": 10},
                                                      {"freePro": 40, "videoPro": 80}])"));
    // The draw is compared with running sums of the weights. Free sums are 50, 50, 90: 49 falls in
    // slot 0, 50 goes on to slot 2, and slot 1 with weight 0 is never picked. Video sums are 10,
    // 20, 100, so 10 is the first draw of slot 1 and 99 still lands in slot 2.
    const std::tuple<int, bool, std::optional<size_t>> draws[] = {{0, false, 0},
                                                                  {49, false, 0},
                                                                  {50, false, 2},
                                                                  {89, false, 2},
                                                                  {90, false, std::nullopt},
                                                                  {99, false, std::nullopt},
                                                                  {10, true, 1},
                                                                  {99, true, 2}};
    for (const auto& [r, video, slot] : draws)
        EXPECT_EQ(LuckyWheel::Pick(wheel, r, video), slot) << r << (video ? " video" : " free");
}

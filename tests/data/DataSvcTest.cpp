// The stage and skin indexes: chapters and difficulties without rows, skins left out of the index,
// repeated pairs, and the skill texts of a skin. (A repeated skill id cannot reach the index: the table
// loader refuses a sheet with a repeated key.)
#include "data/DataSvc.h"
#include "data/DataFixtures.h"
#include "data/DataManager.h"
#include "data/LevelDataSvc.h"
#include "data/SkinDataSvc.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using engine::Json;

namespace {
// Works on any range of pointer-like rows, so one helper serves both stage and skin lists. It
// keeps the order of the range, which lets the comparisons below check order as well as content.
std::vector<int> Ids(const auto& rows) {
    std::vector<int> ids;
    for (const auto& row : rows)
        ids.push_back(row->id());
    return ids;
}

/// Chapter 1 has stages 1 and 2 (in sheet order 2, 1), chapter 3 one stage; 9905 repeats chapter 1's
/// stage 2. Difficulty 2 and 5 have stages, 3 none.
Json LevelsRows() {
    return Json::array({
        {{"id", 9901}, {"chapter", 1}, {"levelIndex", 2}, {"difficulty", 1}},
        {{"id", 9902}, {"chapter", 1}, {"levelIndex", 1}, {"difficulty", 2}},
        {{"id", 9903}, {"chapter", 3}, {"levelIndex", 1}, {"difficulty", 5}},
        {{"id", 9904}, {"chapter", 3}, {"levelIndex", 2}, {"difficulty", 2}},
        {{"id", 9905}, {"chapter", 1}, {"levelIndex", 2}, {"difficulty", 1}},
    });
}

Json SkinRows() {
    // 10002 has type 0 and 10003 has index 0, the two reasons to be left out of the index. 10004
    // and 10005 share type 1 and index 3, so just the first of them is kept.
    return Json::array({
        {{"id", 10001}, {"cherType", 1}, {"cherIndex", 1}, {"skills", "7001,7004"}},
        {{"id", 10002}, {"cherType", 0}, {"cherIndex", 2}, {"skills", "7002,"}},
        {{"id", 10003}, {"cherType", 1}, {"cherIndex", 0}, {"skills", ""}},
        {{"id", 20001}, {"cherType", 2}, {"cherIndex", 1}},
        {{"id", 10004}, {"cherType", 1}, {"cherIndex", 3}},
        {{"id", 10005}, {"cherType", 1}, {"cherIndex", 3}},
    });
}

class DataIndexes : public ::testing::Test {
protected:
    // The order matters: the table source is replaced before DataManager::Instance() is called
    // here, and DataSvc::Init() comes last because it builds its indexes from the loaded rows.
    DataIndexes() {
        // Has to exist before Init runs, or the two messages about repeated pairs would be missed.
        // As they are expected in the constructor, each test of this fixture checks them too.
        kmtest::LogCapture quiet;
        DataManager::SetTableSourceForTest(
            kmtest::TablesWith({{"Levels", LevelsRows()}, {"Skin", SkinRows()}}));
        (void)DataManager::Instance();
        DataSvc::Instance().Init();
        EXPECT_TRUE(quiet.Has("data", "stage 9905: chapter 1 already has a stage 2"));
        EXPECT_TRUE(quiet.Has("data", "skin 10005: type 1 already has a skin at index 3"));
    }
    // Member initialisers run before the constructor body, so these references are taken before
    // the test tables are in place. Init then fills the same objects.
    LevelDataSvc& levels = LevelDataSvc::Instance();
    SkinDataSvc& skins = SkinDataSvc::Instance();
};
} // namespace

TEST_F(DataIndexes, ChaptersListTheirStagesInSheetOrderAndAMissingChapterIsNone) {
    ASSERT_TRUE(levels.GetLevelDataByChapter(1).has_value());
    EXPECT_EQ(Ids(*levels.GetLevelDataByChapter(1)), (std::vector<int>{9901, 9902}));
    EXPECT_EQ(Ids(*levels.GetLevelDataByChapter(3)), (std::vector<int>{9903, 9904}));
    // Chapter 2 lies between two chapters with rows: a gap in the numbering gives an empty
    // optional, not an empty list.
    EXPECT_FALSE(levels.GetLevelDataByChapter(2).has_value());
    EXPECT_EQ(levels.GetLevelDataByChapter_Index(1, 1)->id(), 9902);
    EXPECT_EQ(levels.GetLevelDataByChapter_Index(1, 2)->id(), 9901); // the first of the repeated pair
    // Two different misses with the same null answer: chapter 2 has no rows at all, while chapter
    // 3 exists but stops at stage 2.
    EXPECT_EQ(levels.GetLevelDataByChapter_Index(2, 1), nullptr);
    EXPECT_EQ(levels.GetLevelDataByChapter_Index(3, 7), nullptr);
}

TEST_F(DataIndexes, DifficultiesListTheirStagesAndAMissingOneIsEmpty) {
    EXPECT_EQ(Ids(levels.GetLevelDataByDifficulty(Difficulties::Difficult)), (std::vector<int>{9902, 9904}));
    // 9905 lost its place in chapter 1 to 9901, yet it still counts here: a repeated pair is
    // dropped from the chapter index only.
    EXPECT_EQ(Ids(levels.GetLevelDataByDifficulty(Difficulties::Normal)), (std::vector<int>{9901, 9905}));
    // Unlike a missing chapter, a difficulty without stages gives a plain empty list, so there is
    // no optional to test.
    EXPECT_TRUE(levels.GetLevelDataByDifficulty(Difficulties::Painful).empty());
}

TEST_F(DataIndexes, SkinsWithoutTypeOrIndexAreLeftOut) {
    EXPECT_EQ(Ids(*skins.GetSkinListDataByType(1)), (std::vector<int>{10001, 10004}));
    EXPECT_EQ(Ids(*skins.GetSkinListDataByType(2)), (std::vector<int>{20001}));
    EXPECT_FALSE(skins.GetSkinListDataByType(0).has_value());
    EXPECT_FALSE(skins.GetSkinListDataByType(3).has_value());
    EXPECT_EQ(skins.GetSkinDataByType_Index(1, 3)->id(), 10004);
    EXPECT_EQ(skins.GetSkinDataByType_Index(1, 2), nullptr);
}

TEST_F(DataIndexes, SkillTextsOfASkinSplitAtCommas) {
    const DataManager& dm = DataManager::Instance();
    EXPECT_EQ(skins.GetSkillsBySkin(*dm.GetSkinById(10001)), (std::vector<std::string>{"7001", "7004"}));
    // The split gives one entry more than there are commas, so a trailing comma leaves an empty
    // last entry and an empty text still gives one empty entry. Readers of the result must expect
    // empty strings.
    EXPECT_EQ(skins.GetSkillsBySkin(*dm.GetSkinById(10002)), (std::vector<std::string>{"7002", ""}));
    EXPECT_EQ(skins.GetSkillsBySkin(*dm.GetSkinById(10003)), (std::vector<std::string>{""}));
}

TEST_F(DataIndexes, RunningAgainRebuildsTheSameIndexes) {
    // The fixture has already run Init once. This second run must replace the lists, not add to
    // them.
    DataSvc::Instance().Init();
    EXPECT_EQ(Ids(*levels.GetLevelDataByChapter(1)), (std::vector<int>{9901, 9902}));
    EXPECT_EQ(Ids(*skins.GetSkinListDataByType(1)), (std::vector<int>{10001, 10004}));
    EXPECT_EQ(skins.skillDic.size(), DataManager::Instance().RoleSkills().size());
}

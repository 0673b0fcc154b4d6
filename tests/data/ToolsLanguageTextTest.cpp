// Translated text columns of sheet rows, by language code.
#include "data/ToolsLanguageText.h"
#include "TableFixtures.h"
#include "data/tables/Skin.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

// The row is filled for five languages only, each with a different text, so a match proves the
// column. "it" and the empty code have no column of their own and give the English text.
TEST(ToolsLanguageText, EachCodeReadsItsColumnAndOtherCodesReadEnglish) {
    const auto skin = kmtest::RowFrom<Skin>({{"id", 10001},
                                             {"name", "农夫"},
                                             {"name_e", "Farmer"},
                                             {"name_ge", "Bauer"},
                                             {"name_tc", "農夫"},
                                             {"name_ru", "Фермер"}});
    const std::pair<const char*, const char*> cases[] = {
        {"zh", "农夫"},    {"en", "Farmer"}, {"de", "Bauer"},
        {"zh-TW", "農夫"}, {"it", "Farmer"}, {"", "Farmer"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(Tools::GetLanguageText(code, *skin, "name"), text) << code;

    // The capture starts after the loop, so the column, row type and text found in the log come
    // from the "ru" call alone.
    kmtest::LogCapture logs;
    EXPECT_EQ(Tools::GetLanguageText("ru", *skin, "name"), "Фермер");
    EXPECT_TRUE(logs.Has("Tools", "name_ru"));
    EXPECT_TRUE(logs.Has("Tools", "Skin"));
    EXPECT_TRUE(logs.Has("Tools", "Фермер"));
}

TEST(ToolsLanguageText, AKeyWithoutColumnsIsAnErrorForTheCaller) {
    const auto skin = kmtest::RowFrom<Skin>({{"id", 10001}});
    // Unlike LanguageText, which returns none for a missing family, this function throws, so
    // callers must pass a key the row type has.
    EXPECT_THROW(Tools::GetLanguageText("en", *skin, "detail"), std::out_of_range);
}

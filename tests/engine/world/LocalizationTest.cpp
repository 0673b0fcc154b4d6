// Localisation: languages by code and name, parameterised terms in two languages, the change
// callback, and the missing-term rule.
#include "engine/world/i18n/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/world/assets/Assets.h"
#include "engine/world/i18n/LocalizationParams.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Checks how languages are chosen and how terms are looked up, using the fixture folder's language
// files. A lookup takes the term's text in the current language and fills its {Name} placeholders
// from LocalizationParams components in the scene. Changing the language, or setting a parameter
// with its refresh flag, runs the OnLocalize callbacks. The tests count on English being the
// language at the start.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { Assets::SetRoot("tests/fixtures/world"); }
};

TEST_F(LocalizationTest, TheTenLanguagesGoByCodeAndByName) {
    ASSERT_EQ(Localization::Languages().size(), 10u);
    struct Case {
        const char* code;
        const char* name;
    };
    // Code to name and name to known language are both checked. "zh" and "zh-TW" are separate
    // entries, so the match is on the whole code or name.
    for (const Case& c :
         {Case{"zh", "Chinese"}, Case{"en", "English"}, Case{"ko", "Korean"}, Case{"ja", "Japanese"},
          Case{"es", "Spanish"}, Case{"fr", "French"}, Case{"de", "German"}, Case{"pt", "Portuguese"},
          Case{"ru", "Russian"}, Case{"zh-TW", "Chinese (Traditional)"}}) {
        EXPECT_EQ(Localization::GetLanguageName(c.code), c.name);
        EXPECT_TRUE(Localization::HasLanguage(c.name));
    }
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    kmtest::LogCapture log;
    // An unknown code gives an empty name and an unknown language gives false; neither throws.
    EXPECT_EQ(Localization::GetLanguageName("it"), "");
    EXPECT_FALSE(Localization::HasLanguage("Italian"));
    // SetCurrentLanguage takes a name, while SetCurrentLanguageCode takes a code. A refused name
    // leaves "en" in force.
    EXPECT_FALSE(Localization::SetCurrentLanguage("Italian"));
    EXPECT_EQ(Localization::CurrentLanguageCode(), "en") << "an unknown language changes nothing";
    EXPECT_TRUE(Localization::SetCurrentLanguage("Chinese (Traditional)"));
    EXPECT_EQ(Localization::CurrentLanguageCode(), "zh-TW");
}

TEST_F(LocalizationTest, ParameterisedTermsReadInEitherLanguageFromTheEnabledHolders) {
    GameObject* hub = GameObject::Create("GUIManager");
    auto* params = hub->AddComponent<LocalizationParams>();
    int changes = 0;
    Localization::OnLocalize().Add([&] { ++changes; });
    // The false holds back the callback, so the two sets here leave the count at 0 and the
    // language switch below brings it to 1.
    params->SetParameterValue("TipGetCoinNum", "30", false);
    params->SetParameterValue("TurnLevel", "2", false);

    EXPECT_EQ(Localization::GetTranslation("TipGetCoins"), "You got 30 coins");
    // With false the text comes back with its placeholder unfilled.
    EXPECT_EQ(Localization::GetTranslation("TipGetCoins", false), "You got {TipGetCoinNum} coins");
    // TurnLevel is set and TurnTime is not, so one placeholder is filled and the other stays.
    EXPECT_EQ(Localization::GetTranslation("LevelTurnCountDown"), "Wave 2 in {TurnTime}s")
        << "unset stays as written";

    ASSERT_TRUE(Localization::SetCurrentLanguageCode("zh"));
    EXPECT_EQ(changes, 1);
    // True means that the language is known, not that it changed.
    EXPECT_TRUE(Localization::SetCurrentLanguageCode("zh"));
    EXPECT_EQ(changes, 1) << "no change, no callback";
    EXPECT_EQ(Localization::GetTranslation("TipGetCoins"), "获得30金币");

    // The refresh argument is left out here, and by default the callback runs, taking the count
    // from 1 to 2. The value also fills the placeholder that stayed open in the English text.
    params->SetParameterValue("TurnTime", "5");
    EXPECT_EQ(changes, 2) << "a parameter set with its refresh flag runs the callback";
    EXPECT_EQ(Localization::GetTranslation("LevelTurnCountDown"), "第2波 5秒");

    // A newer holder wins; a switched-off one takes no part; one can be named on its own.
    auto* other = GameObject::Create("Popup")->AddComponent<LocalizationParams>();
    // Both holders now set the same parameter, 30 in the older and 7 in the newer.
    other->SetParameterValue("TipGetCoinNum", "7", false);
    EXPECT_EQ(Localization::GetTranslation("TipGetCoins"), "获得7金币");
    // Naming a holder passes over the newer one, so its 7 does not count.
    EXPECT_EQ(Localization::GetTranslation("TipGetCoins", *params), "获得30金币");
    other->SetEnabled(false);
    EXPECT_EQ(Localization::GetTranslation("TipGetCoins"), "获得30金币");
}

TEST_F(LocalizationTest, AMissingTermGivesItsKeyAndIsLoggedOnce) {
    kmtest::LogCapture log;
    EXPECT_EQ(Localization::GetTranslation("NoSuchTerm"), "NoSuchTerm");
    EXPECT_EQ(Localization::GetTranslation("NoSuchTerm"), "NoSuchTerm");
    EXPECT_FALSE(Localization::HasTerm("NoSuchTerm"));
    int lines = 0;
    // Each matching line adds 1. Two lookups and one HasTerm call have named the term by now, and
    // they may leave one line between them.
    for (const auto& l : log.Lines())
        lines += l.text.find("NoSuchTerm") != std::string::npos;
    EXPECT_EQ(lines, 1);

    // A language without a terms file: every term is its key, with a line saying why.
    ASSERT_TRUE(Localization::SetCurrentLanguageCode("ko"));
    // This term has English and Chinese texts, yet neither stands in for the missing Korean one.
    EXPECT_EQ(Localization::GetTranslation("TipGetCoins"), "TipGetCoins");
    EXPECT_TRUE(log.Has("i18n", "i18n/ko.json"));
}

} // namespace

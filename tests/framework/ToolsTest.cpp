// The shared toolbox: number and time texts as tables, numbers in texts, the language choice, picks and
// shuffles on the seeded source, geometry helpers and delayed actions in game time and frames.
#include "framework/Tools.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/store/PrefStore.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <stdexcept>

// The number is rounded to a whole one first, then scaled, and only then are its decimals cut:
// 12345 becomes 12.345 and loses the 5, and 999999 stays at 999.99K. Values under 1000 show no
// decimals.
TEST(Tools, FormatNumShortensWithCutOffDecimals) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {999.4, "999"},
        {999.5, "1.00K"}, // taken to 1000 first
        {1234, "1.23K"},
        {12345, "12.34K"},
        {999999, "999.99K"},
        {1000000, "1.00M"},
        {1999999, "1.99M"}, // cut off, never brought up
        {1.5e9, "1.50B"},
        {123456789012, "123.45B"},
        {1e15, "1000.00T"}, // "T" is the largest suffix
        {0.4, "0"},
        {-0.4, "0"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(Tools::FormatNum(number, 2), text) << number;
}

// Seconds are cut to whole ones and minutes never roll over into hours, so 6000 gives 100 minutes
// and the first part grows past two digits.
TEST(Tools, GetFormatTimeWritesMinutesAndSeconds) {
    const std::pair<float, const char*> cases[] = {
        {0, "00:00"}, {59.99f, "00:59"}, {75.9f, "01:15"}, {600, "10:00"}, {3600, "60:00"}, {6000, "100:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Tools::GetFormatTime(seconds), text) << seconds;
}

// Everything but digits and points is dropped before parsing: "Lv.3" leaves ".3", hence 0.3, and
// "-7" loses its sign. A rest that can't be read, such as "1.2.3", gives 0.
TEST(Tools, NumbersAreReadFromTheDigitsAndPointsOfAText) {
    const std::pair<const char*, double> cases[] = {
        {"abc", 0}, {"1.2.3", 0}, {"x12.5y", 12.5}, {"-7", 7}, {"Lv.3", 0.3}, {"", 0}, {".", 0}, {"4.", 4},
    };
    for (const auto& [text, number] : cases)
        EXPECT_DOUBLE_EQ(Tools::GetNumberFromString(text), number) << text;
    EXPECT_EQ(Tools::GetStringWithoutNumber("Lv.12 Door"), "Lv Door");
}

namespace {
struct LanguageCase {
    const char* custom; // "CustomLanguage" preference
    const char* locale; // the desktop's LC_ALL
    const char* expected;
};
} // namespace

TEST(Tools, GetLanguagePrefersThePlayersChoiceThenTheSystemLanguage) {
    const char* saved = std::getenv("LC_ALL");
    // Copied because setenv below may invalidate what getenv returned; the pointer itself later
    // just tells an unset variable from an empty one.
    const std::string savedAll = saved ? saved : "";
    // An empty choice lets the locale decide. The region separates the two Chinese entries,
    // encoding and modifier are ignored, and "it_IT" and "C" fall back to English.
    const LanguageCase cases[] = {
        {"ja", "de_DE.UTF-8", "Japanese"}, {"zh-TW", "", "Chinese (Traditional)"},
        {"", "zh_CN.UTF-8", "Chinese"},    {"", "zh_TW.UTF-8", "Chinese (Traditional)"},
        {"", "de_DE.UTF-8", "German"},     {"", "pt_BR.UTF-8@x", "Portuguese"},
        {"", "it_IT.UTF-8", "English"},    {"", "C", "English"},
    };
    for (const LanguageCase& c : cases) {
        kmtest::LogCapture logs;
        engine::PrefStore::Instance().SetString("CustomLanguage", c.custom);
        setenv("LC_ALL", c.locale, 1);
        EXPECT_EQ(Tools::GetLanguage(), c.expected) << c.custom << " " << c.locale;
        if (*c.custom)
            EXPECT_TRUE(logs.Has("Tools", "customLanguage"));
        else
            EXPECT_TRUE(logs.Has("Tools", "language="));
    }
    if (saved)
        setenv("LC_ALL", savedAll.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST(Tools, UnrepeatedPicksAreDistinctAndFollowTheSeed) {
    const std::vector<int> names{10, 11, 12, 13, 14, 15, 16, 17};
    EXPECT_EQ(Tools::GetRandomAmountElementUnRepeat(names, 8), names); // all of them, in order
    EXPECT_EQ(Tools::GetRandomAmountElementUnRepeat(names, 20), names);
    EXPECT_TRUE(Tools::GetRandomAmountElementUnRepeat(names, 0).empty());
    EXPECT_TRUE(Tools::GetRandomAmountElementUnRepeat(names, -1).empty());

    engine::Random::InitState(42);
    // Seven of eight, since asking for all eight returns the list unchanged and would show nothing
    // about drawing. Seeding again with 42 below must repeat both the values and their order.
    const std::vector<int> seven = Tools::GetRandomAmountElementUnRepeat(names, 7);
    ASSERT_EQ(seven.size(), 7u);
    EXPECT_EQ(std::set<int>(seven.begin(), seven.end()).size(), 7u);
    for (int v : seven)
        EXPECT_NE(std::find(names.begin(), names.end(), v), names.end());
    EXPECT_NE(seven, std::vector<int>(names.begin(), names.begin() + 7)); // drawing order, not list order

    engine::Random::InitState(42);
    EXPECT_EQ(Tools::GetRandomAmountElementUnRepeat(names, 7), seven);

    const std::array<int, 3> rooms{1, 2, 3};
    EXPECT_EQ(Tools::GetRandomAmountElementUnRepeat(rooms, 2).size(), 2u);
}

TEST(Tools, ShuffleReachesEveryOrder) {
    std::vector<int> empty, one{5};
    Tools::Shuffle(empty);
    Tools::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});

    engine::Random::InitState(7);
    std::set<std::vector<int>> seen;
    // Three items have 3! = 6 orders, so each gets about a hundred chances. Every pass starts
    // again from 1, 2, 3; a shuffle that had to move every item could reach just two orders.
    for (int i = 0; i < 600; ++i) {
        std::vector<int> spots{1, 2, 3};
        Tools::Shuffle(spots);
        seen.insert(spots);
    }
    EXPECT_EQ(seen.size(), 6u); // the unchanged order included
}

TEST(Tools, ImageSizeAngleAndChildren) {
    // The second size is scaled to fit the first by the smaller ratio, keeping its proportions:
    // min(0.5, 0.25) turns 200 by 200 into 50 by 50. In the next case min(2, 5) enlarges 50 by 10.
    EXPECT_EQ(Tools::GetImageSize({100, 50}, {200, 200}), engine::Vec2(50, 50));
    EXPECT_EQ(Tools::GetImageSize({100, 50}, {50, 10}), engine::Vec2(100, 20));

    auto* a = engine::GameObject::Create("a");
    auto* b = engine::GameObject::Create("b");
    // Degrees from straight up, growing counter-clockwise: left is 90, up and right is -45. Two
    // objects at one point have no direction and give 0.
    const std::pair<engine::Vec3, float> angles[] = {
        {{0, 0, 0}, 0}, {{0, 2, 0}, 0}, {{1, 1, 0}, -45}, {{-1, 0, 0}, 90}, {{0, -3, 0}, 180},
    };
    for (const auto& [where, degrees] : angles) {
        b->transform()->SetPosition(where);
        EXPECT_NEAR(Tools::GetAngle(a, b), degrees, 1e-3) << where.x << "," << where.y;
    }

    auto* panel = engine::GameObject::Create("panel");
    auto* child = engine::GameObject::Create("child", panel->transform());
    auto* grandchild = engine::GameObject::Create("grandchild", child->transform());
    // Switched off by hand so that a recursive HideAllChild(panel, true) would turn it on and be
    // caught. The flag is the active state to set, so true shows the children.
    grandchild->SetActive(false);
    Tools::HideAllChild(panel, false);
    EXPECT_FALSE(child->activeSelf());
    Tools::HideAllChild(panel, true);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(grandchild->activeSelf()); // direct children only
}

TEST(Tools, ATimeTaskWaitsGameTimeAndIsFrozenAtTimeScaleZero) {
    int ran = 0;
    engine::Time::SetTimeScale(0);
    Tools::AddTimeTask([&] { ++ran; }, 100);
    // At scale 0 these frames add no game time; at scale 1 they would last two seconds, far past
    // the 100 ms delay.
    engine::Loop::StepFrames(120);
    EXPECT_EQ(ran, 0);
    engine::Time::SetTimeScale(1);
    engine::Loop::StepFrames(5); // 83 ms
    EXPECT_EQ(ran, 0);
    engine::Loop::StepFrames(2);
    EXPECT_EQ(ran, 1);
}

TEST(Tools, FrameTasksWaitFramesAndAThrowingActionAffectsNothingElse) {
    kmtest::LogCapture logs;
    std::vector<std::string> ran;
    Tools::AddAsFrameTask([&] { ran.push_back("card"); }, 2);
    // Due before the other two recorded actions, so they run only if its exception stops neither
    // the frame loop nor the waiting tasks.
    Tools::AddFrameTask([&] { throw std::runtime_error("action failed"); }, 1);
    // The 3 counts frames here, as the stopped game time below proves.
    Tools::AddAsTimeTask([&] { ran.push_back("later"); }, 3);
    Tools::AddFrameTask({}, 1);
    engine::Time::SetTimeScale(0); // frames still count
    engine::Loop::StepFrames(1);
    EXPECT_TRUE(ran.empty());
    engine::Loop::StepFrames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"card"});
    engine::Loop::StepFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"card", "later"}));
    EXPECT_TRUE(logs.Has("task", "action failed"));
}

// Line breaking and placement of text (with the headless metrics: 0.55 em a character, 0.3 em a
// space, 1 em a CJK character, 1.2 em a line).
#include "engine/view/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
TextSettings Box(float w, float h, TextAnchor a = TextAnchor::UpperLeft) {
    TextSettings s;
    s.fontSize = 10;
    s.alignment = a;
    s.extents = {w, h};
    return s;
}

std::vector<std::string> Lines(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const TextLine& l : r.lines) {
        std::string s;
        // A line may be split into several runs, for example by colour, so they are joined before
        // comparing.
        for (const TextRun& run : l.runs)
            s += run.text;
        out.push_back(s);
    }
    return out;
}

struct WrapCase {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> expected;
};
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}
// Three letters take 16.5 and four take 22, so a width of 20 splits a long word after three. Two
// CJK characters take 20 of 25, and a third would need 30. The mixed text is 10 + 22 + 10 = 42
// wide and stays whole in 50.
const WrapCase kWraps[] = {
    {"FitsOnOneLine", "ab cd", 100, {"ab cd"}},
    // "ab" is 11 wide, a space 3: "ab cd" is 25 and does not fit 20.
    {"BreaksAtSpaces", "ab cd ef", 20, {"ab", "cd", "ef"}},
    {"HonoursNewlines", "ab\ncd", 100, {"ab", "cd"}},
    {"SplitsLongWords", "abcdefgh", 20, {"abc", "def", "gh"}},
    {"BreaksBetweenCjkCharacters", "你好世界", 25, {"你好", "世界"}},
    {"KeepsWordsNextToCjk", "我have猫", 50, {"我have猫"}},
};
class Wraps : public ::testing::TestWithParam<WrapCase> {};
} // namespace

TEST_P(Wraps, BreaksLines) {
    // The height of 1000 keeps vertical truncation out of these cases.
    EXPECT_EQ(Lines(LayoutText(GetParam().text, Box(GetParam().width, 1000))), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Texts, Wraps, ::testing::ValuesIn(kWraps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, AlignsLinesAndBlock) {
    auto r = LayoutText("ab\nabcd", Box(100, 60, TextAnchor::MiddleRight));
    ASSERT_EQ(r.lines.size(), 2u);
    // Each line is aligned by its own width, 11 and 22, while the block of two lines, 24 high, is
    // centred as a whole.
    EXPECT_NEAR(r.lines[0].runs[0].x, 100 - 11, 1e-4);
    EXPECT_NEAR(r.lines[1].runs[0].x, 100 - 22, 1e-4);
    EXPECT_NEAR(r.lines[0].top, (60 - 24) / 2.f, 1e-4);
    auto c = LayoutText("ab", Box(100, 60, TextAnchor::LowerCenter));
    EXPECT_NEAR(c.lines[0].runs[0].x, (100 - 11) / 2.f, 1e-4);
    EXPECT_NEAR(c.lines[0].top, 60 - 12, 1e-4);
}

TEST(TextLayout, TruncatesLinesThatDoNotFitAndReportsFullSize) {
    auto r = LayoutText("a\nb\nc", Box(100, 25));
    EXPECT_EQ(Lines(r), (std::vector<std::string>{"a", "b"}));
    // Two lines need 24 of the 25 available. The third is dropped from the result, but the height
    // still reports all three, 3 * 12 = 36.
    EXPECT_NEAR(r.height, 36, 1e-4);
    TextSettings over = Box(100, 25);
    over.truncate = false;
    EXPECT_EQ(LayoutText("a\nb\nc", over).lines.size(), 3u);
    // The widest line counts, 4 * 5.5 + 3 = 25, and the 1 x 1 box does not cause wrapping.
    EXPECT_NEAR(PreferredTextWidth("ab cd\nx", Box(1, 1)), 25, 1e-4);
}

TEST(TextLayout, RichTextColoursRunsAndDropsUnknownStyling) {
    auto r = LayoutText("<b>a</b><color=#00ff00>b</color><color=nope>c", Box(100, 100));
    ASSERT_EQ(r.lines.size(), 1u);
    ASSERT_EQ(r.lines[0].runs.size(), 3u);
    EXPECT_EQ(r.lines[0].runs[0].text, "a");
    EXPECT_EQ(r.lines[0].runs[1].text, "b");
    EXPECT_EQ(r.lines[0].runs[1].color, (Color{0, 1, 0, 1}));
    // A color tag whose value cannot be read stays in the text as typed, whereas the b tags are
    // removed.
    EXPECT_EQ(r.lines[0].runs[2].text, "<color=nope>c");
    EXPECT_EQ(StripRichText("x<color=red>y</color>"), "xy");
}

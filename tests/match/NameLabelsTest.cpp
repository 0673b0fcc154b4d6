// The walking farmers' name labels: the stacking rule, and the rivals' names at the match start.
#include "MatchFixture.h"
#include "engine/view/TextMesh.h"
#include "match/NameLabels.h"

using engine::Rect;

// Checks the stacking rule on plain rectangles first, then on the labels of a loaded match.
// NameLabels::Raise() takes the boxes and a gap and returns how far each box goes up; the map test
// looks only at the bounds that result on screen, frame by frame.
TEST(NameLabels, OverlappingLabelsStepUpAndSeparateOnesStay) {
    struct Case {
        const char* what;
        std::vector<Rect> boxes;
        std::vector<float> raise;
    };
    // With a gap of 0.1, a box 0.2 high that meets one at the same height goes up 0.3. In the last
    // case the second box rises to 0.3, its top reaches 0.5, and the third must start at 0.6,
    // which is 0.25 above its own 0.35.
    const std::vector<Case> cases = {
        {"apart", {{0, 0, 1, 0.2f}, {1.5f, 0, 1, 0.2f}}, {0, 0}},
        {"side by side, the right one goes up", {{0.9f, 0, 1.2f, 0.2f}, {0, 0, 1.2f, 0.2f}}, {0.3f, 0}},
        {"a row of three stacks", {{0, 0, 1.2f, 0.2f}, {0.9f, 0, 1.2f, 0.2f}, {1.8f, 0, 1.2f, 0.2f}},
         {0, 0.3f, 0}},
        {"a raised label meets the one above it",
         {{0, 0, 1.2f, 0.2f}, {0.5f, 0.1f, 1.2f, 0.2f}, {0.2f, 0.35f, 1.2f, 0.2f}}, {0, 0.2f, 0.25f}},
    };
    for (const Case& c : cases) {
        const std::vector<float> got = NameLabels::Raise(c.boxes, 0.1f);
        ASSERT_EQ(got.size(), c.raise.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.raise[i], 1e-5) << c.what << " #" << i;
    }
}

namespace {
class NameLabelsOnMap : public kmtest::MatchOnMap {};
} // namespace

TEST_F(NameLabelsOnMap, TheRivalsNamesCanBeReadAsTheyLeaveTheHub) {
    Load();
    ASSERT_GE(gm->AIs.size(), 3u);
    for (int frame = 0; frame < 90; ++frame) {
        engine::Loop::StepFrames(1);
        std::vector<std::pair<std::string, Rect>> shown;
        for (const auto& ai : gm->AIs)
            if (ai->NameText && ai->NameText->gameObject()->activeInHierarchy() && !ai->NameText->text.empty())
                shown.emplace_back(ai->NameText->text, ai->NameText->bounds());
        // Without this an empty list would pass the overlap check; later frames may show fewer
        // names.
        if (frame == 0) {
            ASSERT_EQ(shown.size(), gm->AIs.size()) << "every rival shows its name";
        }
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const Rect a = shown[i].second, b = shown[j].second;
                // Strict comparisons, so labels that merely touch do not count as overlapping.
                EXPECT_FALSE(a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax())
                    << "frame " << frame << ": " << shown[i].first << " over " << shown[j].first;
            }
    }
}

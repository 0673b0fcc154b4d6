// Layout groups (padding, spacing, child alignment, grids), content size fitting and immediate
// rebuilds.
#include "UiFixture.h"

#include "engine/view/ui/LayoutElement.h"
#include "engine/view/ui/LayoutGroup.h"
#include "engine/view/ui/LayoutRebuilder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace viewtest;

namespace {
/// Upper-left corner of `rt` relative to the upper-left corner of its parent, y downwards.
Vec2 TopLeftInParent(RectTransform* rt) {
    // The parent must exist and be a RectTransform, because the cast is unchecked and its result
    // is used straight away.
    auto* p = static_cast<RectTransform*>(rt->parent());
    Vec3 c[4];
    rt->GetWorldCorners(c);
    Vec3 pc[4];
    p->GetWorldCorners(pc);
    // Index 1 is the upper-left corner. World y grows upwards, so subtracting the child's y from
    // the parent's gives a distance that grows downwards.
    return {c[1].x - pc[1].x, pc[1].y - c[1].y};
}

// Creates n children named c0, c1 and so on, all at anchored position (0, 0), so any spread
// between them afterwards comes from the layout group. The returned order is the creation order,
// which the expected positions rely on.
std::vector<RectTransform*> Children(RectTransform* parent, int n, Vec2 size) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i)
        out.push_back(MakeRect("c" + std::to_string(i), parent, {0, 0}, size));
    return out;
}

struct RowCase {
    // Also used as the test name suffix, so it must be unique within the table and hold only
    // letters, digits and underscores.
    const char* name;
    TextAnchor alignment;
    std::vector<Vec2> expected; // top-left of each of the three children
};
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

// A 300 x 100 row, padding left 10 right 20 top 5 bottom 15, spacing 8, three fixed 40 x 30 children
// that the group does not size: the block is 3*40 + 2*8 = 136 wide, leaving 300 - 30 - 136 = 134 spare.
const RowCase kRows[] = {
    {"UpperLeft", TextAnchor::UpperLeft, {{10, 5}, {58, 5}, {106, 5}}},
    {"MiddleCenter", TextAnchor::MiddleCenter, {{77, 30}, {125, 30}, {173, 30}}},
    {"LowerRight", TextAnchor::LowerRight, {{144, 55}, {192, 55}, {240, 55}}},
};
class HorizontalRows : public ::testing::TestWithParam<RowCase> {};
} // namespace

TEST_P(HorizontalRows, PlacesChildrenWithPaddingSpacingAndAlignment) {
    RectTransform* row = MakeRect("Row", nullptr, {0, 0}, {300, 100});
    auto* g = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->padding = {10, 20, 5, 15};
    g->spacing = 8;
    g->childAlignment = GetParam().alignment;
    // The group neither sizes the children nor stretches their slots, so the spare space stays
    // outside the block and childAlignment alone decides where it goes.
    g->childControlWidth = g->childControlHeight = false;
    g->childForceExpandWidth = g->childForceExpandHeight = false;
    auto kids = Children(row, 3, {40, 30});
    // Lays the row out at once; there is no canvas here and no frame is stepped.
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Worked through for MiddleCenter: x starts at 10 + 134 / 2 = 77 and advances by 40 + 8 = 48.
    // The height left over is 100 - 20 - 30 = 50, so y is 5 + 25 = 30. LowerRight takes the whole
    // spare space instead: 10 + 134 = 144 and 5 + 50 = 55.
    for (size_t i = 0; i < kids.size(); ++i) {
        EXPECT_NEAR(TopLeftInParent(kids[i]).x, GetParam().expected[i].x, 1e-3) << i;
        EXPECT_NEAR(TopLeftInParent(kids[i]).y, GetParam().expected[i].y, 1e-3) << i;
    }
}
INSTANTIATE_TEST_SUITE_P(Alignments, HorizontalRows, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutGroups, ColumnControlsAndExpandsChildren) {
    RectTransform* col = MakeRect("Column", nullptr, {0, 0}, {200, 400});
    auto* g = col->gameObject()->AddComponent<VerticalLayoutGroup>();
    g->padding = {5, 5, 10, 10};
    g->spacing = 20;
    // The 10 x 10 size is a throwaway: this group keeps its default control over child sizes and
    // overwrites both dimensions.
    auto kids = Children(col, 3, {10, 10});
    // The middle child asks for 100 and no more; the others expand into what is left.
    auto* le = kids[1]->gameObject()->AddComponent<LayoutElement>();
    le->SetPreferredHeight(100);
    le->SetFlexibleHeight(0);
    // With forced expansion off, spare height is shared by the flexible heights set on the
    // children, which lets the middle one stay at 100.
    g->childForceExpandHeight = false;
    kids[0]->gameObject()->AddComponent<LayoutElement>()->SetFlexibleHeight(1);
    kids[2]->gameObject()->AddComponent<LayoutElement>()->SetFlexibleHeight(1);
    LayoutRebuilder::ForceRebuildLayoutImmediate(col);
    // Inner height 380, minus spacing 40 and the fixed 100: 240 shared by the two flexible ones.
    EXPECT_FLOAT_EQ(kids[0]->rect().height, 120);
    EXPECT_FLOAT_EQ(kids[1]->rect().height, 100);
    EXPECT_FLOAT_EQ(kids[2]->rect().height, 120);
    // Width is still controlled and expanded, so a child fills the 200 minus the 5 of padding on
    // either side.
    EXPECT_FLOAT_EQ(kids[0]->rect().width, 190);
    // The sum is 270; adding the last child's 120 gives 390, which meets the bottom padding of 10
    // in a height of 400.
    EXPECT_FLOAT_EQ(TopLeftInParent(kids[2]).y, 10 + 120 + 20 + 100 + 20);
}

TEST(LayoutGroups, InactiveAndIgnoredChildrenTakeNoSlot) {
    RectTransform* row = MakeRect("Row", nullptr, {0, 0}, {300, 50});
    auto* g = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->childControlWidth = g->childForceExpandWidth = false;
    auto kids = Children(row, 3, {50, 50});
    // The first child drops out by being inactive and the second by ignoring layout. If either
    // still took a slot, the third would start at 50 or more instead of 0.
    kids[0]->gameObject()->SetActive(false);
    kids[1]->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_FLOAT_EQ(TopLeftInParent(kids[2]).x, 0);
}

namespace {
struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    // Number of columns or rows for the two fixed constraints; the Flexible case passes 0 and
    // takes its column count from the width.
    int count;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    // Listed in child order, not reading order, so a change of start corner or axis shows up as a
    // reordering of the same kind of cells.
    std::vector<Vec2> expected; // top-left of children 0..4
};
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}
using C = GridLayoutGroup::Constraint;
using K = GridLayoutGroup::Corner;
using A = GridLayoutGroup::Axis;
// A 350 wide grid, padding 10 all round, cells 100 x 50, spacing 10 x 5: three columns fit.
const GridCase kGrids[] = {
    {"FlexibleRows",
     C::Flexible,
     0,
     K::UpperLeft,
     A::Horizontal,
     {{10, 10}, {120, 10}, {230, 10}, {10, 65}, {120, 65}}},
    {"TwoColumns",
     C::FixedColumnCount,
     2,
     K::UpperLeft,
     A::Horizontal,
     {{10, 10}, {120, 10}, {10, 65}, {120, 65}, {10, 120}}},
    {"UpperRightCorner",
     C::FixedColumnCount,
     2,
     K::UpperRight,
     A::Horizontal,
     {{120, 10}, {10, 10}, {120, 65}, {10, 65}, {120, 120}}},
    {"ColumnsFirst",
     C::FixedRowCount,
     2,
     K::UpperLeft,
     A::Vertical,
     {{10, 10}, {10, 65}, {120, 10}, {120, 65}, {230, 10}}},
};
class Grids : public ::testing::TestWithParam<GridCase> {};
} // namespace

// Cells repeat every 100 + 10 = 110 across and 50 + 5 = 55 down, starting at the padding of 10.
// Columns therefore begin at 10, 120 and 230, and rows at 10, 65 and 120.
TEST_P(Grids, PlacesCells) {
    const GridCase& c = GetParam();
    RectTransform* grid = MakeRect("Grid", nullptr, {0, 0}, {350, 400});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->padding = {10, 10, 10, 10};
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    g->constraint = c.constraint;
    g->constraintCount = c.count;
    // The corner changes the order of filling inside the block, not the block's place: with two
    // columns, UpperRight starts at x = 120 and then goes to 10, although the grid is 350 wide.
    g->startCorner = c.corner;
    // A vertical axis fills a column before moving right. With two rows, children 0 and 1 share x
    // = 10, 2 and 3 share 120, and 4 starts the column at 230.
    g->startAxis = c.axis;
    auto kids = Children(grid, 5, {1, 1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    for (size_t i = 0; i < kids.size(); ++i) {
        // The children were created 1 x 1, so this shows that the grid imposes its cell size.
        EXPECT_EQ(kids[i]->rect().size(), Vec2(100, 50));
        EXPECT_NEAR(TopLeftInParent(kids[i]).x, c.expected[i].x, 1e-3) << i;
        EXPECT_NEAR(TopLeftInParent(kids[i]).y, c.expected[i].y, 1e-3) << i;
    }
}
INSTANTIATE_TEST_SUITE_P(Cells, Grids, ::testing::ValuesIn(kGrids),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutGroups, FitterGrowsContentToItsRows) {
    // The height starts at 0, so the final height has to come from the fitter.
    RectTransform* content = MakeRect("Content", nullptr, {0, 0}, {350, 0});
    // With the pivot on the top edge, a growing height extends the rect downwards and leaves its
    // top in place.
    content->SetPivot({.5f, 1});
    auto* g = content->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 100};
    g->spacing = {10, 10};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    // Seven children in three columns fill rows of 3, 3 and 1, hence three cell heights and two
    // gaps.
    Children(content, 7, {1, 1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_FLOAT_EQ(content->rect().height, 3 * 100 + 2 * 10);
}

TEST(LayoutGroups, CanvasLaysOutChangesBeforeDrawing) {
    Canvas* canvas = MakeCanvas();
    RectTransform* row = MakeRect("Row", canvas->transform(), {0, 0}, {300, 50});
    auto* g = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->childControlWidth = g->childForceExpandWidth = false;
    g->spacing = 10;
    auto kids = Children(row, 2, {50, 50});
    // There is no explicit rebuild in this test: the stepped frame must lay the row out by itself.
    Loop::StepFrames(1);
    EXPECT_FLOAT_EQ(TopLeftInParent(kids[1]).x, 60);
    // Resizing a child has to mark the row for layout again. The second child then moves from 50 +
    // 10 = 60 to 80 + 10 = 90.
    kids[0]->SetSizeDelta({80, 50});
    Loop::StepFrames(1);
    EXPECT_FLOAT_EQ(TopLeftInParent(kids[1]).x, 90);
}

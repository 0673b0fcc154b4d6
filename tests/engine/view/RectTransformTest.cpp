// Anchor, pivot and offset maths of UI rectangles, and how they follow their parent.
#include "UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace viewtest;

namespace {
// These tests build small parent and child trees with MakeRect, change anchors, pivot, offsets,
// position or parent, and check the resulting corners and derived values. No frame is stepped, so
// each result must be correct as soon as the setter returns. Where the parent is a root at the
// origin, world coordinates equal the parent's local ones, and world corners can be compared with
// local numbers directly. The table of presets covers the basic formula; the single tests cover
// the ways of changing a rect afterwards.
struct PresetCase {
    const char* name;
    // Anchors are fractions of the parent, and sizeDelta is added to the span between them:
    // StretchAll gives 400 - 20 = 380 by 200 - 10 = 190. anchoredPosition places the pivot
    // relative to the anchors: in Centre the pivot lands on (10, 20), and half the size of 100 x
    // 50 back from it is (-40, -5).
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedInParent; // the rect's corners in the parent's local space
};

// Parent is 400 x 200 with a centred pivot, so its rect runs from (-200, -100) to (200, 100).
const PresetCase kPresets[] = {
    {"Centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {-40, -5, 100, 50}},
    {"TopLeft", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, {-195, 45, 100, 50}},
    {"BottomRight", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {60, 40}, {130, -90, 60, 40}},
    {"StretchAll", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}},
    {"StretchTop", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 30}, {-200, 60, 400, 30}},
    {"StretchLeftColumn", {0, 0}, {0, 1}, {0, .5f}, {20, 0}, {50, -40}, {-180, -80, 50, 160}},
};

void PrintTo(const PresetCase& c, std::ostream* os) {
    *os << c.name;
}

class RectPresets : public ::testing::TestWithParam<PresetCase> {};
} // namespace

TEST_P(RectPresets, PlacesRectInParent) {
    const PresetCase& c = GetParam();
    RectTransform* parent = MakeRect("Parent", nullptr, {0, 0}, {400, 200});
    RectTransform* rt = MakeRect("Child", parent, {0, 0}, {1, 1});
    // Size and position come after anchors and pivot, so the case's own values stand whatever the
    // earlier setters did to them.
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);

    Vec3 corners[4];
    rt->GetWorldCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right; together they fix the whole rect.
    EXPECT_NEAR(corners[0].x, c.expectedInParent.x, 1e-3);
    EXPECT_NEAR(corners[0].y, c.expectedInParent.y, 1e-3);
    EXPECT_NEAR(corners[2].x, c.expectedInParent.xMax(), 1e-3);
    EXPECT_NEAR(corners[2].y, c.expectedInParent.yMax(), 1e-3);
    EXPECT_NEAR(rt->rect().width, c.expectedInParent.width, 1e-3);
    // Offsets are the corners relative to the anchors.
    Vec2 anchorLo{-200 + 400 * c.anchorMin.x, -100 + 200 * c.anchorMin.y};
    // For BottomRight the lower anchor is at (200, -100) and the rect starts at (130, -90), so
    // offsetMin is (-70, 10).
    EXPECT_NEAR(rt->offsetMin().x, c.expectedInParent.x - anchorLo.x, 1e-3);
    EXPECT_NEAR(rt->offsetMin().y, c.expectedInParent.y - anchorLo.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Presets, RectPresets, ::testing::ValuesIn(kPresets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransform, OffsetsMoveOneEdgeOnly) {
    RectTransform* parent = MakeRect("Parent", nullptr, {0, 0}, {400, 200});
    RectTransform* rt = MakeRect("Child", parent, {0, 0}, {100, 100});
    rt->StretchToFill();
    rt->SetOffsetMin({10, 20});
    // The maximum offset is measured from the upper-right anchor, so negative values pull the
    // edges inwards: 200 - 30 = 170 and 100 - 40 = 60.
    rt->SetOffsetMax({-30, -40});
    Rect r = rt->rect();
    EXPECT_FLOAT_EQ(r.width, 400 - 10 - 30);
    EXPECT_FLOAT_EQ(r.height, 200 - 20 - 40);
    Vec3 c[4];
    rt->GetWorldCorners(c);
    EXPECT_FLOAT_EQ(c[0].x, -190);
    EXPECT_FLOAT_EQ(c[0].y, -80);
    EXPECT_FLOAT_EQ(c[2].x, 170);
    EXPECT_FLOAT_EQ(c[2].y, 60);
}

TEST(RectTransform, ChildrenFollowWhenParentResizes) {
    RectTransform* parent = MakeRect("Parent", nullptr, {0, 0}, {400, 200});
    RectTransform* corner = MakeRect("Corner", parent, {0, 0}, {20, 20});
    // Moving the anchors to the parent's upper-right corner keeps the anchored position of (0, 0),
    // so the pivot then sits on that corner.
    corner->SetAnchors({1, 1}, {1, 1});
    RectTransform* fill = MakeRect("Fill", parent, {0, 0}, {0, 0});
    fill->StretchToFill();
    // The parent grows around its centred pivot, which puts its upper-right corner at (300, 150).
    // The anchored child moves there although its own anchored position is unchanged.
    parent->SetSizeDelta({600, 300});
    EXPECT_FLOAT_EQ(corner->position().x, 300);
    EXPECT_FLOAT_EQ(corner->position().y, 150);
    EXPECT_EQ(corner->anchoredPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(fill->rect().width, 600);
}

TEST(RectTransform, MovingByPositionUpdatesAnchoredPosition) {
    RectTransform* parent = MakeRect("Parent", nullptr, {0, 0}, {400, 200});
    RectTransform* rt = MakeRect("Child", parent, {0, 0}, {50, 50});
    // The anchor is now the parent's lower-left corner, (-200, -100). A pivot at the origin is
    // therefore (200, 100) away from it, and one at (-150, -50) is (50, 50) away.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPosition({0, 0, 0});
    EXPECT_EQ(rt->anchoredPosition(), Vec2(200, 100));
    rt->SetLocalPosition({-150, -50, 0});
    EXPECT_EQ(rt->anchoredPosition(), Vec2(50, 50));
}

TEST(RectTransform, ReparentKeepsWorldPositionAndCopiesKeepLayout) {
    RectTransform* a = MakeRect("A", nullptr, {100, 0}, {400, 200});
    RectTransform* b = MakeRect("B", nullptr, {-100, 50}, {300, 300});
    RectTransform* item = MakeRect("Item", a, {30, 40}, {50, 50});
    Vec3 before = item->position();
    item->SetParent(b, true);
    EXPECT_EQ(item->position(), before);
    // The item stands at (130, 40) in the world and B's centre is at (-100, 50), so keeping the
    // place means an anchored position of (230, -10).
    EXPECT_EQ(item->anchoredPosition(), Vec2(before.x + 100, before.y - 50));

    GameObject* copy = Instantiate(item->gameObject(), b);
    // The cast checks that the copy still has a RectTransform and not a plain Transform; the
    // assertion stops the test before a null pointer is used.
    auto* crt = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(crt, nullptr);
    EXPECT_EQ(crt->sizeDelta(), Vec2(50, 50));
    EXPECT_EQ(crt->position(), item->position());
}

TEST(RectTransform, InsetFromParentEdge) {
    RectTransform* parent = MakeRect("Parent", nullptr, {0, 0}, {400, 200});
    RectTransform* rt = MakeRect("Child", parent, {0, 0}, {10, 10});
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 40);
    // Each call sets one axis. The checks below also show that placing the left edge leaves the
    // earlier top inset and height intact.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 25, 80);
    Vec3 c[4];
    rt->GetWorldCorners(c);
    EXPECT_FLOAT_EQ(c[1].x, -200 + 25); // upper-left corner
    EXPECT_FLOAT_EQ(c[1].y, 100 - 15);
    EXPECT_FLOAT_EQ(rt->rect().width, 80);
    EXPECT_FLOAT_EQ(rt->rect().height, 40);
}

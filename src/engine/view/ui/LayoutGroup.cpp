// Layout groups: rows, columns and grids.
#include "engine/view/ui/LayoutGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathJson.h"
#include "engine/view/ui/ComponentKinds.h"
#include "engine/view/ui/LayoutDirty.h"
#include "engine/view/ui/LayoutElement.h"
#include "engine/view/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

// Sizes and places a group's children in rows, columns or a grid. The horizontal input step
// collects rectChildren_, which the later steps on both axes reuse, so it has to run first. Input
// steps turn child sizes into minimum, preferred and flexible totals with padding included; the
// placing steps compare those totals with the rect's real size to share out space. Axis 0 is
// horizontal and 1 vertical, and positions count from the top-left corner, growing downwards.
const FieldTable<RectOffset>& RectOffset::Fields() {
    static const auto t = FieldTable<RectOffset>()
                              .Add("left", &RectOffset::left)
                              .Add("right", &RectOffset::right)
                              .Add("top", &RectOffset::top)
                              .Add("bottom", &RectOffset::bottom);
    return t;
}

// An unknown string reads as the first pair of its list, so the order of the pairs sets the
// default: UpperLeft, Horizontal and Flexible.
NLOHMANN_JSON_SERIALIZE_ENUM(GridLayoutGroup::Corner, {{GridLayoutGroup::Corner::UpperLeft, "UpperLeft"},
                                                       {GridLayoutGroup::Corner::UpperRight, "UpperRight"},
                                                       {GridLayoutGroup::Corner::LowerLeft, "LowerLeft"},
                                                       {GridLayoutGroup::Corner::LowerRight, "LowerRight"}})
NLOHMANN_JSON_SERIALIZE_ENUM(GridLayoutGroup::Axis, {{GridLayoutGroup::Axis::Horizontal, "Horizontal"},
                                                     {GridLayoutGroup::Axis::Vertical, "Vertical"}})
NLOHMANN_JSON_SERIALIZE_ENUM(GridLayoutGroup::Constraint,
                             {{GridLayoutGroup::Constraint::Flexible, "Flexible"},
                              {GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
                              {GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"}})

const FieldTable<LayoutGroup>& LayoutGroup::Fields() {
    static const auto t = FieldTable<LayoutGroup>()
                              .Add("padding", &LayoutGroup::padding)
                              .Add("childAlignment", &LayoutGroup::childAlignment);
    return t;
}
const FieldTable<HorizontalOrVerticalLayoutGroup>& HorizontalOrVerticalLayoutGroup::Fields() {
    using H = HorizontalOrVerticalLayoutGroup;
    static const auto t = FieldTable<H>()
                              .Add("spacing", &H::spacing)
                              .Add("childForceExpandWidth", &H::childForceExpandWidth)
                              .Add("childForceExpandHeight", &H::childForceExpandHeight)
                              .Add("childControlWidth", &H::childControlWidth)
                              .Add("childControlHeight", &H::childControlHeight)
                              .Add("reverseArrangement", &H::reverseArrangement);
    return t;
}
const FieldTable<GridLayoutGroup>& GridLayoutGroup::Fields() {
    using G = GridLayoutGroup;
    static const auto t = FieldTable<G>()
                              .Add("startCorner", &G::startCorner)
                              .Add("startAxis", &G::startAxis)
                              .Add("cellSize", &G::cellSize)
                              .Add("spacing", &G::spacing)
                              .Add("constraint", &G::constraint)
                              .Add("constraintCount", &G::constraintCount);
    return t;
}

// --- LayoutGroup ---------------------------------------------------------------------------------

RectTransform* LayoutGroup::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void LayoutGroup::OnEnable() {
    ui::MarkLayoutDirty();
}
void LayoutGroup::OnDisable() {
    ui::MarkLayoutDirty();
}

// Rebuilds the list from the active direct children, in hierarchy order. The stored pointers are
// raw, so the list holds good only until the children change and must be collected again on the
// next rebuild.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (Transform* t : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!rt || !rt->gameObject()->activeInHierarchy()) continue;
        // One enabled ignorer that says so is enough to leave the child out; a disabled one has no
        // say.
        bool ignore = false;
        for (const auto& c : rt->gameObject()->components())
            if ((ui::KindsOf(c.get()) & ui::kLayoutIgnorer) && c->isActiveAndEnabled() &&
                dynamic_cast<ILayoutIgnorer*>(c.get())->ignoreLayout())
                ignore = true;
        if (!ignore) rectChildren_.push_back(rt);
    }
}

// The totals include the padding. A flexible value of -1 stands for "no opinion", which the grid
// uses on both axes.
void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    (axis == 0 ? totalMin_.x : totalMin_.y) = min;
    (axis == 0 ? totalPreferred_.x : totalPreferred_.y) = preferred;
    (axis == 0 ? totalFlexible_.x : totalFlexible_.y) = flexible;
}

float LayoutGroup::RectSize(int axis) const {
    Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    return axis == 0 ? r.width : r.height;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorX(childAlignment) : AnchorYDown(childAlignment);
}

// Places a block of the given length by the alignment. In a width of 200 with padding 10 on each
// side and a block of 100, the surplus is 80, so an alignment of 0.5 starts it at 10 + 40 = 50. A
// block that is too long makes the surplus negative, and a centred one then sticks out on both
// sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required =
        requiredSpaceWithoutPadding + float(axis == 0 ? padding.horizontal() : padding.vertical());
    float surplus = RectSize(axis) - required;
    return float(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// The size is written before the position, because the position is worked out from sizeDelta.
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
    if (!rect) return;
    Vec2 sd = rect->sizeDelta();
    (axis == 0 ? sd.x : sd.y) = size;
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetSizeDelta(sd);
    SetChildAlongAxis(rect, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
    if (!rect) return;
    // With both anchors on the parent's top-left corner, sizeDelta is the child's real size and
    // the anchored position counts from that corner; the sums below depend on both.
    rect->SetAnchors({0, 1}, {0, 1});
    // The anchored position is that of the pivot, with y pointing up. For pos 10, height 40 and
    // pivot 0.5, y becomes -10 - 20 = -30; for pos 10 and width 100, x becomes 10 + 50 = 60.
    Vec2 ap = rect->anchoredPosition(), sd = rect->sizeDelta(), pv = rect->pivot();
    if (axis == 0)
        ap.x = pos + sd.x * pv.x;
    else
        ap.y = -pos - sd.y * (1 - pv.y);
    rect->SetAnchoredPosition(ap);
}

// --- rows and columns ----------------------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child the group doesn't control keeps its size, so that size is both its minimum and its
    // preferred one and the slot can't shrink below it.
    if (!controlSize) {
        min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their slot grows with the spare space while the child
    // keeps its size and is aligned inside the slot.
    if (forceExpand) flexible = std::max(flexible, 1.f);
}

// Along the group's direction the child sizes add up; across it the largest child decides. The
// control and expand choices must match those in SetChildrenAlongAxis, which shares out space by
// these totals.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    // True when the axis runs across the group: a column on axis 0 or a row on axis 1.
    bool across = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added one spacing but there is one gap fewer than children: three of 50 with
    // spacing 10 sum to 180, less 10 is 170. An empty group has nothing to take back.
    if (!across && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps preferred at or above minimum, so the interpolation divisor in SetChildrenAlongAxis is
    // never negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Needs the totals CalcAlongAxis stored for the same axis and the rect's size on it already
// settled. Across the group each child is handled alone; along it a running position hands out one
// slot after another.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = RectSize(axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float align = GetAlignmentOnAxis(axis);
    bool across = isVertical ^ (axis == 1);
    // Reversing a copy leaves rectChildren_ in hierarchy order for the other axis and later steps.
    std::vector<RectTransform*> order = rectChildren_;
    if (reverseArrangement) std::reverse(order.begin(), order.end());
    auto childSize = [&](RectTransform* c) { return axis == 0 ? c->sizeDelta().x : c->sizeDelta().y; };
    if (across) {
        float inner = size - float(axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : order) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, control, expand, min, preferred, flexible);
            // With size 200 and padding 10 on each side, inner is 180: a child preferring 120 gets
            // 120, a flexible one gets 180, and one with minimum 220 gets 220 and overflows. The
            // inner max keeps the upper bound from falling below the lower, which std::clamp
            // requires.
            float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            float start = GetStartOffset(axis, required);
            // An uncontrolled child is only moved: the difference between slot and child is split
            // by the alignment.
            if (control)
                SetChildAlongAxis(child, axis, start, required);
            else
                SetChildAlongAxis(child, axis, start + (required - childSize(child)) * align);
        }
        return;
    }
    float pos = float(axis == 0 ? padding.left : padding.top);
    float flexMultiplier = 0;
    // Spare space beyond the preferred total goes to flexible children if there are any; otherwise
    // the whole block is shifted by the alignment. The stored total includes padding and
    // GetStartOffset adds it again, so it is taken off in between.
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                           float(axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            flexMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Says how far the children grow from minimum to preferred. Totals of 100 and 200 in a size of
    // 150 give 0.5, so a child of 40 to 80 gets 60. Below the minimum total it stays 0 and the
    // children overflow. Equal totals skip the division, and the minimum is then the preferred
    // size already.
    float lerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        lerp =
            Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : order) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        // With size 300, a preferred total of 200 and a flexible total of 2, the multiplier is 50,
        // so a child preferring 80 with flexible 1 gets 130.
        float s = min + (preferred - min) * lerp + flexible * flexMultiplier;
        if (control)
            SetChildAlongAxis(child, axis, pos, s);
        else
            SetChildAlongAxis(child, axis, pos + (s - childSize(child)) * align);
        // Advances by the slot, not by the child's own size, so an uncontrolled child still takes
        // up its full share.
        pos += s + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call comes first, since it fills the list that CalcAlongAxis measures.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

// --- grid ----------------------------------------------------------------------------------------

namespace {
// Rounds up, so 7 items in lines of 3 need 3 lines. A divisor of zero or less returns n, one item
// per line.
int CeilDiv(int n, int d) {
    return d <= 0 ? n : (n + d - 1) / d;
}
} // namespace

// Widths come from the column count alone, as the rect's width isn't settled yet. Without a
// constraint the minimum is one column and the preferred count makes a near square: 7 children
// give 3. Three columns of 100 with spacing 10 and no padding need 330 - 10 = 320.
void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = int(rectChildren_.size());
    int minCols, prefCols;
    if (constraint == Constraint::FixedColumnCount) {
        minCols = prefCols = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        minCols = prefCols = CeilDiv(n, constraintCount);
    } else {
        minCols = 1;
        prefCols = int(std::ceil(std::sqrt(float(n))));
    }
    float pad = float(padding.horizontal());
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * float(minCols) - spacing.x,
                          pad + (cellSize.x + spacing.x) * float(prefCols) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = int(rectChildren_.size());
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(n, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        // Reads the rect's width, so horizontal layout must be finished before this step. A width
        // of 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns, so 7 children need
        // 3 rows. The small addition keeps a rounding error from dropping a column that fits
        // exactly.
        float width = RectSize(0);
        int cols = std::max(1, int(std::floor((width - float(padding.horizontal()) + spacing.x + 0.001f) /
                                              (cellSize.x + spacing.x))));
        minRows = CeilDiv(n, cols);
    }
    float space = float(padding.vertical()) + (cellSize.y + spacing.y) * float(minRows) - spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

// The horizontal call only sizes the cells, as placing them needs the final height as well as the
// width; the vertical call then sets both coordinates.
void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int n = int(rectChildren_.size());
    if (axis == 0) {
        // Sizes on the horizontal pass, positions on the vertical one.
        for (RectTransform* c : rectChildren_) {
            c->SetAnchors({0, 1}, {0, 1});
            c->SetSizeDelta(cellSize);
        }
        return;
    }
    // The clamps below take n as their upper bound and 1 as their lower, so an empty list has to
    // leave here.
    if (n == 0) return;
    float width = RectSize(0), height = RectSize(1);
    int countX = 1, countY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        // The count is raised to at least 1, as it later serves as a divisor for rows and cell
        // indices.
        countX = std::max(1, constraintCount);
        if (n > countX) countY = CeilDiv(n, countX);
    } else if (constraint == Constraint::FixedRowCount) {
        countY = std::max(1, constraintCount);
        if (n > countY) countX = CeilDiv(n, countY);
    } else {
        countX = cellSize.x + spacing.x <= 0
                     ? INT_MAX
                     : std::max(1, int(std::floor((width - float(padding.horizontal()) + spacing.x + 0.001f) /
                                                  (cellSize.x + spacing.x))));
        countY = cellSize.y + spacing.y <= 0
                     ? INT_MAX
                     : std::max(1, int(std::floor((height - float(padding.vertical()) + spacing.y + 0.001f) /
                                                  (cellSize.y + spacing.y))));
    }
    // The corner's numeric value holds both flips: an odd value mirrors x, and 2 or 3 mirrors y.
    // Reordering the enum would change where grids start.
    int cornerX = int(startCorner) % 2, cornerY = int(startCorner) / 2;
    int perMain, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMain = countX;
        // Counts the columns and rows in use, not those that would fit, so a part-filled grid is
        // aligned by its visible block: 2 children with room for 3 columns give 2 columns and 1
        // row.
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, CeilDiv(n, perMain));
    } else {
        perMain = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, CeilDiv(n, perMain));
    }
    Vec2 required{float(actualX) * cellSize.x + float(actualX - 1) * spacing.x,
                  float(actualY) * cellSize.y + float(actualY - 1) * spacing.y};
    Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        // With 3 cells per line, child 5 lands in column 2 of row 1 when filling by rows, and in
        // column 1 of row 2 when filling by columns.
        int px = startAxis == Axis::Horizontal ? i % perMain : i / perMain;
        int py = startAxis == Axis::Horizontal ? i / perMain : i % perMain;
        // Mirrors inside the used block: with 3 columns in use, column 0 becomes 2. The children
        // keep their order and only the side they start from changes.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        // Passing the size again resets the anchors and cell size along with the position, so this
        // step doesn't depend on the child's earlier size.
        SetChildAlongAxis(rectChildren_[size_t(i)], 0, start.x + (cellSize.x + spacing.x) * float(px),
                          cellSize.x);
        SetChildAlongAxis(rectChildren_[size_t(i)], 1, start.y + (cellSize.y + spacing.y) * float(py),
                          cellSize.y);
    }
}

KM_REGISTER_COMPONENT(LayoutGroup);
KM_REGISTER_FIELDS(LayoutGroup);
KM_REGISTER_COMPONENT_BASE(HorizontalOrVerticalLayoutGroup, LayoutGroup);
KM_REGISTER_FIELDS(HorizontalOrVerticalLayoutGroup);
// Rows and columns add no field table here; their settings are in the tables of the two bases.
KM_REGISTER_COMPONENT_BASE(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup);
KM_REGISTER_COMPONENT_BASE(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup);
KM_REGISTER_COMPONENT_BASE(GridLayoutGroup, LayoutGroup);
KM_REGISTER_FIELDS(GridLayoutGroup);

} // namespace engine

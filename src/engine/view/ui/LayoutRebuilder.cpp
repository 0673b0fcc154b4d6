// The four layout passes over a subtree.
#include "engine/view/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/view/ui/ComponentKinds.h"
#include "engine/view/ui/Layout.h"
#include "engine/view/ui/LayoutDirty.h"
#include "engine/view/ui/RectTransform.h"

#include <vector>

namespace engine {
namespace {
// Lays out a subtree in four recursive walks: measure widths, apply widths, measure heights, apply
// heights. Calculate visits children before their parent, so a group can build on figures that are
// already fresh. Control visits the parent first, so children are arranged inside the size it has
// just been given. Heights come second because they may depend on the final width, as with wrapped
// text. The public rebuild calls differ only in pruning.
template <class I> std::vector<I*> Enabled(const RectTransform* rect, uint32_t kind) {
    std::vector<I*> out;
    for (const auto& c : rect->gameObject()->components())
        if ((ui::KindsOf(c.get()) & kind) && c->isActiveAndEnabled())
            out.push_back(dynamic_cast<I*>(c.get()));
    return out;
}

bool HasGroup(const RectTransform* rect) {
    for (const auto& c : rect->gameObject()->components())
        if (ui::KindsOf(c.get()) & ui::kLayoutGroup) return true;
    return false;
}

// Null for a child that is not a RectTransform, which ends the recursion there.
RectTransform* Child(const RectTransform* rect, int i) {
    return dynamic_cast<RectTransform*>(rect->GetChild(i));
}

/// Children first, then this rect's elements; `prune` skips subtrees with no layout on their root.
void Calculate(RectTransform* rect, bool horizontal, bool prune) {
    if (!rect) return;
    auto elements = Enabled<ILayoutElement>(rect, ui::kLayoutElement);
    // HasGroup also counts disabled groups, so the elements below one are still measured.
    if (prune && elements.empty() && !HasGroup(rect)) return;
    for (int i = 0; i < rect->childCount(); ++i)
        Calculate(Child(rect, i), horizontal, prune);
    for (ILayoutElement* e : elements)
        horizontal ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
}

/// This rect's controllers (self-sizing ones first), then the children.
void Control(RectTransform* rect, bool horizontal, bool prune) {
    if (!rect) return;
    auto controllers = Enabled<ILayoutController>(rect, ui::kLayoutController);
    if (prune && controllers.empty()) return;
    auto run = [&](ILayoutController* c) { horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical(); };
    // Self-sizing controllers settle this rect's size before the others arrange children inside
    // it.
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c)) run(c);
    for (ILayoutController* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c)) run(c);
    for (int i = 0; i < rect->childCount(); ++i)
        Control(Child(rect, i), horizontal, prune);
}

void Rebuild(RectTransform* rect, bool prune) {
    ui::LayoutPassScope scope;
    Calculate(rect, true, prune);
    Control(rect, true, prune);
    Calculate(rect, false, prune);
    Control(rect, false, prune);
}
} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    Rebuild(rect, true);
}
void LayoutRebuilder::RebuildAll(RectTransform* root) {
    Rebuild(root, false);
}
// The argument is unused: the dirty mark names no rect.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform*) {
    ui::MarkLayoutDirty();
}

} // namespace engine

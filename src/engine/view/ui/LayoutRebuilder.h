// Layout passes: an immediate rebuild of one layout root (what screens call after filling a list),
// and the full pass over a canvas that the view runs when anything changed.
#pragma once

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    /// Rebuilds the layout at `rect` now: element sizes bottom-up, then controllers top-down, first
    /// horizontally, then vertically. Subtrees without layout components on their root are skipped.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    /// The same over every rect under `root`, with no skipping.
    static void RebuildAll(RectTransform* root);
    /// Marks layout as due at the next pass.
    static void MarkLayoutForRebuild(RectTransform* rect);
};

} // namespace engine

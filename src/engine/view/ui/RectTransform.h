// The transform of UI objects: a rectangle placed by anchors in its parent's rectangle. anchorMin and
// anchorMax are fractions of the parent's rect, pivot is a fraction of this rect, anchoredPosition is
// the pivot's offset from the anchor reference point (the anchors' point at the pivot's fraction) and
// sizeDelta is the size beyond the anchors' span. These five values are the truth; localPosition
// follows them (and moving the object by localPosition or position updates anchoredPosition). With a
// parent that is not a RectTransform the parent rect is empty, at the parent's origin.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/Transform.h"
#include "engine/view/ui/ResetOnCopy.h"

#include <cstdint>

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() { isRect_ = true; }
    RectTransform(const RectTransform& o);

    static const FieldTable<RectTransform>& Fields();

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z}; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    /// Moves the rect around its anchored position (the pivot stays where it is).
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);

    /// Lower-left and upper-right corners relative to the anchors.
    Vec2 offsetMin() const {
        return anchoredPosition_ - Vec2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
    }
    Vec2 offsetMax() const {
        return anchoredPosition_ + Vec2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
    }
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    /// This rect in local space: its lower-left corner relative to the pivot, and its size.
    Rect rect() const;
    /// The parent's rect (empty when the parent is not a RectTransform).
    Rect parentRect() const;
    /// Corners in local or world space: lower-left, upper-left, upper-right, lower-right.
    void GetLocalCorners(Vec3 out[4]) const;
    void GetWorldCorners(Vec3 out[4]) const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors both ends of `axis` to `edge`, `inset` from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    /// Anchors at the parent's corners with zero offsets: the rect fills its parent.
    void StretchToFill();

    /// Recomputes localPosition from the anchors for this rect and every rect below it.
    void SyncTree();

protected:
    void Awake() override { SyncTree(); }
    void OnEnable() override { SyncTree(); }
    void OnLocalPositionChanged() override;
    void OnTransformParentChanged() override;
    void OnTransformChildrenChanged() override;

private:
    /// SyncTree's walk: placing rects changes no rect's size, so one version bump covers the walk.
    void SyncBranch();
    Vec2 AnchorReference() const;
    void ApplyLocalPosition();
    /// After this rect's size or place changed: children follow, and layout is due.
    void RectChanged();

    Vec2 anchorMin_{.5f, .5f}, anchorMax_{.5f, .5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};
    Vec2 pivot_{.5f, .5f};
    bool applying_ = false;

    // rect() is asked for all the time (drawing, ray casts, layout); it is kept until any rect changes.
    struct RectCache {
        const Transform* parent = nullptr;
        const RectTransform* parentRect = nullptr;
        uint64_t version = 0;
        Rect rect;
    };
    mutable ResetOnCopy<RectCache> cache_;
    const RectTransform* ParentRectTransform() const;
};

} // namespace engine

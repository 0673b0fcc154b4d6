// Anchor and offset maths of UI rectangles.
#include "engine/view/ui/RectTransform.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathJson.h"
#include "engine/view/ui/LayoutDirty.h"

namespace engine {
namespace {
/// Bumped by every change that can move or resize any rect.
uint64_t g_rectVersion = 1;
} // namespace

// The cache is deliberately not copied: the clone starts at version 0, which never equals
// g_rectVersion, so its first rect() call computes afresh.
RectTransform::RectTransform(const RectTransform& o)
    : Transform(o), anchorMin_(o.anchorMin_), anchorMax_(o.anchorMax_),
      anchoredPosition_(o.anchoredPosition_), sizeDelta_(o.sizeDelta_), pivot_(o.pivot_) {
    isRect_ = true;
}

const FieldTable<RectTransform>& RectTransform::Fields() {
    using R = RectTransform;
    static const auto t = FieldTable<R>()
                              .Add("anchorMin", &R::anchorMin_)
                              .Add("anchorMax", &R::anchorMax_)
                              .Add("anchoredPosition", &R::anchoredPosition_)
                              .Add("sizeDelta", &R::sizeDelta_)
                              .Add("pivot", &R::pivot_);
    return t;
}

// Keeps the result of the dynamic_cast until the parent pointer changes. A null parent is looked
// up again each time, which costs little and yields null.
const RectTransform* RectTransform::ParentRectTransform() const {
    RectCache& c = cache_.value;
    if (c.parent != parent() || !c.parent) {
        c.parent = parent();
        c.parentRect = dynamic_cast<const RectTransform*>(c.parent);
    }
    return c.parentRect;
}

Rect RectTransform::parentRect() const {
    const RectTransform* p = ParentRectTransform();
    return p ? p->rect() : Rect{};
}

// Sizes are pulled from the parents on demand, so a stale ancestor is recomputed on the way. With
// a parent 400 wide, anchors 0 to 1, sizeDelta -100 and pivot 0.5, w is 300 and x is -150.
Rect RectTransform::rect() const {
    RectCache& c = cache_.value;
    if (c.version == g_rectVersion && c.parent == parent()) return c.rect;
    Rect pr = parentRect();
    float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    c.rect = {-pivot_.x * w, -pivot_.y * h, w, h};
    c.version = g_rectVersion;
    return c.rect;
}

// The point in the parent's local space from which anchoredPosition is measured. For anchors 0 to
// 1 and pivot 0.25 it lies a quarter of the way across the parent.
Vec2 RectTransform::AnchorReference() const {
    Rect pr = parentRect();
    float fx = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    float fy = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {pr.x + pr.width * fx, pr.y + pr.height * fy};
}

void RectTransform::ApplyLocalPosition() {
    Vec2 p = AnchorReference() + anchoredPosition_;
    Vec3 cur = localPosition();
    // An unchanged position is not written again, which saves a change notification for each rect
    // that stayed put.
    if (cur.x == p.x && cur.y == p.y) return;
    // While this flag is set, OnLocalPositionChanged ignores the move; otherwise it would derive
    // anchoredPosition back from it and let rounding creep into the stored value.
    applying_ = true;
    SetLocalPosition({p.x, p.y, cur.z});
    applying_ = false;
}

void RectTransform::SyncTree() {
    ++g_rectVersion;
    SyncBranch();
}

// The walk ends at a child that is not a RectTransform. Rects below such a child measure against
// an empty parent rect, so nothing that changes up here alters their local position.
void RectTransform::SyncBranch() {
    ApplyLocalPosition();
    // A switched-off branch is brought up to date when it is switched on again (OnEnable).
    for (Transform* c : children())
        if (c->gameObject()->activeSelf())
            if (c->isRectTransform()) static_cast<RectTransform*>(c)->SyncBranch();
}

void RectTransform::RectChanged() {
    ++g_rectVersion;
    ui::MarkLayoutDirty();
    SyncTree();
}

// Handles moves made from outside. The version stays as it is because rect() does not depend on
// anchoredPosition, and the children's local positions are unaffected.
void RectTransform::OnLocalPositionChanged() {
    if (applying_) return;
    Vec3 p = localPosition();
    anchoredPosition_ = Vec2{p.x, p.y} - AnchorReference();
}

void RectTransform::OnTransformParentChanged() {
    // Has to come before AnchorReference, which refreshes the cached parent pointer. After that
    // only the version tells rect() that its stored size belongs to the old parent.
    ++g_rectVersion;
    Vec3 p = localPosition();
    // The local position is kept and the anchored position is derived from it under the new
    // parent.
    anchoredPosition_ = Vec2{p.x, p.y} - AnchorReference();
    RectChanged();
}

void RectTransform::OnTransformChildrenChanged() {
    ui::MarkLayoutDirty();
}

// As in the other plain setters, an equal value returns early, so repeating a layout neither drops
// the cached rects nor marks layout due.
void RectTransform::SetAnchorMin(Vec2 v) {
    if (v == anchorMin_) return;
    anchorMin_ = v;
    RectChanged();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    RectChanged();
}
// Sets both anchors with a single update, so the subtree is not synced with one new and one old
// anchor.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    RectChanged();
}
void RectTransform::SetPivot(Vec2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    RectChanged();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    RectChanged();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    RectChanged();
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_ += Vec2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)};
    RectChanged();
}
// The mirror case: the size grows by d and the pivot moves by its share of d, which leaves
// offsetMin unchanged.
void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += Vec2{d.x * pivot_.x, d.y * pivot_.y};
    RectChanged();
}

void RectTransform::GetLocalCorners(Vec3 out[4]) const {
    Rect r = rect();
    out[0] = {r.x, r.y, 0};
    out[1] = {r.x, r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.y, 0};
}
void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    GetLocalCorners(out);
    for (int i = 0; i < 4; ++i)
        out[i] = TransformPoint(out[i]);
}

// Solves rect()'s size formula for sizeDelta. With a parent 400 wide and anchors 0 to 1, a size of
// 300 needs a sizeDelta of -100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = parentRect();
    Vec2 s = sizeDelta_;
    if (axis == Axis::Horizontal)
        s.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else
        s.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(s);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float a = end ? 1.f : 0.f;
    if (vertical) {
        anchorMin_.y = anchorMax_.y = a;
        sizeDelta_.y = size;
        // The offset runs inward from the edge, hence negative at the top. With inset 10, size 100
        // and pivot 0.5 the pivot sits at -60, which puts the top side at -10.
        anchoredPosition_.y = end ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    } else {
        anchorMin_.x = anchorMax_.x = a;
        sizeDelta_.x = size;
        anchoredPosition_.x = end ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    }
    RectChanged();
}

void RectTransform::StretchToFill() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    RectChanged();
}

KM_REGISTER_COMPONENT_BASE(RectTransform, Transform);
KM_REGISTER_FIELDS(RectTransform);

} // namespace engine

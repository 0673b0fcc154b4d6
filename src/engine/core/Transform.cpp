// Transform maths (2D: rotation about z, per-axis scale) and hierarchy edits.
#include "engine/core/Transform.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Computes 2D placement through a chain of parents and edits that chain. Each transform stores
// position, rotation and scale relative to its parent, and world values are worked out on demand
// by walking up, so a parent's change shows in its descendants without any update step. World
// setters convert through the parent and write the local fields. Reparenting goes through World,
// which links objects and switches them on or off when their effective active state changes.
constexpr float kDegToRad = 3.14159265358979f / 180.f;
Vec3 Rotate(Vec3 v, float degrees) {
    // Unrotated vectors come back exact, with no rounding from the sine and cosine. Positive
    // angles take x towards y: 90 degrees turns (1, 0) into about (0, 1).
    if (degrees == 0) return v;
    float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
} // namespace

// Only the local values are copied, not the parent or child links, so the copy is not part of the
// source's hierarchy.
Transform::Transform(const Transform& o)
    : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_),
      localScale_(o.localScale_) {}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    OnLocalPositionChanged();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->parent_) {
        // Scale, then rotate, then shift, at each level. With scale 2, rotation 90 and position
        // (10, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
        p = {p.x * t->localScale_.x, p.y * t->localScale_.y, p.z * t->localScale_.z};
        p = Rotate(p, t->localRotation_) + t->localPosition_;
    }
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // The root's step first, then down the chain to this one.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition_, -localRotation_);
    // A zero scale flattens its axis and the original coordinate cannot be recovered, so it yields
    // 0 instead of infinity or NaN.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    return {div(p.x, localScale_.x), div(p.y, localScale_.y), div(p.z, localScale_.z)};
}

Vec3 Transform::position() const {
    // The parent's transform is applied, not this one's, since an object's own rotation and scale
    // do not move its origin.
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

float Transform::rotation() const {
    float r = 0;
    for (const Transform* t = this; t; t = t->parent_)
        r += t->localRotation_;
    // The sum is not wrapped: 270 under a parent at 180 gives 450.
    return r;
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
}

void Transform::SetRotation(float degrees) {
    localRotation_ = degrees - (parent_ ? parent_->rotation() : 0.f);
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
}

// Multiplies per axis and ignores rotations between levels, so under a rotated parent with uneven
// scale it is only an approximation.
Vec3 Transform::lossyScale() const {
    Vec3 s{1, 1, 1};
    for (const Transform* t = this; t; t = t->parent_)
        s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
    return s;
}

Vec3 Transform::right() const {
    return Rotate({1, 0, 0}, rotation());
}
Vec3 Transform::up() const {
    return Rotate({0, 1, 0}, rotation());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* g = gameObject();
    // Only an unchanged non-null parent returns early; a root given null again is still relinked.
    if (parent == parent_ && parent) return;
    // A cycle would make every walk up parent_ endless.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        LogError("engine", Str("cannot parent \"", g->name(), "\" under its own descendant"));
        return;
    }
    World& w = World::Get();
    bool wasActive = g->activeInHierarchy();
    // World values are read before the unlinking, while the old parent chain still defines them.
    Vec3 pos = position();
    float rot = rotation();
    Vec3 scale = lossyScale();
    Scene* scene = g->scene();
    Transform* oldParent = parent_;
    w.Unlink(g);
    // A child joins its parent's scene; a new root stays in its own, or takes the default if it
    // has none.
    w.Link(g, parent, parent ? parent->gameObject()->scene() : (scene ? scene : w.ActiveSceneOrDefault()));
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        // A world scale of 4 under a parent of 2 gives 2. Under a parent scale of 0 no local value
        // could restore it, so the world value is stored as is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
    OnTransformParentChanged();
    if (oldParent) oldParent->OnTransformChildrenChanged();
    if (parent) parent->OnTransformChildrenChanged();
    bool nowActive = g->activeInHierarchy();
    if (wasActive != nowActive) {
        if (nowActive)
            w.Activate(g);
        else
            w.Deactivate(g);
    }
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[size_t(index)];
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    std::vector<Transform*> roots;
    if (parent_) {
        list = &parent_->children_;
    } else if (Scene* s = gameObject()->scene()) {
        for (GameObject* r : s->roots())
            roots.push_back(r->transform());
        list = &roots;
    }
    // An object with neither parent nor scene reports 0, the same as a first sibling.
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : int(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& list, auto item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // Clamped after the removal, so the index is the final position: moving A in [A, B, C] to
        // 5 clamps to 2 and gives [B, C, A].
        index = std::clamp(index, 0, int(list.size()));
        list.insert(list.begin() + index, item);
    };
    if (parent_) {
        move(parent_->children_, this);
        parent_->OnTransformChildrenChanged();
    } else if (Scene* s = gameObject()->scene()) {
        move(s->roots_, gameObject());
    }
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to turn an oversized index into the end.
    SetSiblingIndex(1 << 30);
}

// Starts at this transform, so it also returns true when ancestor is the transform itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// Descends one direct child per path segment, taking the first with that name. Empty segments are
// skipped, so "a//b" and "a/" work like "a/b" and "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    size_t start = 0;
    while (t && start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty()) {
            if (end == path.size()) break;
            continue;
        }
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        t = next;
        if (end == path.size()) break;
    }
    // An empty path returns this transform, while a path of slashes alone matches nothing and
    // returns null.
    return const_cast<Transform*>(t == this && !path.empty() ? nullptr : t);
}

KM_REGISTER_COMPONENT(Transform);

} // namespace engine

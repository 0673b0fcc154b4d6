// Transform: position, rotation about z and scale relative to the parent, the parent and the ordered
// children (sibling order is draw order for UI). Every GameObject has exactly one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string_view>
#include <vector>

namespace engine {

class Transform : public Component {
public:
    Transform() { receivesUpdates_ = false; }
    Transform(const Transform& o);

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    /// World position, through every ancestor.
    Vec3 position() const;
    void SetPosition(Vec3 p);
    /// Rotation about z in degrees.
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    float rotation() const;
    void SetRotation(float degrees);
    Vec3 localEulerAngles() const { return {0, 0, localRotation_}; }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(e.z); }
    Vec3 eulerAngles() const { return {0, 0, rotation()}; }
    void SetEulerAngles(Vec3 e) { SetRotation(e.z); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    Vec3 lossyScale() const;
    /// The object's x axis and y axis in world space.
    Vec3 right() const;
    Vec3 up() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    /// Moves under `parent` (nullptr: a root of the parent's scene, or of the current one), at the end of
    /// its children. With worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;

    /// Follows a relative path of child names ("A/B"), inactive children included; nullptr when absent.
    Transform* Find(std::string_view path) const;

    /// A UI RectTransform: the cheap test for code that walks UI trees every frame.
    bool isRectTransform() const { return isRect_; }

protected:
    bool isRect_ = false;
    /// Hook for derived transforms (UI layout) when the parent or a child changes.
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}
    /// Hook for derived transforms when the local position is set.
    virtual void OnLocalPositionChanged() {}

private:
    friend class GameObject;
    friend class World;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

} // namespace engine

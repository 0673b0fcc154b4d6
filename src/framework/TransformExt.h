// Transform helpers of the menu and shop screens: a named component below an object, clearing a list's
// children, world rotation from angles, and every transform of a subtree. Main thread only.
#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <string_view>
#include <vector>

namespace TransformExt {

/// The first T on `t` or below it (inactive ones too when includeInactive), in child order, whose
/// object is named `name`; nullptr when there is none.
template <class T> T* FindComponent(engine::Transform* t, std::string_view name, bool includeInactive) {
    T* found = nullptr;
    if (!t) return nullptr;
    t->gameObject()->Walk(includeInactive, [&](const engine::GameObject* g) {
        if (g->name() == name) found = g->GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

/// Destroys every child, last index first, running `beforeDestroy` (when given) before each. Without
/// destroyImmediate the children stay in place until the end of the frame.
void DestroyAllChilds(engine::Transform* t, bool destroyImmediate,
                      const std::function<void()>& beforeDestroy = {});
/// Sets the world rotation from Euler angles in degrees (only z turns a 2D transform).
void setRotation(engine::Transform* t, engine::Vec3 angles);
/// `t` and the transforms of its active descendants, `t` first, depth-first.
std::vector<engine::Transform*> getChilds(engine::Transform* t);

} // namespace TransformExt

// Transform helpers of the screens.
#include "framework/TransformExt.h"

namespace TransformExt {

void DestroyAllChilds(engine::Transform* t, bool destroyImmediate,
                      const std::function<void()>& beforeDestroy) {
    if (!t) return;
    // A copy, because immediate destruction changes the child list while the loop runs.
    const std::vector<engine::Transform*> children = t->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (beforeDestroy) beforeDestroy();
        if (destroyImmediate)
            engine::DestroyImmediate((*it)->gameObject());
        else
            engine::Destroy((*it)->gameObject());
    }
}

void setRotation(engine::Transform* t, engine::Vec3 angles) {
    if (t) t->SetEulerAngles(angles);
}

// An inactive child is left out with its whole subtree, while `t` itself is listed whatever its
// state. Each child comes before its own descendants: A with children B and D, where B holds C,
// gives A, B, C, D.
std::vector<engine::Transform*> getChilds(engine::Transform* t) {
    std::vector<engine::Transform*> out;
    if (!t) return out;
    out.push_back(t);
    for (engine::Transform* child : t->children())
        if (child->gameObject()->activeInHierarchy())
            for (engine::Transform* d : getChilds(child))
                out.push_back(d);
    return out;
}

} // namespace TransformExt

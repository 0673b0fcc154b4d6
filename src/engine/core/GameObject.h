// GameObject: a named node of a scene with an active flag, a Transform, ordered children and
// components. Created inside the active scene (or under a parent), owned by the engine, destroyed
// through Destroy (end of frame) or DestroyImmediate (now).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;

class GameObject : public Object {
public:
    /// A new active object at the origin, a root of the active scene or the last child of `parent`.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr) {
        return Create<Transform>(std::move(name), parent);
    }
    /// The same, with a derived transform type (RectTransform for UI objects).
    template <class TTransform> static GameObject* Create(std::string name, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, TTransform>);
        return CreateWith(std::move(name), parent, std::make_unique<TTransform>());
    }
    static GameObject* CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    /// It and every ancestor active.
    bool activeInHierarchy() const;
    /// Runs Awake/OnEnable or OnDisable on the affected subtree before it returns.
    void SetActive(bool on);

    /// Adds a component; its Awake (and OnEnable) run before this returns when the object is active.
    template <class T> T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>();
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    /// Adds a component by its registered type name; an unknown name logs an error and gives nullptr.
    Component* AddComponent(std::string_view typeName);
    /// Adds an already made component (used by the scene-file loader and Instantiate).
    Component* AttachComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

    /// The first live component that is a T, or nullptr. Answers are remembered per type until a
    /// component is added or destroyed: a crowd asks the same few questions every step, and a failed
    /// dynamic_cast through a deep hierarchy is dear.
    template <class T> T* GetComponent() const {
        const std::type_info* key = &typeid(T);
        for (const Lookup& l : lookups_)
            if (l.type == key) return static_cast<T*>(const_cast<void*>(l.found));
        T* found = nullptr;
        for (auto& c : components_)
            if (c && !c->destroyed_)
                if ((found = dynamic_cast<T*>(c.get()))) break;
        Remember(key, found);
        return found;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c && !c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// This object first, then its children depth-first in sibling order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](const GameObject* g) {
            found = g->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk(includeInactive, [&](const GameObject* g) {
            for (T* t : g->GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    /// This object first, then each ancestor.
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parentObject())
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls the method registered under `method` on every component; unknown names log.
    void SendMessage(std::string_view method, const std::any& value = {}) const;

    /// The first active object with this name in any loaded scene; "A/B" walks names from a root.
    static GameObject* Find(std::string_view path);

    /// Marked to survive scene changes (moved to the kept scene by DontDestroyOnLoad).
    bool keptAcrossScenes() const;

    GameObject* parentObject() const;

    /// Visits this object and its descendants depth-first while `fn` returns true. Inactive subtrees
    /// are skipped unless includeInactive.
    template <class F> bool Walk(bool includeInactive, F&& fn) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!fn(this)) return false;
        for (Transform* t : transform_->children())
            if (!t->gameObject()->Walk(includeInactive, fn)) return false;
        return true;
    }

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    GameObject() = default;
    Component* Attach(std::unique_ptr<Component> c);
    /// The remembered answers of GetComponent; any change to the component list forgets them all.
    struct Lookup {
        const std::type_info* type;
        const void* found;
    };
    static constexpr size_t kLookups = 8;
    void Remember(const std::type_info* type, const void* found) const {
        if (lookups_.size() < kLookups) {
            lookups_.push_back({type, found});
        } else {
            lookups_[nextLookup_] = {type, found};
            nextLookup_ = (nextLookup_ + 1) % kLookups;
        }
    }
    void ForgetLookups() const {
        lookups_.clear();
        nextLookup_ = 0;
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Lookup> lookups_;
    mutable size_t nextLookup_ = 0;
};

template <class T> T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

/// Destroys at the end of the frame (after `delaySeconds` of scaled time when given). Destroying a
/// GameObject destroys its children and components; destroying a Transform is refused.
void Destroy(Object* object, float delaySeconds = 0);
/// Destroys now: OnDisable and OnDestroy run before this returns; the memory goes at the frame's end.
void DestroyImmediate(Object* object);
/// Moves a root object (or the root of the given object) to the set kept across scene loads.
void DontDestroyOnLoad(GameObject* object);
/// Deep copy of `original` under `parent` (nullptr: a root of the active scene), keeping its local
/// position. Handles inside the copy that point into the original point at the copy's parts.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
template <class T> T* Instantiate(const T* originalComponent, Transform* parent = nullptr) {
    GameObject* g = Instantiate(originalComponent->gameObject(), parent);
    return g ? g->template GetComponent<T>() : nullptr;
}

/// Every object of every loaded scene (kept set included), roots in order, depth-first.
std::vector<GameObject*> AllGameObjects(bool includeInactive);

template <class T> T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* g : AllGameObjects(includeInactive))
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* g : AllGameObjects(includeInactive))
        for (T* t : g->GetComponents<T>())
            out.push_back(t);
    return out;
}

} // namespace engine

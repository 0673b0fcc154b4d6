// JSON form of engine::Ref<T> fields: a reference is written in scene and prefab files as a path to an
// object ("Door", "../Bed", "/Room/Bed"); a component reference names the object that holds it. Paths
// are resolved by the file loader, which sets the active resolver while it reads a file's fields.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace engine {

/// Turns reference paths into objects and back while a file's fields are read or written.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    /// The object at `path`; throws std::runtime_error (naming the path) when there is none.
    virtual GameObject* Resolve(std::string_view path) = 0;
    /// The path under which `target` is written.
    virtual std::string PathOf(const GameObject* target) = 0;
};

/// The resolver in effect on this thread, or nullptr outside file loading.
RefResolver*& ActiveRefResolver();

/// Sets a resolver for the lifetime of this value and restores the previous one after.
class ScopedRefResolver {
public:
    explicit ScopedRefResolver(RefResolver* r) : previous_(ActiveRefResolver()) { ActiveRefResolver() = r; }
    ~ScopedRefResolver() { ActiveRefResolver() = previous_; }
    ScopedRefResolver(const ScopedRefResolver&) = delete;
    ScopedRefResolver& operator=(const ScopedRefResolver&) = delete;

private:
    RefResolver* previous_;
};

namespace detail {
/// The registered name of a component type (or its C++ name), for error lines.
std::string ComponentTypeName(std::type_index type);
/// "/Root/Child/Name" within the object's scene.
std::string ScenePathOf(const GameObject* g);

template <class T> GameObject* RefTargetObject(const Ref<T>& r) {
    T* p = r.get();
    if (!p) return nullptr;
    if constexpr (std::is_base_of_v<GameObject, T>)
        return p;
    else
        return static_cast<Component*>(p)->gameObject();
}
} // namespace detail

} // namespace engine

namespace nlohmann {
template <class T> struct adl_serializer<engine::Ref<T>> {
    template <class J> static void to_json(J& j, const engine::Ref<T>& r) {
        engine::GameObject* g = engine::detail::RefTargetObject(r);
        if (!g) {
            j = nullptr;
            return;
        }
        engine::RefResolver* res = engine::ActiveRefResolver();
        j = res ? res->PathOf(g) : engine::detail::ScenePathOf(g);
    }
    template <class J> static void from_json(const J& j, engine::Ref<T>& r) {
        if (j.is_null()) {
            r = {};
            return;
        }
        if (!j.is_string()) throw std::invalid_argument("a reference must be a path string or null");
        std::string path = j.template get<std::string>();
        if (path.empty()) {
            r = {};
            return;
        }
        engine::RefResolver* res = engine::ActiveRefResolver();
        if (!res) throw std::runtime_error("references can only be read from scene and prefab files");
        engine::GameObject* g = res->Resolve(path);
        if constexpr (std::is_base_of_v<T, engine::GameObject>) {
            r = engine::Ref<T>(g);
        } else {
            static_assert(std::is_base_of_v<engine::Component, T>,
                          "Ref fields point at objects or components");
            T* c = g->template GetComponent<T>();
            if (!c)
                throw std::runtime_error("\"" + path + "\" has no " +
                                         engine::detail::ComponentTypeName(typeid(T)) + " component");
            r = engine::Ref<T>(c);
        }
    }
};
} // namespace nlohmann

// Makes components by type name ("Ability6002") and calls their methods by name (SendMessage,
// Invoke). Each component type registers once, next to its definition, in its .cpp:
//
//   KM_REGISTER_COMPONENT(Door);                      // or KM_REGISTER_COMPONENT_BASE(Door, Ability)
//   KM_REGISTER_METHODS(Door, KM_METHOD(Door, Close), KM_METHOD(Door, Repair));
//
// Methods take no argument or one argument (passed as std::any and cast back). A derived type finds
// its bases' methods. Unknown type or method names are logged errors that do nothing.
//
// Serialised fields (what scene and prefab files may set) come from the type's own field table:
//
//   const engine::FieldTable<Door>& Door::Fields() {
//       static const auto t = engine::FieldTable<Door>().Add("hp", &Door::hp).Add("bed", &Door::bed);
//       return t;
//   }
//   KM_REGISTER_FIELDS(Door);                         // a derived type also sees its bases' fields
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/RefJson.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

/// One serialised field of a component type, reachable without knowing the type.
struct ComponentField {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Json(const Component&)> get;
    /// Throws (a nlohmann::json exception or std::runtime_error) when the value does not fit.
    std::function<void(Component&, const Json&)> set;
    std::function<void*(Component&)> address;
};

/// The frame callbacks a component type has its own body for; the loop calls no others.
enum FramePhase : uint8_t { kUpdatePhase = 1, kFixedUpdatePhase = 2, kLateUpdatePhase = 4, kAllPhases = 7 };

/// Which of Update, FixedUpdate and LateUpdate T (or a base below Component) overrides. A hook
/// that cannot be told apart (not accessible here, ambiguous) counts as overridden.
template <class T> constexpr uint8_t FramePhasesOf() {
    using Hook = void (Component::*)();
    uint8_t phases = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Hook>; }) phases |= kUpdatePhase;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Hook>; })
        phases |= kFixedUpdatePhase;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Hook>; })
        phases |= kLateUpdatePhase;
    return phases;
}

struct ComponentType {
    std::string name;
    uint8_t framePhases = kAllPhases;
    std::type_index type = typeid(void);
    std::type_index base = typeid(Component);
    std::function<std::unique_ptr<Component>()> create;                // empty for abstract types
    std::function<std::unique_ptr<Component>(const Component&)> clone; // empty when not copyable
    std::unordered_map<std::string, std::function<void(Component&, const std::any&)>> methods;
    std::vector<ComponentField> fields; // this type's own fields, in table order
};

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    /// Registers T under `name`; a second registration of the name is refused with an error.
    template <class T, class Base = Component> bool Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType t;
        t.name = std::move(name);
        t.type = typeid(T);
        t.base = typeid(Base);
        t.framePhases = FramePhasesOf<T>();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t.create = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>)
            t.clone = [](const Component& c) {
                return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
            };
        return Add(std::move(t));
    }
    bool Add(ComponentType type);
    /// Registers T's field table (T::Fields()) as its serialised fields.
    template <class T> bool RegisterFields() {
        static_assert(std::is_base_of_v<Component, T> && HasFieldTable<T>);
        std::vector<ComponentField> out;
        for (const FieldInfo<T>& f : T::Fields().Fields()) {
            ComponentField c;
            c.name = f.name;
            c.type = f.type;
            c.get = [get = f.get](const Component& o) { return get(static_cast<const T&>(o)); };
            c.set = [set = f.set](Component& o, const Json& j) { set(static_cast<T&>(o), j); };
            c.address = [address = f.address](Component& o) { return address(static_cast<T&>(o)); };
            out.push_back(std::move(c));
        }
        SetFields(typeid(T), std::move(out));
        return true;
    }
    void SetFields(std::type_index type, std::vector<ComponentField> fields);
    /// The serialised fields of the component's type and of its registered bases, bases first.
    std::vector<const ComponentField*> FieldsOf(const Component& c) const;
    /// The field of that name on the component's type or its bases (the most derived wins), or nullptr.
    const ComponentField* FindField(const Component& c, std::string_view name) const;
    /// Sets every named value in `values` (an object); unknown names and values that do not fit are
    /// listed in the report and change nothing.
    FromJsonReport ReadFields(Component& c, const Json& values) const;
    /// Every serialised field of the component by name.
    Json WriteFields(const Component& c) const;
    void AddMethod(std::type_index type, std::string name,
                   std::function<void(Component&, const std::any&)> fn);

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    /// Makes a component by name; nullptr (and an error line) when the name is unknown or abstract.
    std::unique_ptr<Component> Create(std::string_view name) const;
    /// Copies a component through its type's registration; nullptr when it cannot be copied.
    std::unique_ptr<Component> Clone(const Component& c) const;
    /// The method of that name for this component's type or its bases, or nullptr.
    const std::function<void(Component&, const std::any&)>* FindMethod(const Component& c,
                                                                       std::string_view method) const;
    /// Calls a method by name; false (and an error line) when there is none.
    bool Call(Component& c, std::string_view method, const std::any& value = {}) const;
    std::vector<std::string> Names() const;
    /// The frame phases of the component's type (every phase for a type the registry does not know).
    uint8_t FramePhases(const Component& c) const;

private:
    std::unordered_map<std::string, std::type_index> byName_;
    std::unordered_map<std::type_index, ComponentType> byType_;
};

namespace detail {
template <class T> struct MethodEntry {
    std::string name;
    std::function<void(Component&, const std::any&)> fn;
};
template <class T, class R> MethodEntry<T> MakeMethod(std::string name, R (T::*m)()) {
    return {std::move(name), [m](Component& c, const std::any&) { (static_cast<T&>(c).*m)(); }};
}
template <class T, class R, class A> MethodEntry<T> MakeMethod(std::string name, R (T::*m)(A)) {
    std::string n = name;
    return {std::move(name), [m, n](Component& c, const std::any& v) {
                using V = std::decay_t<A>;
                if (const V* p = std::any_cast<V>(&v)) {
                    (static_cast<T&>(c).*m)(*p);
                } else if (!v.has_value() && std::is_default_constructible_v<V>) {
                    (static_cast<T&>(c).*m)(V{});
                } else {
                    LogError("registry", Str("method ", n, " called with a value of another type"));
                }
            }};
}
template <class T> bool RegisterMethods(std::vector<MethodEntry<T>> entries) {
    for (auto& e : entries)
        ComponentRegistry::Instance().AddMethod(typeid(T), std::move(e.name), std::move(e.fn));
    return true;
}
} // namespace detail

} // namespace engine

#define KM_CAT2(a, b) a##b
#define KM_CAT(a, b) KM_CAT2(a, b)
#define KM_REGISTER_COMPONENT(T)                                                                             \
    static const bool KM_CAT(km_component_registered_, __LINE__) =                                           \
        ::engine::ComponentRegistry::Instance().Register<T>(#T)
#define KM_REGISTER_COMPONENT_BASE(T, Base)                                                                  \
    static const bool KM_CAT(km_component_registered_, __LINE__) =                                           \
        ::engine::ComponentRegistry::Instance().Register<T, Base>(#T)
#define KM_REGISTER_COMPONENT_NAMED(T, Base, Name)                                                           \
    static const bool KM_CAT(km_component_registered_, __LINE__) =                                           \
        ::engine::ComponentRegistry::Instance().Register<T, Base>(Name)
#define KM_REGISTER_FIELDS(T)                                                                                \
    static const bool KM_CAT(km_fields_registered_, __LINE__) =                                              \
        ::engine::ComponentRegistry::Instance().RegisterFields<T>()
#define KM_METHOD(T, Name) ::engine::detail::MakeMethod<T>(#Name, &T::Name)
#define KM_REGISTER_METHODS(T, ...)                                                                          \
    static const bool KM_CAT(km_methods_registered_, __LINE__) =                                             \
        ::engine::detail::RegisterMethods<T>({__VA_ARGS__})

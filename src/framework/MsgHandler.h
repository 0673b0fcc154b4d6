// Calls by name: a method of an object named at run time, and the static members of a type named at run
// time. Instance methods are the component registry's method tables (KM_REGISTER_METHODS next to each
// type); static methods and properties reachable by type name are registered here, next to their type.
// Unknown names are logged errors that do nothing; an exception thrown by the called method reaches the
// caller. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class MsgHandler {
public:
    using Args = std::vector<std::any>;

    /// Calls the method registered as `name` for the target's own class (or a base of it) with the
    /// arguments (none or one, as registered methods take). False, with an error line, when the target is
    /// missing, the class has no such method or there are too many arguments.
    template <class T> static bool SendByMethodName(T* target, std::string_view name, const Args& args = {}) {
        static_assert(std::is_base_of_v<engine::Component, T>);
        return Send(target, name, args);
    }

    /// Calls the static method `name` registered for the type called `typeName`.
    template <class T = void>
    static bool SendByTypeName(std::string_view typeName, std::string_view name, const Args& args = {}) {
        return SendStatic(typeName, name, args);
    }

    /// The value of the static property `name` registered for the type called `typeName`; none, with an
    /// error line, when there is no such property or its value is not a T.
    template <class T>
    static std::optional<T> GetByPropertyName(std::string_view typeName, std::string_view name) {
        std::any value = StaticProperty(typeName, name);
        if (!value.has_value()) return std::nullopt;
        if (const T* v = std::any_cast<T>(&value)) return *v;
        ReportWrongType(typeName, name);
        return std::nullopt;
    }

    /// The field `name` of the target as text (a text as it stands, anything else as JSON); "" when the
    /// type has no such field or its value is null.
    template <class T> static std::string GetObjectPropertyValue(const T& target, std::string_view name) {
        static_assert(engine::HasFieldTable<T>, "the target's type needs a field table");
        const auto* field = T::Fields().Find(name);
        return field ? AsText(field->get(target)) : std::string();
    }

    /// Registers a static method or property of a type for the calls above; a second registration of the
    /// same name is refused with an error. Returns true so that it can initialise a static.
    static bool AddStaticMethod(std::string typeName, std::string name, std::function<void(const Args&)> fn);
    static bool AddStaticProperty(std::string typeName, std::string name, std::function<std::any()> get);

private:
    static bool Send(engine::Component* target, std::string_view name, const Args& args);
    static bool SendStatic(std::string_view typeName, std::string_view name, const Args& args);
    static std::any StaticProperty(std::string_view typeName, std::string_view name);
    static void ReportWrongType(std::string_view typeName, std::string_view name);
    static std::string AsText(const engine::Json& value);
};

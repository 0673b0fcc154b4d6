// Field tables: one declaration per record or component type that maps field names to members.
// Every by-name need (sheet columns, the saved record, remote settings, scene files, window binding)
// reads the same table, so a type's fields are declared exactly once, next to the type.
//
//   struct Levels { int id = 0; std::string map; static const engine::FieldTable<Levels>& Fields(); };
//   const engine::FieldTable<Levels>& Levels::Fields() {
//       static const auto t = engine::FieldTable<Levels>().Add("id", &Levels::id).Add("map", &Levels::map);
//       return t;
//   }
//
// A type with such a table converts to and from nlohmann::json by itself (nested records, vectors and
// maps of records included). Values are read through JsonValue.h: a number that does not fit its
// member is never converted, text must be UTF-8.
#pragma once

#include "engine/core/JsonValue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

template <class T> class FieldTable;

template <class T>
concept HasFieldTable = requires {
    { T::Fields() } -> std::convertible_to<const FieldTable<T>&>;
};

/// Compares names ignoring ASCII case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// One named member of T, reachable as JSON or by address.
template <class T> struct FieldInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Json(const T&)> get;
    std::function<OrderedJson(const T&)> getOrdered;
    /// Reads the member through `reader` (its range policy and notes). Throws BadValue or
    /// json::exception when the value does not fit; the member then keeps its value.
    std::function<void(T&, const Json&, ValueReader&)> read;
    /// The same, refusing numbers out of range and any nested field that does not fit.
    std::function<void(T&, const Json&)> set;
    std::function<void*(T&)> address;
};

template <class T> class FieldTable {
public:
    /// Adds a member under a name; table order is declaration order.
    template <class M> FieldTable& Add(std::string name, M T::*member) {
        FieldInfo<T> f;
        f.name = std::move(name);
        f.type = typeid(M);
        f.get = [member](const T& o) { return Json(o.*member); };
        f.getOrdered = [member](const T& o) { return OrderedJson(o.*member); };
        f.read = [member](T& o, const Json& j, ValueReader& reader) { reader.Read(j, o.*member); };
        f.set = [member](T& o, const Json& j) {
            ValueReader reader;
            reader.Read(j, o.*member);
            if (!reader.invalid.empty())
                throw BadValue(reader.invalid.front().path + ": " + reader.invalid.front().message);
        };
        f.address = [member](T& o) -> void* { return &(o.*member); };
        fields_.push_back(std::move(f));
        return *this;
    }

    const std::vector<FieldInfo<T>>& Fields() const { return fields_; }

    /// The field of that name (exact, or ignoring ASCII case), or nullptr.
    const FieldInfo<T>* Find(std::string_view name, bool ignoreCase = false) const {
        for (const auto& f : fields_)
            if (ignoreCase ? EqualsIgnoreCase(f.name, name) : f.name == name) return &f;
        return nullptr;
    }

    /// Every field, in table order.
    Json ToJson(const T& o) const {
        Json j = Json::object();
        for (const auto& f : fields_)
            j[f.name] = f.get(o);
        return j;
    }
    OrderedJson ToOrderedJson(const T& o) const {
        OrderedJson j = OrderedJson::object();
        for (const auto& f : fields_)
            j[f.name] = f.getOrdered(o);
        return j;
    }

    /// Reads every field present in `j`; absent fields keep their current values. Names without a
    /// field and values that do not fit are listed in the report (the member stays as it was), and so
    /// are numbers read as their nearest bound under OutOfRange::Clamp.
    FromJsonReport FromJson(T& o, const Json& j, bool ignoreCase = false) const {
        return FromJson(o, j, ReadOptions{ignoreCase, OutOfRange::Refuse});
    }
    FromJsonReport FromJson(T& o, const Json& j, const ReadOptions& options) const {
        FromJsonReport r;
        if (!j.is_object()) {
            r.invalid.emplace_back("", "not an object");
            return r;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo<T>* f = Find(it.key(), options.ignoreCase);
            if (!f) {
                r.unknown.push_back(it.key());
                continue;
            }
            ValueReader reader(options.numbers, options.ignoreCase);
            try {
                f->read(o, it.value(), reader);
            } catch (const std::exception& e) {
                r.invalid.emplace_back(f->name, e.what());
            }
            for (auto& n : reader.clamped)
                r.clamped.emplace_back(f->name + n.path, std::move(n.message));
            for (auto& n : reader.invalid)
                r.invalid.emplace_back(f->name + n.path, std::move(n.message));
        }
        return r;
    }

    /// Typed read by name: the member's value when the name exists and its type is exactly V.
    template <class V> std::optional<V> Get(const T& o, std::string_view name) const {
        const FieldInfo<T>* f = Find(name);
        if (!f || f->type != typeid(V)) return std::nullopt;
        return *static_cast<const V*>(f->address(const_cast<T&>(o)));
    }
    /// Typed pointer to a member by name, or nullptr when absent or of another type.
    template <class V> V* Ptr(T& o, std::string_view name) const {
        const FieldInfo<T>* f = Find(name);
        if (!f || f->type != typeid(V)) return nullptr;
        return static_cast<V*>(f->address(o));
    }

private:
    std::vector<FieldInfo<T>> fields_;
};

} // namespace engine

namespace nlohmann {
template <class T> struct adl_serializer<T, std::enable_if_t<engine::HasFieldTable<T>>> {
    template <class J> static void to_json(J& j, const T& o) {
        if constexpr (std::is_same_v<J, engine::OrderedJson>)
            j = T::Fields().ToOrderedJson(o);
        else
            j = T::Fields().ToJson(o);
    }
    template <class J> static void from_json(const J& j, T& o) {
        if constexpr (std::is_same_v<J, engine::Json>) {
            T::Fields().FromJson(o, j);
        } else {
            T::Fields().FromJson(o, engine::Json::parse(j.dump(-1, ' ', false, J::error_handler_t::replace)));
        }
    }
};
} // namespace nlohmann

// The preference accessors of the shared toolbox: typed values kept in the preference store as JSON text
// in a text entry ("3", "[1,2]", "{...}"). The rest of the toolbox joins namespace Tools as it comes.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/store/PrefStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tools {
namespace detail {
template <class T> struct IsOptional : std::false_type {};
template <class U> struct IsOptional<std::optional<U>> : std::true_type {};
} // namespace detail

/// The value stored under `key`: the default of T (0, empty, nullopt) when the key is absent or holds the
/// empty text. Stored text that is not JSON of T throws nlohmann::json::exception to the caller.
template <class T> T GetPreference(std::string_view key) {
    const std::string text = engine::PrefStore::Instance().GetString(key);
    if (text.empty()) return T{};
    const engine::Json value = engine::Json::parse(text);
    if constexpr (detail::IsOptional<T>::value)
        return value.template get<typename T::value_type>();
    else
        return value.template get<T>();
}

/// Stores the JSON text of `value` under `key`; an empty optional is stored as the empty text.
template <class T> void SetPreference(std::string_view key, const T& value) {
    std::string text;
    if constexpr (detail::IsOptional<T>::value) {
        if (value) text = engine::Json(*value).dump();
    } else {
        text = engine::Json(value).dump();
    }
    engine::PrefStore::Instance().SetString(key, text);
}
} // namespace Tools

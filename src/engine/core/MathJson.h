// JSON forms of the maths value types, so field tables can hold vectors, rectangles and colours:
// Vec2 [x, y], Vec3 [x, y, z] (a two-element array leaves z at 0), Vec2Int/Vec3Int likewise,
// Rect [x, y, width, height], Color [r, g, b, a] (alpha 1 when left out) in 0..1.
#pragma once

#include "engine/core/JsonValue.h"
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace detail {
// Components out of range are refused, never converted.
template <class J> float JsonAt(const J& j, size_t i, float fallback) {
    std::string unused;
    return i < j.size() ? ReadReal<float>(j.at(i), OutOfRange::Refuse, unused) : fallback;
}
template <class J> int JsonIntAt(const J& j, size_t i, int fallback) {
    std::string unused;
    return i < j.size() ? ReadInteger<int>(j.at(i), OutOfRange::Refuse, unused) : fallback;
}
/// Throws like nlohmann does when `j` is not an array of at least `n` numbers.
template <class J> void JsonNeedArray(const J& j, size_t n, const char* what) {
    if (!j.is_array() || j.size() < n)
        throw nlohmann::json::type_error::create(302, std::string(what) + " needs an array", &j);
}
} // namespace detail

template <class J> void to_json(J& j, const Vec2& v) {
    j = J::array({v.x, v.y});
}
template <class J> void from_json(const J& j, Vec2& v) {
    detail::JsonNeedArray(j, 2, "Vec2");
    v = {detail::JsonAt(j, 0, 0), detail::JsonAt(j, 1, 0)};
}
template <class J> void to_json(J& j, const Vec3& v) {
    j = J::array({v.x, v.y, v.z});
}
template <class J> void from_json(const J& j, Vec3& v) {
    detail::JsonNeedArray(j, 2, "Vec3");
    v = {detail::JsonAt(j, 0, 0), detail::JsonAt(j, 1, 0), detail::JsonAt(j, 2, 0)};
}
template <class J> void to_json(J& j, const Vec2Int& v) {
    j = J::array({v.x, v.y});
}
template <class J> void from_json(const J& j, Vec2Int& v) {
    detail::JsonNeedArray(j, 2, "Vec2Int");
    v = {detail::JsonIntAt(j, 0, 0), detail::JsonIntAt(j, 1, 0)};
}
template <class J> void to_json(J& j, const Vec3Int& v) {
    j = J::array({v.x, v.y, v.z});
}
template <class J> void from_json(const J& j, Vec3Int& v) {
    detail::JsonNeedArray(j, 2, "Vec3Int");
    v = {detail::JsonIntAt(j, 0, 0), detail::JsonIntAt(j, 1, 0), detail::JsonIntAt(j, 2, 0)};
}
template <class J> void to_json(J& j, const Rect& r) {
    j = J::array({r.x, r.y, r.width, r.height});
}
template <class J> void from_json(const J& j, Rect& r) {
    detail::JsonNeedArray(j, 4, "Rect");
    r = {detail::JsonAt(j, 0, 0), detail::JsonAt(j, 1, 0), detail::JsonAt(j, 2, 0), detail::JsonAt(j, 3, 0)};
}
template <class J> void to_json(J& j, const Color& c) {
    j = J::array({c.r, c.g, c.b, c.a});
}
template <class J> void from_json(const J& j, Color& c) {
    detail::JsonNeedArray(j, 3, "Color");
    c = {detail::JsonAt(j, 0, 1), detail::JsonAt(j, 1, 1), detail::JsonAt(j, 2, 1), detail::JsonAt(j, 3, 1)};
}

} // namespace engine

// A four-float value for sprite borders, paddings and texture rectangles: (left, bottom, right, top)
// or (uMin, vMin, uMax, vMax).
#pragma once

#include "engine/core/Math.h"

#include <ostream>

namespace engine {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vec4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr bool operator==(const Vec4&) const = default;
    constexpr bool IsZero() const { return x == 0 && y == 0 && z == 0 && w == 0; }
};

inline std::ostream& operator<<(std::ostream& os, Vec4 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

} // namespace engine

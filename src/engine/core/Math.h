// Small value types for 2D game maths: vectors, integer cells, rectangles, integer bounds, colours.
#pragma once

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string_view>

namespace engine {

// Plain value types with component-wise arithmetic, plus parsing, comparison, printing and hashing
// helpers. Operations return new values, and the compound assignments are built on the binary
// operators, so each formula is written once. Float interpolation clamps its factor to 0..1, and
// containment tests include the lower edge but not the upper one. The integer vectors have an
// ordering and a hash, so they can be keys in sorted and unordered containers.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths; compare it with a squared limit, such as
    // 25 for a distance of 5.
    constexpr float SqrLength() const { return x * x + y * y; }
    /// Unit vector in the same direction; zero stays zero.
    Vec2 Normalized() const {
        float l = Length();
        // The threshold prevents division by zero or by a tiny length that would magnify rounding
        // noise. (3, 4) has length 5 and gives (0.6, 0.8).
        return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        // A factor outside 0..1 gives an endpoint, never a point beyond it.
        t = std::clamp(t, 0.f, 1.f);
        return a + (b - a) * t;
    }
    /// Moves `from` towards `to` by at most `maxStep`.
    static Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
        Vec2 d = to - from;
        float l = d.Length();
        // Returns the target itself when it is within reach, so repeated calls arrive exactly
        // instead of overshooting. From (0, 0) to (3, 4) with maxStep 2 the result is (1.2, 1.6).
        // The second test keeps the division below away from a near-zero length.
        if (l <= maxStep || l < 1e-6f) return to;
        return from + d / l * maxStep;
    }
};
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vec2 can be passed where a Vec3 is expected. The way back is explicit because
    // it drops z.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr explicit operator Vec2() const { return {x, y}; }
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        float l = Length();
        // Same cutoff as Vec2: lengths up to 1e-5 give the zero vector.
        return l > 1e-5f ? Vec3{x / l, y / l, z / l} : Vec3{};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        t = std::clamp(t, 0.f, 1.f);
        return a + (b - a) * t;
    }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

struct Vec2Int {
    int x = 0, y = 0;
    // Orders by x, then y, so (1, 9) comes before (2, 0). This is a sort order, not a comparison
    // of length.
    constexpr auto operator<=>(const Vec2Int&) const = default;
    constexpr Vec2Int operator+(Vec2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2Int operator-(Vec2Int o) const { return {x - o.x, y - o.y}; }
};

/// An integer cell position (tilemaps use z = 0).
struct Vec3Int {
    int x = 0, y = 0, z = 0;
    constexpr auto operator<=>(const Vec3Int&) const = default;
    constexpr Vec3Int operator+(Vec3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3Int operator-(Vec3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3Int operator*(int s) const { return {x * s, y * s, z * s}; }
};

/// Integer bounds: min inclusive, max exclusive on every axis.
struct BoundsInt {
    Vec3Int min, max;
    // Because max is exclusive, this is the cell count per axis: min 0 and max 3 cover cells 0, 1
    // and 2.
    constexpr Vec3Int size() const { return max - min; }
    constexpr bool Contains(Vec3Int p) const {
        // A flat region still needs max.z = min.z + 1; with equal z limits it contains no cell.
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y && p.z >= min.z && p.z < max.z;
    }
    constexpr bool operator==(const BoundsInt&) const = default;
};

/// An axis-aligned rectangle by its lower-left corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vec2 size() const { return {width, height}; }
    // Rectangles that share an edge never both claim a point on it, and a zero width or height
    // contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    constexpr bool operator==(const Rect&) const = default;
};

/// A colour with float channels 0..1.
struct Color {
    // A default colour is opaque white, which leaves a colour unchanged when multiplied with it.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Lerp(Color a, Color b, float t) {
        t = std::clamp(t, 0.f, 1.f);
        // Alpha is blended like the other channels, and they are not weighted by it.
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

/// Where a colour written in hex keeps its alpha byte, when it has one.
enum class HexAlpha { Last, First }; // "#RRGGBBAA" or "#AARRGGBB"

/// A colour written "#RRGGBB" or, with alpha, in the given order; none when the text is not that.
inline std::optional<Color> ParseHexColor(std::string_view s, HexAlpha alpha) {
    // Seven characters are "#" and three byte pairs, nine add the alpha pair. The size test comes
    // first, so s[0] is not read from empty text.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    auto digit = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    // Filled in the order of the text. With only three pairs the fourth entry stays 1, which makes
    // the colour opaque.
    float channel[4] = {1, 1, 1, 1};
    for (size_t i = 0; 1 + 2 * i < s.size(); ++i) {
        const int hi = digit(s[1 + 2 * i]), lo = digit(s[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Two digits form one byte: "80" is 8 * 16 + 0 = 128, or about 0.502.
        channel[i] = float(hi * 16 + lo) / 255.f;
    }
    // With alpha first, channel[0] holds alpha and the colours follow it. Six-digit text skips
    // this branch whatever order was asked for.
    if (s.size() == 9 && alpha == HexAlpha::First)
        return Color{channel[1], channel[2], channel[3], channel[0]};
    return Color{channel[0], channel[1], channel[2], channel[3]};
}

inline float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline bool Approximately(float a, float b) {
    // The tolerance is relative for magnitudes above 1 and a fixed 1e-6 below. Near 1000 it is
    // about 0.001, so 1000 and 1000.0005 match. A NaN on either side gives false.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

inline std::ostream& operator<<(std::ostream& os, Vec2 v) {
    return os << '(' << v.x << ", " << v.y << ')';
}
inline std::ostream& operator<<(std::ostream& os, Vec3 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
inline std::ostream& operator<<(std::ostream& os, Vec3Int v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
inline std::ostream& operator<<(std::ostream& os, Vec2Int v) {
    return os << '(' << v.x << ", " << v.y << ')';
}

} // namespace engine

template <> struct std::hash<engine::Vec3Int> {
    size_t operator()(const engine::Vec3Int& v) const noexcept {
        // Going through uint32_t gives negative coordinates a defined 32-bit pattern without sign
        // extension. A different multiplier per axis keeps swapped coordinates such as (1, 2, 0)
        // and (2, 1, 0) from cancelling into the same value.
        uint64_t h = uint64_t(uint32_t(v.x)) * 0x9E3779B97F4A7C15ull ^
                     uint64_t(uint32_t(v.y)) * 0xC2B2AE3D27D4EB4Full ^
                     uint64_t(uint32_t(v.z)) * 0x165667B19E3779F9ull;
        // Folds the high bits into the low ones, which matter most in tables that pick a bucket
        // from the low bits.
        return size_t(h ^ (h >> 31));
    }
};
template <> struct std::hash<engine::Vec2Int> {
    size_t operator()(const engine::Vec2Int& v) const noexcept {
        // Hashes like the cell with z = 0, so both types share one mixing formula.
        return std::hash<engine::Vec3Int>()({v.x, v.y, 0});
    }
};

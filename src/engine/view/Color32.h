// 8-bit colour for vertices: each channel clamped to 0..1, times 255, rounded half to even.
#pragma once

#include "engine/core/Math.h"

#include <cmath>
#include <cstdint>

namespace engine {

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    static uint8_t Channel(float v) { return uint8_t(std::nearbyint(Clamp01(v) * 255.f)); }
    static Color32 From(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
    Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

inline Color operator*(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace engine

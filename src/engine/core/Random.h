// The game's one seedable random source. Real draws include both ends; integer draws include the
// lower end and exclude the upper one; an empty or inverted range returns its lower (first) end.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    /// A real number in [min, max].
    static float Range(float min, float max);
    /// An integer in [min, max).
    static int Range(int min, int max);
    /// A real number in [0, 1].
    static float value();
    static uint32_t Next();
};

} // namespace engine

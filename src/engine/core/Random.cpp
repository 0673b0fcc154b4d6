// The game's random source (a Mersenne twister; tests reseed it to a fixed value before each test).
#include "engine/core/Random.h"

#include "engine/core/Reset.h"

#include <chrono>
#include <random>

namespace engine {
namespace {
std::mt19937& Gen() {
    static std::mt19937 g(uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    return g;
}
const bool g_reset = RegisterReset([] { Gen().seed(20260101u); });
} // namespace

void Random::InitState(uint32_t seed) {
    Gen().seed(seed);
}
uint32_t Random::Next() {
    return Gen()();
}
float Random::value() {
    return float(double(Gen()()) / double(std::mt19937::max()));
}

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint32_t span = uint32_t(int64_t(max) - int64_t(min));
    std::uniform_int_distribution<uint32_t> d(0, span - 1);
    return int(int64_t(min) + int64_t(d(Gen())));
}

} // namespace engine

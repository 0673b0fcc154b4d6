/*
 * Sums milliseconds per phase while recording is on, and EndFrame moves those sums into one sample
 * list per phase. Summary ranks copies of the lists, so it can be asked for in the middle of a
 * run. Everything works on one static State; switching off stops recording but keeps the frames
 * gathered so far.
 */
#include "engine/core/FrameStats.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace engine::FrameStats {
namespace {
// Must equal the number of Phase values, because a Phase is cast straight to an array index.
constexpr size_t kPhases = 3;
struct State {
    bool on = false;
    std::array<double, kPhases> current{};
    std::array<std::vector<float>, kPhases> frames;
};
State& S() {
    static State s;
    return s;
}

/// The value at rank ceil(p * n) of the sorted times (nearest-rank percentile).
double Rank(const std::vector<float>& sorted, double p) {
    const size_t n = sorted.size();
    // With 10 samples, p = 0.5 gives rank 5 (index 4) and p = 0.99 gives ceil(9.9) = 10, the
    // largest.
    size_t rank = size_t(std::ceil(p * double(n)));
    // Needs at least one sample; Summary returns early when there are none.
    rank = std::clamp<size_t>(rank, 1, n);
    return sorted[rank - 1];
}

std::string Figures(const char* name, std::vector<float> times) {
    std::sort(times.begin(), times.end());
    char text[160];
    std::snprintf(text, sizeof text, "%s median %.3f ms, p99 %.3f ms, max %.3f ms", name, Rank(times, 0.5),
                  Rank(times, 0.99), double(times.back()));
    return text;
}
} // namespace

void Enable(bool on) {
    S().on = on;
}
bool Enabled() {
    return S().on;
}
void Add(Phase phase, double ms) {
    if (S().on) S().current[size_t(phase)] += ms;
}
void EndFrame() {
    State& s = S();
    if (!s.on) return;
    for (size_t i = 0; i < kPhases; ++i)
        s.frames[i].push_back(float(s.current[i]));
    s.current = {};
}
std::string Summary() {
    const State& s = S();
    const size_t n = s.frames[0].size();
    if (n == 0) return "0 frames";
    return Str(n, " frames; ", Figures("update", s.frames[0]), "; ", Figures("draw list", s.frames[1]), "; ",
               Figures("present", s.frames[2]));
}
void Clear() {
    State& s = S();
    s.current = {};
    for (auto& v : s.frames)
        v.clear();
}

} // namespace engine::FrameStats

// Wall-clock timing of one piece of each benchmark iteration, for the goals that are about the main
// thread's wall time: the median and the slowest run go beside the library's mean as counters.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace kmbench {

/// Collects the wall time of each timed piece; Report() adds "median_ms", "p99_ms" and "max_ms".
class WallTimes {
public:
    template <class F> void Time(F&& piece) {
        const auto start = std::chrono::steady_clock::now();
        piece();
        ms_.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    void Report(benchmark::State& state) {
        if (ms_.empty()) return;
        std::sort(ms_.begin(), ms_.end());
        state.counters["median_ms"] = ms_[ms_.size() / 2];
        state.counters["p99_ms"] = ms_[std::min(ms_.size() - 1, ms_.size() * 99 / 100)];
        state.counters["max_ms"] = ms_.back();
    }

private:
    std::vector<double> ms_;
};

/// The two ways the store can flush, as a benchmark argument: 1 = every write waits for the disk on
/// the caller's thread (the older way), 0 = the default.
inline void FlushArgs(benchmark::internal::Benchmark* b) {
    b->ArgName("full_flush")->Arg(1)->Arg(0)->UseRealTime();
}

} // namespace kmbench

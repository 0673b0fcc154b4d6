// The game-event log.
#include "match/MatchEvents.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace {
// Keeps the match log in one State, built on first use, where Add stamps a text with the time last
// given to SetTime and sends the line to the optional file, the engine log and the list.
struct State {
    std::vector<std::string> lines;
    std::unique_ptr<std::ofstream> file;
    double time = 0;
};
State& S() {
    static State s;
    // A reset empties the lines and the time but leaves an open file in place.
    static const bool reset = engine::RegisterReset([] {
        s.lines.clear();
        s.time = 0;
    });
    (void)reset;
    return s;
}
} // namespace

void MatchEvents::Add(std::string_view text) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.2f ", S().time);
    std::string line = stamp + std::string(text);
    if (S().file) *S().file << line << '\n' << std::flush;
    engine::LogInfo("event", line);
    S().lines.push_back(std::move(line));
}

const std::vector<std::string>& MatchEvents::Lines() {
    return S().lines;
}

void MatchEvents::Clear() {
    S().lines.clear();
}

void MatchEvents::WriteTo(const std::string& path) {
    // The old stream is closed before the new one opens, which matters when both name the same
    // path.
    S().file.reset();
    if (!path.empty()) S().file = std::make_unique<std::ofstream>(path, std::ios::trunc);
}

void MatchEvents::SetTime(double seconds) {
    S().time = seconds;
}

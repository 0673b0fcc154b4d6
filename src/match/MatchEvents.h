// The game-event log of a match: one line per thing that happened in the rules (a state change, a
// payment, a door shutting), stamped with match time only, so two runs with the same seed and input
// give the same log. Tests read the lines; a run writes them to a file when the app names one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class MatchEvents {
public:
    /// Appends "<match time> <text>" (match time with two decimals).
    static void Add(std::string_view text);
    static const std::vector<std::string>& Lines();
    static void Clear();
    /// Every later line is also appended to `path` (empty: none). The file is started afresh.
    static void WriteTo(const std::string& path);
    /// The match time the next lines carry (the match controller sets it each frame).
    static void SetTime(double seconds);
};

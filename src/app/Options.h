// The game's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<long> frames;    // stop after this many frames
    std::optional<double> seconds; // stop after this much game time
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string scene = "Boot";
    std::string script;
    std::string screenshot;
    std::string events; // the match's game-event log goes to this file
    int windowWidth = 540, windowHeight = 960;
    bool windowGiven = false; // --window was on the command line (else a window opens at its kept size)
    bool realtime = false;    // headless: pace frames in real time
    bool help = false;        // print the usage and exit
};

/// Parses argv; on a bad or unknown flag returns nullopt and fills `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
/// Every option and every environment variable the game reads.
std::string Usage();

} // namespace app

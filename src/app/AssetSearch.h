// Where the game binary finds its assets: $KM_ASSETS when set; else beside the binary (an assets/
// folder next to it or in a folder above it, or share/kestrelmoor/assets of an installed tree); else
// the source folder the build was configured from; else the installed data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The folders tried, in order (the binary's own neighbourhood from `exe`).
std::vector<std::filesystem::path> AssetCandidates(const std::filesystem::path& exe);
/// The first candidate that holds the game's scenes and tables, or nullopt.
std::optional<std::filesystem::path> FindAssets(const std::vector<std::filesystem::path>& candidates);

} // namespace app

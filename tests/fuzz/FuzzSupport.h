// What every fuzz target shares: a data folder of its own, the repository's assets, logs kept quiet,
// and fresh singletons before each input, so one input never sees another's state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace kmfuzz {

/// Prepares the process once (first call) and resets every singleton (each call). Call it first in
/// LLVMFuzzerTestOneInput.
void FreshState();

/// The process's own temporary folder (also the engine's data folder).
std::filesystem::path WorkDir();

/// The repository's assets/ folder.
std::filesystem::path SourceAssets();

/// The input as text.
inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// Writes `bytes` to `file` whole (creating its folder).
void WriteFile(const std::filesystem::path& file, const std::string& bytes);

} // namespace kmfuzz

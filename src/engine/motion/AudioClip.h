// A sound clip: a WAV or OGG file under assets/audio/, known by name, with its length when the file
// says it (WAV). Clips are small values; the audio backend loads the samples by path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct AudioClip {
    std::string name;
    std::filesystem::path path;
    /// Seconds of sound; 0 when unknown.
    double length = 0;

    /// The clip audio/<name>.wav (or .ogg) of the asset folder, found once per run. A missing file
    /// logs an error (once) and gives nullopt.
    static std::optional<AudioClip> Load(std::string_view name);
    /// The clip at a path (tests, tools); nullopt when there is no such file.
    static std::optional<AudioClip> FromFile(const std::filesystem::path& path);
};

/// Seconds of sound in a PCM WAV file, or 0 when the file is not one.
double WavLength(const std::filesystem::path& path);

} // namespace engine

// The image files sprites are cut from, by id. The view layer only knows their path and pixel size;
// a drawing backend loads the pixels itself on first use. Id 0 is "no texture" (plain white).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

using TextureId = int;

struct TextureInfo {
    std::filesystem::path path;
    int width = 0, height = 0;
    bool svg = false;
};

class Textures {
public:
    /// The id of an image file, registering it on first use; nullopt (and a log line) when the file
    /// is missing or its size cannot be read.
    static std::optional<TextureId> Register(const std::filesystem::path& path);
    /// Info of a registered id; nullptr for 0 or an unknown id.
    static const TextureInfo* Get(TextureId id);
    /// Reads the pixel size from a PNG header or an SVG's width/height (or viewBox); nullopt otherwise.
    static std::optional<std::pair<int, int>> ReadImageSize(const std::filesystem::path& path);
};

} // namespace engine

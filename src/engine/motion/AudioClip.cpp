// Finding clips and reading the length of WAV files.
#include "engine/motion/AudioClip.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/world/assets/Assets.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>

namespace engine {
namespace {
// Clips by name, found once per run (a miss is remembered too, so it logs once).
std::map<std::string, std::optional<AudioClip>, std::less<>>& Found() {
    // An empty optional marks a name that was looked up and not found.
    static std::map<std::string, std::optional<AudioClip>, std::less<>> m;
    return m;
}
const bool g_reset = RegisterReset([] { Found().clear(); });

// Builds the number byte by byte, lowest first, so the host's byte order does not matter: 10 B1 02
// 00 (hex) is 176400.
uint32_t ReadU32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
} // namespace

// Divides the data chunk's size by the byte rate: 352800 bytes at 176400 per second last 2
// seconds.
double WavLength(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12)) return 0;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return 0;
    uint32_t byteRate = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const uint32_t size = ReadU32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
            byteRate = ReadU32(fmt + 8);
            // Skips what follows the 16 bytes read, plus the pad byte after an odd size: size 18
            // skips 2.
            in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The format chunk must come first; without its byte rate the length is unknown.
            return byteRate ? double(size) / byteRate : 0;
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
        }
    }
    return 0;
}

std::optional<AudioClip> AudioClip::FromFile(const std::filesystem::path& path) {
    std::error_code ec;
    // The error-code form makes an unreadable path count as no file instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    AudioClip c;
    c.name = path.stem().string();
    c.path = path;
    c.length = path.extension() == ".wav" ? WavLength(path) : 0;
    return c;
}

std::optional<AudioClip> AudioClip::Load(std::string_view name) {
    auto& found = Found();
    if (auto it = found.find(name); it != found.end()) return it->second;
    std::optional<AudioClip> clip;
    // The .wav is tried first and wins when both files exist.
    for (const char* ext : {".wav", ".ogg"})
        if (auto path = Assets::Resolve("audio/" + std::string(name) + ext);
            path && (clip = FromFile(*path))) {
            // FromFile names the clip by its file stem, which would lose a folder part: "ui/click"
            // would become "click".
            clip->name = std::string(name);
            break;
        }
    if (!clip) LogError("sound", Str("no clip ", name, " in ", (Assets::Root() / "audio").string()));
    found.emplace(std::string(name), clip);
    return clip;
}

} // namespace engine

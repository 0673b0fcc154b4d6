// Texture table and image size sniffing (PNG header, SVG root attributes).
#include "engine/view/Texture.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

namespace engine {
namespace {
struct TextureTable {
    std::vector<TextureInfo> list; // id - 1
    std::map<std::string, TextureId> byPath;
};
TextureTable g_textures;
const bool g_reset = RegisterReset([] { g_textures = TextureTable{}; });

std::optional<std::pair<int, int>> PngSize(std::ifstream& in) {
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(sig, sig + 8, h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR")
        return std::nullopt;
    auto be = [&](int at) {
        return int(uint32_t(h[at]) << 24 | uint32_t(h[at + 1]) << 16 | uint32_t(h[at + 2]) << 8 | h[at + 3]);
    };
    int w = be(16), hgt = be(20);
    if (w <= 0 || hgt <= 0) return std::nullopt;
    return std::make_pair(w, hgt);
}

/// A length attribute in user units ("64", "64px", "64.5"); nullopt for relative units such as "%".
std::optional<float> SvgLength(const std::string& tag, const char* name) {
    std::regex re(std::string("\\s") + name + "\\s*=\\s*[\"']\\s*([0-9.]+)\\s*(px)?\\s*[\"']");
    std::smatch m;
    if (!std::regex_search(tag, m, re)) return std::nullopt;
    float v = std::strtof(m[1].str().c_str(), nullptr);
    return v > 0 ? std::optional<float>(v) : std::nullopt;
}

std::optional<std::pair<int, int>> SvgSize(std::ifstream& in) {
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    auto start = text.find("<svg");
    if (start == std::string::npos) return std::nullopt;
    auto end = text.find('>', start);
    std::string tag = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    auto w = SvgLength(tag, "width"), h = SvgLength(tag, "height");
    if (!w || !h) {
        std::regex vb("viewBox\\s*=\\s*[\"']\\s*[-0-9.]+[\\s,]+[-0-9.]+[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)");
        std::smatch m;
        if (!std::regex_search(tag, m, vb)) return std::nullopt;
        w = std::strtof(m[1].str().c_str(), nullptr);
        h = std::strtof(m[2].str().c_str(), nullptr);
    }
    int wi = int(std::lround(*w)), hi = int(std::lround(*h));
    if (wi <= 0 || hi <= 0) return std::nullopt;
    return std::make_pair(wi, hi);
}
} // namespace

std::optional<std::pair<int, int>> Textures::ReadImageSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    if (path.extension() == ".svg") return SvgSize(in);
    return PngSize(in);
}

std::optional<TextureId> Textures::Register(const std::filesystem::path& path) {
    std::string key = path.lexically_normal().string();
    if (auto it = g_textures.byPath.find(key); it != g_textures.byPath.end()) return it->second;
    auto size = ReadImageSize(path);
    if (!size) {
        LogOnce(LogLevel::Warn, "sprite", Str("cannot read image ", key));
        return std::nullopt;
    }
    g_textures.list.push_back({path, size->first, size->second, path.extension() == ".svg"});
    TextureId id = TextureId(g_textures.list.size());
    g_textures.byPath[key] = id;
    return id;
}

const TextureInfo* Textures::Get(TextureId id) {
    if (id <= 0 || size_t(id) > g_textures.list.size()) return nullptr;
    return &g_textures.list[size_t(id - 1)];
}

} // namespace engine

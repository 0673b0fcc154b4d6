// Texture table and image size sniffing (PNG header, SVG root attributes).
#include "engine/view/Texture.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <string_view>
#include <vector>

namespace engine {
namespace {
// Register changes both members together: it appends to `list` and stores the new id in `byPath`.
// An id is the entry's position plus one, so removing or reordering single entries would make ids
// already handed out point at other images.
struct TextureTable {
    std::vector<TextureInfo> list; // id - 1
    std::map<std::string, TextureId> byPath;
};
TextureTable g_textures;
// Initialising this constant is what registers the hook. Once the hook has run, ids start from 1
// again, so an id kept from before it can name a different image.
const bool g_reset = RegisterReset([] { g_textures = TextureTable{}; });

// The first 24 bytes are enough: signature in 0-7, chunk length in 8-11, the type "IHDR" in 12-15,
// width in 16-19 and height in 20-23. A shorter file fails the read and gives nullopt.
std::optional<std::pair<int, int>> PngSize(std::ifstream& in) {
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(sig, sig + 8, h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR")
        return std::nullopt;
    // PNG stores integers with the high byte first: 0, 0, 1, 0x40 gives 320. The casts keep the
    // top byte's shift unsigned; a value too big for int turns negative and is rejected below.
    auto be = [&](int at) {
        return int(uint32_t(h[at]) << 24 | uint32_t(h[at + 1]) << 16 | uint32_t(h[at + 2]) << 8 | h[at + 3]);
    };
    int w = be(16), hgt = be(20);
    if (w <= 0 || hgt <= 0) return std::nullopt;
    return std::make_pair(w, hgt);
}

bool SvgSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool SvgNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}
// Stops at s.size() when only spaces remain, so callers compare the result with the size before
// indexing.
size_t SkipSpaces(std::string_view s, size_t i) {
    while (i < s.size() && SvgSpace(s[i]))
        ++i;
    return i;
}
// The run of characters from `i` that `keep` accepts, as [i, returned end).
template <class F> size_t Run(std::string_view s, size_t i, F keep) {
    while (i < s.size() && keep(s[i]))
        ++i;
    return i;
}
// strtof needs a terminated string, which a string_view does not promise, hence the copy.
float Number(std::string_view s, size_t from, size_t to) {
    return std::strtof(std::string(s.substr(from, to - from)).c_str(), nullptr);
}

/// A length attribute in user units ("64", "64px", "64.5"); nullopt for relative units such as "%".
/// The first `name` after a space whose value reads as one counts.
std::optional<float> SvgLength(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // The space before the name keeps "stroke-width" from passing for "width"; testing `at`
        // first keeps the index from going below zero.
        if (at == 0 || !SvgSpace(tag[at - 1])) continue;
        size_t i = SkipSpaces(tag, at + name.size());
        if (i >= tag.size() || tag[i] != '=') continue;
        i = SkipSpaces(tag, i + 1);
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const size_t from = SkipSpaces(tag, i + 1);
        // Signs, exponents and "%" are outside the run. "-5" leaves it empty, while "50%" stops at
        // a character that is not the closing quote, so both are passed over.
        const size_t to = Run(tag, from, SvgNumberChar);
        if (to == from) continue;
        i = SkipSpaces(tag, to);
        if (tag.substr(i, 2) == "px") i = SkipSpaces(tag, i + 2);
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const float v = Number(tag, from, to);
        // A zero ends the search instead of trying a later match, and SvgSize then turns to the
        // viewBox.
        return v > 0 ? std::optional<float>(v) : std::nullopt;
    }
    return std::nullopt;
}

/// The width and height of the first `viewBox="x y w h"` (spaces or commas between) in `tag`.
std::optional<std::pair<float, float>> SvgViewBox(std::string_view tag) {
    auto separators = [](char c) { return SvgSpace(c) || c == ','; };
    auto signedNumber = [](char c) { return SvgNumberChar(c) || c == '-'; };
    for (size_t at = tag.find("viewBox"); at != std::string_view::npos; at = tag.find("viewBox", at + 1)) {
        size_t i = SkipSpaces(tag, at + 7);
        if (i >= tag.size() || tag[i] != '=') continue;
        i = SkipSpaces(tag, i + 1);
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        i = SkipSpaces(tag, i + 1);
        bool ok = true;
        // Each pass needs a number and a separator after it, which leaves `i` on the width. For "0
        // 0 24 12" the passes consume "0 " twice and stop at "24".
        for (int k = 0; k < 2 && ok; ++k) { // x and y
            const size_t end = Run(tag, i, signedNumber);
            const size_t next = Run(tag, end, separators);
            ok = end > i && next > end;
            i = next;
        }
        if (!ok) continue;
        // Width and height are read without a sign, so a negative one gives an empty run and the
        // match is skipped.
        const size_t wEnd = Run(tag, i, SvgNumberChar);
        const size_t hFrom = Run(tag, wEnd, separators);
        const size_t hEnd = Run(tag, hFrom, SvgNumberChar);
        if (wEnd == i || hFrom == wEnd || hEnd == hFrom) continue;
        return std::make_pair(Number(tag, i, wEnd), Number(tag, hFrom, hEnd));
    }
    return std::nullopt;
}

// The opening <svg ...> tag, read from the start of the file only as far as its end.
std::optional<std::string> SvgOpeningTag(std::ifstream& in) {
    std::string text;
    char chunk[2048];
    size_t start = std::string::npos;
    // The last, partial read fails but still has a gcount: 3000 bytes arrive as 2048, then 952,
    // and the next read gives 0 and ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, size_t(in.gcount()));
        // Searches all the text gathered so far, so a "<svg" split between two chunks is still
        // found.
        if (start == std::string::npos) start = text.find("<svg");
        if (start != std::string::npos) {
            if (auto end = text.find('>', start); end != std::string::npos)
                return text.substr(start, end - start);
        }
    }
    if (start == std::string::npos) return std::nullopt;
    return text.substr(start);
}

std::optional<std::pair<int, int>> SvgSize(std::ifstream& in) {
    const std::optional<std::string> tag = SvgOpeningTag(in);
    if (!tag) return std::nullopt;
    auto w = SvgLength(*tag, "width"), h = SvgLength(*tag, "height");
    // One unusable length discards the other too, so both sides come from the same source:
    // width="100%" height="50" with viewBox "0 0 24 12" gives 24 by 12.
    if (!w || !h) {
        const auto box = SvgViewBox(*tag);
        if (!box) return std::nullopt;
        w = box->first;
        h = box->second;
    }
    // Rounds to the nearest whole pixel, so 64.5 becomes 65, while 0.4 becomes 0 and is rejected.
    int wi = int(std::lround(*w)), hi = int(std::lround(*h));
    if (wi <= 0 || hi <= 0) return std::nullopt;
    return std::make_pair(wi, hi);
}
} // namespace

std::optional<std::pair<int, int>> Textures::ReadImageSize(const std::filesystem::path& path) {
    // Binary mode keeps the line-end bytes in the PNG signature from being translated on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    if (path.extension() == ".svg") return SvgSize(in);
    return PngSize(in);
}

std::optional<TextureId> Textures::Register(const std::filesystem::path& path) {
    // Normalising makes "a/./b.png" and "a/b.png" share one id. It works on the text alone, so a
    // relative and an absolute path to one file stay separate entries.
    std::string key = path.lexically_normal().string();
    if (auto it = g_textures.byPath.find(key); it != g_textures.byPath.end()) return it->second;
    auto size = ReadImageSize(path);
    // A failure is not stored, so a later call for the same path reads the file again.
    if (!size) {
        LogOnce(LogLevel::Warn, "sprite", Str("cannot read image ", key));
        return std::nullopt;
    }
    g_textures.list.push_back({path, size->first, size->second, path.extension() == ".svg"});
    TextureId id = TextureId(g_textures.list.size());
    g_textures.byPath[key] = id;
    return id;
}

// The pointer goes into the table's vector, so a later Register that grows it, or a reset, leaves
// it dangling. Keep the id and ask again.
const TextureInfo* Textures::Get(TextureId id) {
    if (id <= 0 || size_t(id) > g_textures.list.size()) return nullptr;
    return &g_textures.list[size_t(id - 1)];
}

} // namespace engine

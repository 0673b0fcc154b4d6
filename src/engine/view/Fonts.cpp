// Font paths, the per-language face choice and the headless metrics estimate.
#include "engine/view/Fonts.h"

#include "engine/core/Reset.h"
#include "engine/world/i18n/Localization.h"

#include <cstdlib>

namespace engine {
namespace {
/// Headless estimate: wide glyphs one em, spaces 0.3 em, everything else 0.55 em; lines 1.2 em.
class EstimateMetrics : public FontMetrics {
public:
    // Adds up one advance per code point, not per byte. At size 20, "A" gives 11, a space 6 and an
    // ideograph 20, so the three together measure 37. The face is ignored, so both faces measure
    // alike here.
    float TextWidth(FontFace, int size, std::string_view s) override {
        float w = 0;
        for (size_t i = 0; i < s.size();) {
            char32_t c = NextCodePoint(s, i);
            w += float(size) * (IsWideCodePoint(c) ? 1.f : c == U' ' ? 0.3f : 0.55f);
        }
        return w;
    }
    float LineHeight(FontFace, int size) override { return float(size) * 1.2f; }
};
EstimateMetrics g_estimate;

// An empty path means that none was set, and Path then looks elsewhere. The metrics pointer is not
// owned; null selects g_estimate.
struct FontState {
    std::filesystem::path latin, cjk;
    FontMetrics* metrics = nullptr;
    unsigned version = 1;
};
FontState g_fonts;
const bool g_reset = RegisterReset([] {
    // The version carries on from its old value instead of returning to 1, so a text that
    // remembers the number from before the reset still sees a change.
    unsigned v = g_fonts.version + 1;
    FontMetrics* m = g_fonts.metrics;
    g_fonts = FontState{};
    g_fonts.metrics = m; // the backend's metrics outlive a test reset
    g_fonts.version = v;
});

std::filesystem::path FromEnv(const char* name, FontFace face) {
    // A variable that is set but empty counts as unset and gives the packaged path.
    const char* v = std::getenv(name);
    return (v && *v) ? std::filesystem::path(v) : Fonts::PackagedPath(face);
}
} // namespace

std::filesystem::path Fonts::PackagedPath(FontFace face) {
    return face == FontFace::Cjk ? "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
                                 : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::filesystem::path Fonts::Path(FontFace face) {
    // A path from SetPath wins over the environment, and the environment over the packaged font.
    // Without a set path the variable is read again on each call.
    if (face == FontFace::Cjk) return g_fonts.cjk.empty() ? FromEnv("KM_FONT_CJK", face) : g_fonts.cjk;
    return g_fonts.latin.empty() ? FromEnv("KM_FONT_LATIN", face) : g_fonts.latin;
}
int Fonts::FaceIndex(FontFace) {
    return 0;
}
void Fonts::SetPath(FontFace face, std::filesystem::path path) {
    (face == FontFace::Cjk ? g_fonts.cjk : g_fonts.latin) = std::move(path);
    ++g_fonts.version;
}

const std::string& Fonts::language() {
    return Localization::CurrentLanguageCode();
}
bool Fonts::IsCjkLanguage(std::string_view code) {
    return code == "zh" || code == "zh-TW" || code == "zh-CN" || code == "ja" || code == "ko";
}
unsigned Fonts::version() {
    return g_fonts.version;
}

FontFace Fonts::FaceFor(std::string_view fontName, std::string_view text) {
    // The order decides: a known font name wins even if the text holds characters of the other
    // kind. Any other name, empty included, falls through to the language and then to the text,
    // where the first wide character settles it.
    if (fontName == "DejaVuSans") return FontFace::Latin;
    if (fontName == "WenQuanYi") return FontFace::Cjk;
    if (IsCjkLanguage(language())) return FontFace::Cjk;
    for (size_t i = 0; i < text.size();)
        if (IsWideCodePoint(NextCodePoint(text, i))) return FontFace::Cjk;
    return FontFace::Latin;
}

FontMetrics& Fonts::Metrics() {
    return g_fonts.metrics ? *g_fonts.metrics : g_estimate;
}
// The object is kept by pointer and not deleted here, so it must live until another is set. The
// version goes up because widths measured with the former metrics no longer hold.
void Fonts::SetMetrics(FontMetrics* metrics) {
    g_fonts.metrics = metrics;
    ++g_fonts.version;
}

char32_t NextCodePoint(std::string_view s, size_t& i) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed. The caller
    // must pass i below s.size(), since the first byte is read unchecked.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The lead byte's top bits give the number of continuation bytes: 110 means 1, 1110 means 2,
    // 11110 means 3. A stray continuation byte or other lead gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // ASCII returns here as it is. A bad lead byte, or a sequence cut off by the end of the
    // string, uses up just one byte, so loops over a text still move on.
    if (extra <= 0 || i + size_t(extra) >= s.size()) {
        ++i;
        return extra == 0 ? c : U'\uFFFD';
    }
    // The mask keeps the lead byte's payload, and each further byte adds six bits. For E4 B8 AD:
    // 4, then 0x138, then 0x4E2D, which IsWideCodePoint counts as wide.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + size_t(k));
        if ((b & 0xC0) != 0x80) {
            // Stops at the byte that broke the sequence without consuming it, so it is decoded
            // next as a start of its own.
            i += size_t(k);
            return U'\uFFFD';
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += size_t(extra) + 1;
    return cp;
}

bool IsWideCodePoint(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

} // namespace engine

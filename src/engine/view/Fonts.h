// The game's two font faces and how text is measured. Latin text uses DejaVu Sans; Chinese,
// Japanese and Korean use WenQuanYi Micro Hei (DejaVu has no CJK glyphs and there is no fallback),
// chosen by the current language or by CJK characters in the text. Paths are the Debian ones,
// overridden by $KM_FONT_LATIN / $KM_FONT_CJK or SetPath. Measuring goes through FontMetrics: the
// SDL backend installs real glyph metrics; headless runs use a fixed estimate, so layout there is
// deterministic.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class FontFace { Latin, Cjk };

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    /// Advance width of a single-line UTF-8 string at `size` (pixels per em).
    virtual float TextWidth(FontFace face, int size, std::string_view utf8) = 0;
    /// Distance between baselines of two lines.
    virtual float LineHeight(FontFace face, int size) = 0;
};

class Fonts {
public:
    static std::filesystem::path Path(FontFace face);
    /// The Debian font of a face, what a path that does not open falls back to.
    static std::filesystem::path PackagedPath(FontFace face);
    /// Face index inside the file (the CJK file is a collection; face 0).
    static int FaceIndex(FontFace face);
    static void SetPath(FontFace face, std::filesystem::path path);

    /// The language code of the text shown ("en", "zh", "zh-TW", "ja", "ko" ...): the localisation's.
    static const std::string& language();
    static bool IsCjkLanguage(std::string_view code);
    /// Bumped when the font paths or the metrics change, so texts lay out again.
    static unsigned version();

    /// The face for a text: a named face ("DejaVuSans", "WenQuanYi") when given, else by language,
    /// else WenQuanYi when the text holds CJK characters.
    static FontFace FaceFor(std::string_view fontName, std::string_view text);

    /// Current metrics (never null); nullptr restores the headless estimate.
    static FontMetrics& Metrics();
    static void SetMetrics(FontMetrics* metrics);
};

/// Decodes the next UTF-8 code point at `i` and advances it; bad bytes give U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i);
/// Ideographs, kana, Hangul and full-width forms: text that may break between any two characters.
bool IsWideCodePoint(char32_t c);

} // namespace engine

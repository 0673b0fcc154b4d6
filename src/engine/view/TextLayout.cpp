// Text layout: rich-text spans, break opportunities, greedy line filling, alignment.
#include "engine/view/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace engine {
namespace {
// Lays out text in stages, each feeding the next. ParseSpans turns tags into coloured spans,
// Tokenize cuts the spans into measured words, spaces and newlines, BreakLines fills lines with
// them, and LayoutText places the lines in the rectangle and joins pieces into runs. The
// preferred-size functions run the same stages with changed settings, so measuring and drawing
// agree on where lines break. Widths come from the shared font metrics, and nothing is kept
// between calls except the table of colour names.
struct Span {
    std::string text;
    Color color;
};

std::optional<Color> ParseColor(std::string v) {
    // Drops the first and last character when the value opens with a quote, so "red" in quotes
    // becomes red. A lone quote becomes an empty string, which is then rejected below.
    if (!v.empty() && (v.front() == '"' || v.front() == '\''))
        v = v.substr(1, v.size() >= 2 ? v.size() - 2 : 0);
    static const std::map<std::string, Color> named = {
        {"red", {1, 0, 0, 1}},       {"green", {0, .5f, 0, 1}},    {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},      {"yellow", {1, .92f, .016f, 1}},
        {"orange", {1, .65f, 0, 1}}, {"grey", {.5f, .5f, .5f, 1}}, {"gray", {.5f, .5f, .5f, 1}},
        {"lime", {0, 1, 0, 1}},      {"cyan", {0, 1, 1, 1}},       {"magenta", {1, 0, 1, 1}}};
    if (auto it = named.find(v); it != named.end()) return it->second;
    // Only #RRGGBB and #RRGGBBAA pass. The length check comes first because the code below indexes
    // into the string without checking.
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    auto hex = [&](size_t at) -> int {
        int out = 0;
        for (size_t k = at; k < at + 2; ++k) {
            char c = v[k];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) return -1;
            out = out * 16 + d;
        }
        return out;
    };
    // #FF8000 gives 255, 128, 0 with alpha 255. A pair holding a non-hex character gives -1, which
    // rejects the whole colour.
    int r = hex(1), g = hex(3), b = hex(5), a = v.size() == 9 ? hex(7) : 255;
    if (r < 0 || g < 0 || b < 0 || a < 0) return std::nullopt;
    return Color{r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

/// Splits rich text into coloured spans; tags it does not know stay as literal text.
std::vector<Span> ParseSpans(const std::string& text, Color base, bool rich) {
    std::vector<Span> out;
    if (!rich) return {{text, base}};
    // The base colour stays at the bottom, so back() is valid throughout and gives the colour of
    // the innermost open tag.
    std::vector<Color> stack{base};
    std::string cur;
    auto flush = [&] {
        // Uses the colour on top of the stack, so pending text must be flushed before a push or a
        // pop; otherwise it would take the colour of the text after the tag. The clear puts the
        // moved-from string back into a known state.
        if (!cur.empty()) out.push_back({std::move(cur), stack.back()});
        cur.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            size_t end = text.find('>', i);
            if (end != std::string::npos) {
                std::string tag = text.substr(i + 1, end - i - 1);
                bool known = true;
                if (tag.rfind("color=", 0) == 0) {
                    if (auto c = ParseColor(tag.substr(6))) {
                        flush();
                        // Alpha is scaled by the base alpha, so fading the whole text also fades
                        // its coloured parts.
                        stack.push_back(Color{c->r, c->g, c->b, c->a * base.a});
                    } else {
                        known = false;
                    }
                } else if (tag == "/color") {
                    flush();
                    // A surplus closing tag is dropped from the text but leaves the base colour in
                    // place.
                    if (stack.size() > 1) stack.pop_back();
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
                           tag.rfind("size=", 0) == 0) {
                } else {
                    known = false;
                }
                if (known) {
                    i = end;
                    continue;
                }
            }
        }
        // For an unknown tag only the "<" is taken as text and scanning goes on right behind it.
        // In "1 < 2 <b>" the first "<" pairs with the final ">" and is kept, yet <b> is still
        // recognised afterwards.
        cur += text[i];
    }
    flush();
    return out;
}

// A measured bit of text in one colour. A word that changes colour midway becomes several Word
// pieces, the later ones with breakBefore false so that they stay on one line.
struct Piece {
    std::string text;
    Color color;
    float width = 0;
    enum Kind { Word, Space, Newline } kind = Word;
    bool breakBefore = true; // a line may end just before this piece
};

std::vector<Piece> Tokenize(const std::vector<Span>& spans, const TextSettings& s) {
    std::vector<Piece> out;
    FontMetrics& m = Fonts::Metrics();
    // Lives outside the span loop so that it carries over a colour change:
    // "ab<color=red>cd</color>" gives "ab" and then "cd" glued to it. Spaces, newlines and wide
    // characters reset it.
    bool glue = false; // the next word piece continues the previous one
    for (const Span& span : spans) {
        std::string word;
        auto flushWord = [&] {
            if (word.empty()) return;
            out.push_back({word, span.color, m.TextWidth(s.face, s.fontSize, word), Piece::Word, !glue});
            word.clear();
            glue = true;
        };
        for (size_t i = 0; i < span.text.size();) {
            size_t at = i;
            char32_t c = NextCodePoint(span.text, i);
            std::string ch = span.text.substr(at, i - at);
            if (c == U'\n') {
                flushWord();
                out.push_back({"", span.color, 0, Piece::Newline, true});
                glue = false;
            } else if (c == U' ' || c == U'\t') {
                flushWord();
                // A tab is measured and stored as one ordinary space.
                out.push_back({" ", span.color, m.TextWidth(s.face, s.fontSize, " "), Piece::Space, true});
                glue = false;
            } else if (IsWideCodePoint(c)) {
                flushWord();
                // Each wide character is a piece of its own with a break allowed before it, and
                // the word after it may start a new line too.
                out.push_back({ch, span.color, m.TextWidth(s.face, s.fontSize, ch), Piece::Word, true});
                glue = false;
            } else if (c != U'\r') {
                word += ch;
            }
        }
        flushWord();
    }
    return out;
}

/// Cuts a word piece that is wider than `maxWidth` into pieces that fit (at least one character each).
std::vector<Piece> SplitWide(const Piece& p, float maxWidth, const TextSettings& s) {
    std::vector<Piece> out;
    FontMetrics& m = Fonts::Metrics();
    std::string cur;
    for (size_t i = 0; i < p.text.size();) {
        size_t at = i;
        NextCodePoint(p.text, i);
        std::string next = cur + p.text.substr(at, i - at);
        // The test on cur lets a single character through even when it is wider than the limit, so
        // the loop moves on. With characters 10 wide and a limit of 25, "abcde" becomes "ab",
        // "cd", "e". The 0.01 absorbs rounding in the sums.
        if (!cur.empty() && m.TextWidth(s.face, s.fontSize, next) > maxWidth + 0.01f) {
            out.push_back({cur, p.color, m.TextWidth(s.face, s.fontSize, cur), Piece::Word, true});
            cur = p.text.substr(at, i - at);
        } else {
            cur = std::move(next);
        }
    }
    if (!cur.empty()) out.push_back({cur, p.color, m.TextWidth(s.face, s.fontSize, cur), Piece::Word, true});
    return out;
}

struct RawLine {
    std::vector<Piece> pieces;
    float width = 0;
};

std::vector<RawLine> BreakLines(std::vector<Piece> pieces, const TextSettings& s) {
    // Without wrapping the limit is infinite, so none of the width tests below succeed and only
    // newlines start a line.
    float maxW = s.wrap ? std::max(0.f, s.extents.x) : std::numeric_limits<float>::infinity();
    std::vector<RawLine> lines(1);
    // Spaces wait here until a word follows on the same line. Those at the end of a line are
    // thrown away, so they don't count in its width or shift centred and right-aligned text.
    std::vector<Piece> pendingSpaces;
    float pendingWidth = 0;
    size_t i = 0;
    while (i < pieces.size()) {
        Piece& p = pieces[i];
        if (p.kind == Piece::Newline) {
            lines.emplace_back();
            pendingSpaces.clear();
            pendingWidth = 0;
            ++i;
            continue;
        }
        if (p.kind == Piece::Space) {
            // Spaces at the start of a line are dropped, also after an explicit newline.
            if (!lines.back().pieces.empty()) {
                pendingSpaces.push_back(p);
                pendingWidth += p.width;
            }
            ++i;
            continue;
        }
        // A unit: this word piece and those glued to it.
        size_t end = i + 1;
        float unit = p.width;
        // Glued pieces are measured together, so a word in two colours moves to the next line as a
        // whole.
        while (end < pieces.size() && pieces[end].kind == Piece::Word && !pieces[end].breakBefore)
            unit += pieces[end++].width;
        RawLine* line = &lines.back();
        if (!line->pieces.empty() && line->width + pendingWidth + unit > maxW + 0.01f) {
            lines.emplace_back();
            // Fetched again because adding a line may move the vector's storage.
            line = &lines.back();
            pendingSpaces.clear();
            pendingWidth = 0;
        }
        // Reached with an empty line only: a wide word after other text has already been moved to
        // a fresh line above.
        if (line->pieces.empty() && unit > maxW + 0.01f) {
            // Too wide for any line: break it between characters.
            std::vector<Piece> parts;
            for (size_t k = i; k < end; ++k)
                for (Piece& q : SplitWide(pieces[k], maxW, s))
                    parts.push_back(std::move(q));
            pieces.erase(pieces.begin() + long(i), pieces.begin() + long(end));
            // The parts must count as separate units; if they stayed glued they would add up to
            // the same too-wide word again.
            for (size_t k = 0; k < parts.size(); ++k)
                parts[k].breakBefore = true;
            pieces.insert(pieces.begin() + long(i), parts.begin(), parts.end());
            // Place the first part alone, then carry on with the rest.
            line->pieces.push_back(pieces[i]);
            line->width += pieces[i].width;
            // Stepping past one part guarantees progress even when a single character exceeds the
            // limit. The remaining parts go through the normal fitting, so the last one can share
            // its line with the text that follows.
            ++i;
            continue;
        }
        for (Piece& q : pendingSpaces)
            line->pieces.push_back(q);
        line->width += pendingWidth;
        pendingSpaces.clear();
        pendingWidth = 0;
        for (size_t k = i; k < end; ++k) {
            line->pieces.push_back(pieces[k]);
            line->width += pieces[k].width;
        }
        i = end;
    }
    return lines;
}
} // namespace

TextLayoutResult LayoutText(const std::string& text, const TextSettings& s) {
    TextLayoutResult r;
    if (text.empty() || s.fontSize <= 0) return r;
    auto raw = BreakLines(Tokenize(ParseSpans(text, s.color, s.richText), s), s);
    float lh = Fonts::Metrics().LineHeight(s.face, s.fontSize) * s.lineSpacing;
    r.height = lh * float(raw.size());
    size_t visible = raw.size();
    // Only whole lines are kept: a height of 50 with lines of 20 shows 2. The 0.01 keeps a line
    // that fits exactly from being lost to rounding.
    if (s.truncate && lh > 0) visible = std::min(visible, size_t(std::floor((s.extents.y + 0.01f) / lh)));
    float blockH = lh * float(visible);
    // Aligns the visible lines as a block: 2 lines of 20 in a height of 50 start at 5 when
    // centred. Without truncation a taller block gives a negative top for middle and lower
    // anchors.
    float top0 = (s.extents.y - blockH) * AnchorYDown(s.alignment);
    for (size_t i = 0; i < raw.size(); ++i) {
        // Measured before the skip below, so the reported width covers the dropped lines too, as
        // the height does.
        r.width = std::max(r.width, raw[i].width);
        if (i >= visible) continue;
        TextLine line;
        line.width = raw[i].width;
        line.top = top0 + lh * float(i);
        line.height = lh;
        float x = (s.extents.x - line.width) * AnchorX(s.alignment);
        for (const Piece& p : raw[i].pieces) {
            // Neighbouring pieces of one colour, spaces included, merge into one run that keeps
            // the x of its first piece. An empty line gets no runs but still takes up its height.
            if (!line.runs.empty() && line.runs.back().color == p.color) {
                line.runs.back().text += p.text;
                line.runs.back().width += p.width;
            } else {
                line.runs.push_back({p.text, x, p.width, p.color});
            }
            x += p.width;
        }
        r.lines.push_back(std::move(line));
    }
    return r;
}

float PreferredTextWidth(const std::string& text, const TextSettings& settings) {
    TextSettings s = settings;
    s.wrap = false;
    s.truncate = false;
    return LayoutText(text, s).width;
}

float PreferredTextHeight(const std::string& text, const TextSettings& settings) {
    TextSettings s = settings;
    // Wrapping stays as the caller set it, since the number of lines depends on the width.
    s.truncate = false;
    return LayoutText(text, s).height;
}

std::string StripRichText(const std::string& text) {
    std::string out;
    // Going through the same parser keeps the result in step with what is drawn, so unknown tags
    // remain. The colour passed is not used.
    for (const Span& s : ParseSpans(text, Color::White(), true))
        out += s.text;
    return out;
}

} // namespace engine

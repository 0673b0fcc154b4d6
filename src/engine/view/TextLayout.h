// Line breaking and placement of a text inside a rectangle, shared by UI texts and world texts.
// Breaks at spaces and between CJK characters, splits a word that is wider than the line, honours
// "\n", and understands the <color=...> tag (other tags such as <b> are dropped) when rich text is on.
#pragma once

#include "engine/core/Math.h"
#include "engine/view/Fonts.h"
#include "engine/view/TextAnchor.h"

#include <string>
#include <vector>

namespace engine {

struct TextSettings {
    FontFace face = FontFace::Latin;
    int fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;     // false: lines run past the rectangle's width
    bool truncate = true; // true: lines that do not fit the height are dropped
    bool richText = true;
    Color color = Color::White();
    Vec2 extents; // the rectangle's width and height
};

struct TextRun {
    std::string text;
    float x = 0; // from the rectangle's left edge
    float width = 0;
    Color color;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
    float top = 0; // from the rectangle's top edge, downwards
    float height = 0;
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    float width = 0;  // widest line
    float height = 0; // all lines, before truncation
};

TextLayoutResult LayoutText(const std::string& text, const TextSettings& settings);
/// Width of the text with no wrapping (its widest line).
float PreferredTextWidth(const std::string& text, const TextSettings& settings);
/// Height of the text wrapped at settings.extents.x (no truncation).
float PreferredTextHeight(const std::string& text, const TextSettings& settings);
/// The text without rich-text tags.
std::string StripRichText(const std::string& text);

} // namespace engine

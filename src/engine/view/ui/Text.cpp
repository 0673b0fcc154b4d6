// UI text: settings from the component, layout, and text runs for the draw list.
#include "engine/view/ui/Text.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MathJson.h"
#include "engine/view/View.h"
#include "engine/view/ui/LayoutDirty.h"
#include "engine/view/ui/RectTransform.h"

namespace engine {

// Gathers the component's fields and current rect into a TextSettings, lays the text out with it
// and hands the result to the draw context. One cached layout serves both Draw and Layout; it is
// checked by comparing its inputs on use, so setters need not clear it. Setters whose field can
// change the text's measured size mark the UI layout dirty, while alignment and vertical overflow
// leave it alone.
NLOHMANN_JSON_SERIALIZE_ENUM(HorizontalWrapMode,
                             {{HorizontalWrapMode::Wrap, "Wrap"}, {HorizontalWrapMode::Overflow, "Overflow"}})
NLOHMANN_JSON_SERIALIZE_ENUM(VerticalWrapMode, {{VerticalWrapMode::Truncate, "Truncate"},
                                                {VerticalWrapMode::Overflow, "Overflow"}})

Text::Text() {
    m_Color = {50 / 255.f, 50 / 255.f, 50 / 255.f, 1};
}

const FieldTable<Text>& Text::Fields() {
    using T = Text;
    static const auto t = [] {
        FieldTable<T> f;
        f.Add("text", &T::m_Text)
            .Add("font", &T::m_Font)
            .Add("fontSize", &T::m_FontSize)
            .Add("lineSpacing", &T::m_LineSpacing)
            .Add("supportRichText", &T::m_RichText)
            .Add("alignment", &T::m_Alignment)
            .Add("horizontalOverflow", &T::m_HorizontalOverflow)
            .Add("verticalOverflow", &T::m_VerticalOverflow)
            .Add("resizeTextForBestFit", &T::m_BestFit);
        return f;
    }();
    return t;
}

void Text::SetText(std::string s) {
    // Setting the same string again, as code that refreshes a label every frame does, causes no
    // new UI layout.
    if (s == m_Text) return;
    m_Text = std::move(s);
    ui::MarkLayoutDirty();
}
void Text::SetFont(std::string f) {
    m_Font = std::move(f);
    ui::MarkLayoutDirty();
}
void Text::SetFontSize(int s) {
    m_FontSize = s;
    ui::MarkLayoutDirty();
}
void Text::SetLineSpacing(float s) {
    m_LineSpacing = s;
    ui::MarkLayoutDirty();
}
void Text::SetSupportRichText(bool on) {
    m_RichText = on;
    ui::MarkLayoutDirty();
}
void Text::SetAlignment(TextAnchor a) {
    m_Alignment = a;
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    m_HorizontalOverflow = m;
    ui::MarkLayoutDirty();
}
void Text::SetVerticalOverflow(VerticalWrapMode m) {
    m_VerticalOverflow = m;
}

FontFace Text::face() const {
    // Asked for anew each time, because the choice takes the text as well as the font name.
    return Fonts::FaceFor(m_Font, m_Text);
}

TextSettings Text::Settings() const {
    TextSettings s;
    s.face = face();
    s.fontSize = m_FontSize;
    s.lineSpacing = m_LineSpacing;
    s.alignment = m_Alignment;
    s.wrap = m_HorizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = m_VerticalOverflow == VerticalWrapMode::Truncate;
    s.richText = m_RichText;
    s.color = m_Color;
    // Taken from the rect at the time of the call, so a resized rect yields different settings and
    // thereby a new layout.
    s.extents = GetPixelAdjustedRect().size();
    return s;
}

namespace {
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    // Decides whether a cached layout may be reused. A field added to TextSettings that affects
    // layout must be compared here too, or the old result would be kept after it changes.
    return a.face == b.face && a.fontSize == b.fontSize && a.lineSpacing == b.lineSpacing &&
           a.alignment == b.alignment && a.wrap == b.wrap && a.truncate == b.truncate &&
           a.richText == b.richText && a.color == b.color && a.extents == b.extents;
}
} // namespace

const TextLayoutResult& Text::CachedLayout(const TextSettings& s) const {
    LayoutCache& c = layout_.value;
    // The font version is part of the key, so a change there forces a new layout even with equal
    // text and settings.
    if (!c.valid || c.fonts != Fonts::version() || c.text != m_Text || !SameSettings(c.settings, s)) {
        c.result = LayoutText(m_Text, s);
        c.text = m_Text;
        c.settings = s;
        c.fonts = Fonts::version();
        c.valid = true;
    }
    // Refers into the single cache slot, so the contents are replaced by the next call with other
    // inputs. Layout() returns a copy for this reason.
    return c.result;
}

TextLayoutResult Text::Layout() const {
    return CachedLayout(Settings());
}

void Text::Draw(DrawContext& ctx, float alpha) {
    if (m_Text.empty() || !rectTransform()) return;
    TextSettings s = Settings();
    // The tint goes in before the cache lookup, and colour is part of the comparison, so a running
    // colour fade lays the text out again at each new colour.
    s.color = s.color * tint();
    ctx.AddText(*transform(), GetPixelAdjustedRect(), CachedLayout(s), s, alpha, name());
}

float Text::preferredWidth() const {
    // Measured separately from the cached layout, which is left untouched.
    return PreferredTextWidth(m_Text, Settings());
}
float Text::preferredHeight() const {
    return PreferredTextHeight(m_Text, Settings());
}

KM_REGISTER_COMPONENT_BASE(Text, Graphic);
KM_REGISTER_FIELDS(Text);

} // namespace engine

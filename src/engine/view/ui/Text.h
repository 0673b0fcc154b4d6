// A text on a canvas, laid out in its rect: font face by language (see Fonts), size in canvas
// units, alignment, wrapping or overflow horizontally, truncation or overflow vertically, line
// spacing and <color> tags. Best fit is not supported: the flag is kept and has no effect.
#pragma once

#include "engine/view/TextAnchor.h"
#include "engine/view/TextLayout.h"
#include "engine/view/ui/Graphic.h"
#include "engine/view/ui/Layout.h"
#include "engine/view/ui/ResetOnCopy.h"

#include <string>

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic, public ILayoutElement {
public:
    Text();

    static const FieldTable<Text>& Fields();

    const std::string& text() const { return m_Text; }
    void SetText(std::string s);
    /// "" picks the face by language; "DejaVuSans" or "WenQuanYi" forces one.
    const std::string& font() const { return m_Font; }
    void SetFont(std::string f);
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int s);
    float lineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float s);
    bool supportRichText() const { return m_RichText; }
    void SetSupportRichText(bool on);
    TextAnchor alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return m_HorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return m_VerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m);
    bool resizeTextForBestFit() const { return m_BestFit; }
    void SetResizeTextForBestFit(bool on) { m_BestFit = on; }

    /// The face this text draws with now.
    FontFace face() const;
    /// Layout inside the current rect.
    TextLayoutResult Layout() const;
    TextSettings Settings() const;

    void OnPopulateMesh(VertexHelper& vh) override { vh.Clear(); }
    void Draw(DrawContext& ctx, float alpha) override;

    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    /// The layout for these settings, reused while text, settings and fonts stay the same.
    const TextLayoutResult& CachedLayout(const TextSettings& s) const;
    struct LayoutCache {
        bool valid = false;
        std::string text;
        TextSettings settings;
        unsigned fonts = 0;
        TextLayoutResult result;
    };
    mutable ResetOnCopy<LayoutCache> layout_;

    std::string m_Text;
    std::string m_Font;
    int m_FontSize = 14;
    float m_LineSpacing = 1;
    bool m_RichText = true;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    bool m_BestFit = false;
};

} // namespace engine

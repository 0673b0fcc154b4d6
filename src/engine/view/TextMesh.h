// Text in the world (floating labels over the map): laid out like UI text, one em being
// characterSize x fontSize / 10 world units, placed so that `anchor` sits on the object's position.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/view/Renderer.h"
#include "engine/view/TextAnchor.h"

#include <string>

namespace engine {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Renderer {
public:
    std::string text;
    std::string font; // "" picks by language; "DejaVuSans" or "WenQuanYi" to force one
    int fontSize = 20;
    float characterSize = 0.1f;
    float lineSpacing = 1;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    Color color = Color::White();
    bool richText = true;

    static const FieldTable<TextMesh>& Fields();

    void Draw(DrawContext& ctx) override;
    Rect bounds() const override;
    /// The text block in local units, around the anchor.
    Rect localRect() const;
};

} // namespace engine

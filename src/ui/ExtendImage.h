// ExtendImage: an image drawn as a nine-slice that is at the same time filled horizontally or vertically,
// so a bar with rounded ends grows from empty to full without squashing its ends. It takes this path
// when the image is Filled, m_SlicedClipMode is set, the fill method is horizontal or vertical and the
// sprite has a border; otherwise it draws as the toolkit's image. The fill always runs from the left or
// bottom end.
#pragma once

#include "engine/view/ui/Image.h"

#include <array>

namespace ExtendUI {

class ExtendImage : public engine::Image {
public:
    bool m_SlicedClipMode = false;
    std::array<engine::Vec2, 4> s_VertScratch{};
    std::array<engine::Vec2, 4> s_UVScratch{};

    static const engine::FieldTable<ExtendImage>& Fields();

    void OnPopulateMesh(engine::VertexHelper& vh) override;

    /// The clipped nine-slice.
    void GenerateSlicedSprite(engine::VertexHelper& vh);
    /// `border` (left, bottom, right, top) scaled per axis to the adjusted rectangle, then shrunk when
    /// both borders of an axis do not fit it.
    engine::Vec4 GetAdjustedBorders(engine::Vec4 border, engine::Rect adjustedRect) const;
    static void AddQuad(engine::VertexHelper& vh, engine::Vec2 posMin, engine::Vec2 posMax,
                        engine::Color32 color, engine::Vec2 uvMin, engine::Vec2 uvMax);
};

} // namespace ExtendUI

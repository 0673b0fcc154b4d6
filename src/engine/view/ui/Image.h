// A sprite on a canvas. Simple stretches the sprite over the rect (or fits it with preserveAspect);
// Sliced keeps the sprite's border at its pixel size (over pixelsPerUnit) and stretches the middle;
// Tiled repeats the sprite at its size; Filled shows fillAmount of it, cut horizontally, vertically
// or as a pie (90, 180 or 360 degrees) from fillOrigin, clockwise or not. With no sprite the rect is
// filled with the colour. Such a plain-colour image (not Filled) on a screen-space canvas reaches out to
// the window's edge on each side where it lies on the canvas's own edge, in what it draws and in what it
// takes taps on: the canvas keeps to the upright column of a wide window, and a dim behind a popup or a
// dark panel framing a target would otherwise leave the sides bright and open to taps.
#pragma once

#include "engine/view/ui/Graphic.h"
#include "engine/view/ui/Layout.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    static const FieldTable<Image>& Fields();

    Sprite sprite() const { return m_Sprite; }
    void SetSprite(Sprite s);
    Sprite overrideSprite() const { return m_OverrideSprite ? m_OverrideSprite : m_Sprite; }
    void SetOverrideSprite(Sprite s);
    Type type() const { return m_Type; }
    void SetType(Type t);
    bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool on) { m_PreserveAspect = on; }
    bool fillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool on) { m_FillCenter = on; }
    FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod m) { m_FillMethod = m; }
    float fillAmount() const { return m_FillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float f) { m_FillAmount = Clamp01(f); }
    bool fillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool on) { m_FillClockwise = on; }
    int fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int o) { m_FillOrigin = o; }
    float pixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float m) { m_PixelsPerUnitMultiplier = m > 0.01f ? m : 0.01f; }

    bool hasBorder() const { return !overrideSprite().border().IsZero(); }
    /// Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    /// Sizes the rect to the sprite's pixel size over pixelsPerUnit.
    void SetNativeSize();

    Sprite mainSprite() const override { return overrideSprite(); }
    void OnPopulateMesh(VertexHelper& vh) override;
    bool Raycast(Vec2 screen, const Camera* eventCamera) const override;
    /// The rect drawn and hit, in local space: the rect, pushed out to the window's edge on the sides
    /// a plain-colour image shares with its root canvas when that canvas stops short of the window.
    Rect ReachedRect() const;

    float minWidth() const override;
    float preferredWidth() const override;
    float minHeight() const override;
    float preferredHeight() const override;

protected:
    void GenerateSimpleSprite(VertexHelper& vh, bool preserveAspect);
    void GenerateSlicedSprite(VertexHelper& vh);
    void GenerateTiledSprite(VertexHelper& vh);
    void GenerateFilledSprite(VertexHelper& vh);

    Sprite m_Sprite, m_OverrideSprite;
    Type m_Type = Type::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1;
    bool m_FillClockwise = true;
    int m_FillOrigin = 0;
    float m_PixelsPerUnitMultiplier = 1;
};

} // namespace engine

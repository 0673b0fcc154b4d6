// Per-object layout overrides (negative values leave a size to the object's other components), the
// ContentSizeFitter that sizes its own rect to its content, and the size queries layout code uses.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/view/ui/Layout.h"

namespace engine {

// Lets an object override the sizes its other components report, fit its own rect to those sizes,
// or stay out of its parent's group. LayoutElement only stores numbers, which LayoutUtility weighs
// against the object's other layout elements by priority. ContentSizeFitter uses the same queries
// and writes the result to the rect, one axis per call, in step with the horizontal and vertical
// passes.
class RectTransform;

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    // Assigning these members directly does not mark the layout dirty; the setters do.
    bool m_IgnoreLayout = false;
    // Zero is an opinion and -1 is not: a minimum of 0 here replaces a lower-priority component's
    // 50.
    float m_MinWidth = -1, m_MinHeight = -1;
    float m_PreferredWidth = -1, m_PreferredHeight = -1;
    float m_FlexibleWidth = -1, m_FlexibleHeight = -1;
    // One above the interface's default of 0, so a size set here wins over such components even
    // when it is smaller.
    int m_LayoutPriority = 1;

    static const FieldTable<LayoutElement>& Fields();

    bool ignoreLayout() const override { return m_IgnoreLayout; }
    float minWidth() const override { return m_MinWidth; }
    float preferredWidth() const override { return m_PreferredWidth; }
    float flexibleWidth() const override { return m_FlexibleWidth; }
    float minHeight() const override { return m_MinHeight; }
    float preferredHeight() const override { return m_PreferredHeight; }
    float flexibleHeight() const override { return m_FlexibleHeight; }
    int layoutPriority() const override { return m_LayoutPriority; }
    void SetIgnoreLayout(bool on) { Set(m_IgnoreLayout, on); }
    void SetMinWidth(float v) { Set(m_MinWidth, v); }
    void SetMinHeight(float v) { Set(m_MinHeight, v); }
    void SetPreferredWidth(float v) { Set(m_PreferredWidth, v); }
    void SetPreferredHeight(float v) { Set(m_PreferredHeight, v); }
    void SetFlexibleWidth(float v) { Set(m_FlexibleWidth, v); }
    void SetFlexibleHeight(float v) { Set(m_FlexibleHeight, v); }
    void SetLayoutPriority(int v) { Set(m_LayoutPriority, v); }
    void OnEnable() override;
    void OnDisable() override;

private:
    // Marks the layout dirty even when the value is unchanged.
    template <class V> void Set(V& field, V v) {
        field = v;
        MarkDirty();
    }
    void MarkDirty();
};

// The fit modes are plain members, so a change at run time needs its own ui::MarkLayoutDirty()
// call before a pass takes notice.
class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    static const FieldTable<ContentSizeFitter>& Fields();

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void OnEnable() override;

private:
    void Fit(int axis);
};

// Axis 0 means width and any other value height. Nothing is cached: each call walks the object's
// components again.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    /// The value of the highest-priority enabled element with an opinion (ties: the largest), else
    /// `fallback`.
    static float GetLayoutProperty(const RectTransform* rect, float (ILayoutElement::*property)() const,
                                   float fallback);
};

} // namespace engine

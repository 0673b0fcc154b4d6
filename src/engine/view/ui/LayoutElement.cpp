// Layout element overrides, content size fitting and the size queries.
#include "engine/view/ui/LayoutElement.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/view/ui/ComponentKinds.h"
#include "engine/view/ui/LayoutDirty.h"
#include "engine/view/ui/RectTransform.h"

#include <algorithm>
#include <climits>

namespace engine {

// Works out how large an object wants to be by asking its own components, and lets a fitter apply
// the answer to its own rect. The queries pass a getter pointer into one shared loop, so minimum,
// preferred and flexible sizes on both axes follow the same priority rule. Enabling or changing an
// element only raises the shared dirty flag; the sizes are read when a layout pass or a caller
// asks.
NLOHMANN_JSON_SERIALIZE_ENUM(ContentSizeFitter::FitMode,
                             {{ContentSizeFitter::FitMode::Unconstrained, "Unconstrained"},
                              {ContentSizeFitter::FitMode::MinSize, "MinSize"},
                              {ContentSizeFitter::FitMode::PreferredSize, "PreferredSize"}})

const FieldTable<LayoutElement>& LayoutElement::Fields() {
    using L = LayoutElement;
    static const auto t = FieldTable<L>()
                              .Add("ignoreLayout", &L::m_IgnoreLayout)
                              .Add("minWidth", &L::m_MinWidth)
                              .Add("minHeight", &L::m_MinHeight)
                              .Add("preferredWidth", &L::m_PreferredWidth)
                              .Add("preferredHeight", &L::m_PreferredHeight)
                              .Add("flexibleWidth", &L::m_FlexibleWidth)
                              .Add("flexibleHeight", &L::m_FlexibleHeight)
                              .Add("layoutPriority", &L::m_LayoutPriority);
    return t;
}

const FieldTable<ContentSizeFitter>& ContentSizeFitter::Fields() {
    using C = ContentSizeFitter;
    static const auto t =
        FieldTable<C>().Add("horizontalFit", &C::horizontalFit).Add("verticalFit", &C::verticalFit);
    return t;
}

void LayoutElement::MarkDirty() {
    ui::MarkLayoutDirty();
}
void LayoutElement::OnEnable() {
    ui::MarkLayoutDirty();
}
void LayoutElement::OnDisable() {
    ui::MarkLayoutDirty();
}
void ContentSizeFitter::OnEnable() {
    ui::MarkLayoutDirty();
}

// The axis's layout inputs have to be calculated first, because a group on the same object reports
// the totals it last stored. An Unconstrained axis is left untouched.
void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (mode == FitMode::Unconstrained || !rt) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                          : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, float (ILayoutElement::*property)() const,
                                       float fallback) {
    // A null rect gives 0, not the fallback.
    if (!rect) return 0;
    float value = fallback;
    int best = INT_MIN;
    for (const auto& c : rect->gameObject()->components()) {
        // The kind bit must be set only for classes that implement ILayoutElement, since the cast
        // result is used without a test.
        if (!(ui::KindsOf(c.get()) & ui::kLayoutElement) || !c->isActiveAndEnabled()) continue;
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        int priority = e->layoutPriority();
        if (priority < best) continue;
        float v = (e->*property)();
        // Skipped before best is raised, so an element without an opinion can't hide a lower one:
        // priority 1 with -1 leaves a priority 0 width of 100 standing, while priority 1 with 40
        // wins although it is smaller.
        if (v < 0) continue;
        if (priority > best) {
            value = v;
            best = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return GetLayoutProperty(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0);
}
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    auto pref = axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight;
    // Preferred is never below the minimum: a minimum of 80 and a preferred size of 50 give 80.
    return std::max(GetMinSize(rect, axis), GetLayoutProperty(rect, pref, 0));
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    // The fallback turns "no opinion" into 0, so callers get no negative flexible size.
    return GetLayoutProperty(rect,
                             axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0);
}

KM_REGISTER_COMPONENT(LayoutElement);
KM_REGISTER_FIELDS(LayoutElement);
KM_REGISTER_COMPONENT(ContentSizeFitter);
KM_REGISTER_FIELDS(ContentSizeFitter);

} // namespace engine

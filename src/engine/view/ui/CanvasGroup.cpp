// Canvas group queries up the hierarchy.
#include "engine/view/ui/CanvasGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

// Answers what the groups above an object add up to. The three queries share ForGroups, which
// climbs from the object itself and hands each enabled group to a callback that multiplies alphas
// or ANDs flags.
const FieldTable<CanvasGroup>& CanvasGroup::Fields() {
    using C = CanvasGroup;
    static const auto t = FieldTable<C>()
                              .Add("alpha", &C::alpha)
                              .Add("interactable", &C::interactable)
                              .Add("blocksRaycasts", &C::blocksRaycasts)
                              .Add("ignoreParentGroups", &C::ignoreParentGroups);
    return t;
}

namespace {
/// Calls fn on each enabled group from `g` upwards until one ignores its parents.
template <class F> void ForGroups(const GameObject* g, F&& fn) {
    for (; g; g = g->parentObject()) {
        if (!g->GetComponent<CanvasGroup>()) continue; // most objects have none (a remembered answer)
        bool stop = false;
        for (CanvasGroup* c : g->GetComponents<CanvasGroup>()) {
            if (!c->enabled()) continue;
            fn(*c);
            // Only noted here and acted on after the loop, so the other groups on the same object
            // still count, whatever their order.
            stop = stop || c->ignoreParentGroups;
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::GroupAlpha(const GameObject* g) {
    // With no groups the result stays 1; groups of 0.5 and 0.8 give 0.4.
    float a = 1;
    ForGroups(g, [&](const CanvasGroup& c) { a *= c.alpha; });
    return a;
}
bool CanvasGroup::AllowsInteraction(const GameObject* g) {
    // One group that says no is enough.
    bool ok = true;
    ForGroups(g, [&](const CanvasGroup& c) { ok = ok && c.interactable; });
    return ok;
}
bool CanvasGroup::BlocksRaycasts(const GameObject* g) {
    bool ok = true;
    ForGroups(g, [&](const CanvasGroup& c) { ok = ok && c.blocksRaycasts; });
    return ok;
}

KM_REGISTER_COMPONENT(CanvasGroup);
KM_REGISTER_FIELDS(CanvasGroup);

} // namespace engine

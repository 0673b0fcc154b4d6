// Selectable states and transitions.
#include "engine/view/ui/Selectable.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathJson.h"
#include "engine/view/ui/CanvasGroup.h"
#include "engine/view/ui/Graphic.h"
#include "engine/view/ui/Image.h"

namespace engine {

// Works out one state from the interactable flag, the canvas groups above and the pointer flags,
// and shows it on the target graphic as a tint or a sprite override. Pointer callbacks change a
// flag, then pass currentState() to DoStateTransition, which remembers the last state it handled
// in shownState_ and does nothing when it is asked for that state again. LateUpdate repeats the
// same call to catch changes that reach the control without a callback. Setting shownState_ to -1,
// which matches no state, makes the next call apply its state afresh.
NLOHMANN_JSON_SERIALIZE_ENUM(Selectable::Transition, {{Selectable::Transition::None, "None"},
                                                      {Selectable::Transition::ColorTint, "ColorTint"},
                                                      {Selectable::Transition::SpriteSwap, "SpriteSwap"}})

const FieldTable<ColorBlock>& ColorBlock::Fields() {
    using C = ColorBlock;
    static const auto t = FieldTable<C>()
                              .Add("normalColor", &C::normalColor)
                              .Add("highlightedColor", &C::highlightedColor)
                              .Add("pressedColor", &C::pressedColor)
                              .Add("selectedColor", &C::selectedColor)
                              .Add("disabledColor", &C::disabledColor)
                              .Add("colorMultiplier", &C::colorMultiplier)
                              .Add("fadeDuration", &C::fadeDuration);
    return t;
}

const FieldTable<SpriteState>& SpriteState::Fields() {
    using S = SpriteState;
    static const auto t = FieldTable<S>()
                              .Add("highlightedSprite", &S::highlightedSprite)
                              .Add("pressedSprite", &S::pressedSprite)
                              .Add("selectedSprite", &S::selectedSprite)
                              .Add("disabledSprite", &S::disabledSprite);
    return t;
}

const FieldTable<Selectable>& Selectable::Fields() {
    using S = Selectable;
    static const auto t = FieldTable<S>()
                              .Add("interactable", &S::m_Interactable)
                              .Add("transition", &S::m_Transition)
                              .Add("colors", &S::m_Colors)
                              .Add("spriteState", &S::m_SpriteState)
                              .Add("targetGraphic", &S::m_TargetGraphic);
    return t;
}

void Selectable::SetInteractable(bool on) {
    m_Interactable = on;
    // Goes through currentState() because the flag alone does not decide: switching it on under a
    // canvas group that blocks interaction still gives Disabled.
    DoStateTransition(currentState());
}

void Selectable::SetTargetGraphic(Graphic* g) {
    m_TargetGraphic = Ref<Graphic>(g);
    // The new graphic has not been given the current state yet. Forgetting the shown one lets the
    // next LateUpdate apply it even though the state itself is unchanged.
    shownState_ = -1;
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(m_TargetGraphic.get());
}

bool Selectable::IsInteractable() const {
    return m_Interactable && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::State Selectable::currentState() const {
    // The order of the tests is the priority: Disabled hides a press, and a press hides the
    // highlight. Pressed needs the pointer down and inside, so sliding off while holding gives
    // Normal, and sliding back gives Pressed again.
    if (!IsInteractable()) return State::Disabled;
    if (IsPressed()) return State::Pressed;
    if (isPointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::DoStateTransition(State state) {
    if (int(state) == shownState_) return;
    // Recorded before the graphic is looked up, so a state counts as shown even with no target.
    // SetTargetGraphic therefore has to reset it.
    shownState_ = int(state);
    Graphic* g = m_TargetGraphic.get();
    if (!g) return;
    if (m_Transition == Transition::ColorTint) {
        Color c = state == State::Disabled      ? m_Colors.disabledColor
                  : state == State::Pressed     ? m_Colors.pressedColor
                  : state == State::Highlighted ? m_Colors.highlightedColor
                                                : m_Colors.normalColor;
        float k = m_Colors.colorMultiplier;
        // The multiplier scales alpha as well, and nothing is clamped here: the default pressed
        // grey, 200/255 or about 0.78, becomes about 1.57 with a multiplier of 2.
        g->CrossFadeColor({c.r * k, c.g * k, c.b * k, c.a * k}, m_Colors.fadeDuration, true, true);
    } else if (m_Transition == Transition::SpriteSwap) {
        if (Image* img = image()) {
            // Normal has no sprite of its own in SpriteState, so it passes an empty Sprite as the
            // override.
            Sprite s = state == State::Disabled      ? m_SpriteState.disabledSprite
                       : state == State::Pressed     ? m_SpriteState.pressedSprite
                       : state == State::Highlighted ? m_SpriteState.highlightedSprite
                                                     : Sprite{};
            img->SetOverrideSprite(s);
        }
    }
}

void Selectable::Awake() {
    // A target that is already set wins; the graphic on the same object is only the fallback.
    if (!m_TargetGraphic) m_TargetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}
void Selectable::OnEnable() {
    shownState_ = -1;
    DoStateTransition(currentState());
}
void Selectable::OnDisable() {
    // Dropped so that a press or hover from before the disable cannot show up as Pressed or
    // Highlighted at the next enable.
    isPointerDown_ = isPointerInside_ = false;
    if (Graphic* g = m_TargetGraphic.get()) g->CrossFadeColor(Color::White(), 0, true, true);
    shownState_ = -1;
}
void Selectable::LateUpdate() {
    // A canvas group above can change without calling this control, so the state is polled. An
    // unchanged state costs only the comparison in DoStateTransition.
    DoStateTransition(currentState());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsInteractable()) return;
    isPointerDown_ = true;
    DoStateTransition(currentState());
}
void Selectable::OnPointerUp(PointerEventData& e) {
    // Unlike the press, the release does not ask IsInteractable(): a control disabled while held
    // must still clear its pressed flag.
    if (e.button != InputButton::Left) return;
    isPointerDown_ = false;
    DoStateTransition(currentState());
}
void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    DoStateTransition(currentState());
}
void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    DoStateTransition(currentState());
}

KM_REGISTER_COMPONENT(Selectable);
KM_REGISTER_FIELDS(Selectable);

} // namespace engine

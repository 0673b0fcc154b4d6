// Base of the controls the player presses (buttons, toggles, sliders, scroll bars): interactable or
// not (also through canvas groups), and the visual transition of its target graphic between the
// normal, highlighted, pressed and disabled states (a colour tint, or a sprite swap on an image).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/view/Sprite.h"
#include "engine/view/ui/EventInterfaces.h"

namespace engine {

class Graphic;
class Image;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{245 / 255.f, 245 / 255.f, 245 / 255.f, 1};
    Color pressedColor{200 / 255.f, 200 / 255.f, 200 / 255.f, 1};
    Color selectedColor{245 / 255.f, 245 / 255.f, 245 / 255.f, 1};
    Color disabledColor{200 / 255.f, 200 / 255.f, 200 / 255.f, 128 / 255.f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    static const FieldTable<ColorBlock>& Fields();
};

struct SpriteState {
    Sprite highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
    static const FieldTable<SpriteState>& Fields();
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    static const FieldTable<Selectable>& Fields();

    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool on);
    Transition transition() const { return m_Transition; }
    void SetTransition(Transition t) { m_Transition = t; }
    const ColorBlock& colors() const { return m_Colors; }
    void SetColors(const ColorBlock& c) { m_Colors = c; }
    const SpriteState& spriteState() const { return m_SpriteState; }
    void SetSpriteState(const SpriteState& s) { m_SpriteState = s; }
    Graphic* targetGraphic() const { return m_TargetGraphic.get(); }
    void SetTargetGraphic(Graphic* g);
    /// The target graphic when it is an image.
    Image* image() const;

    /// Interactable here and in every canvas group above.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    bool IsPressed() const { return isPointerDown_ && isPointerInside_; }
    bool IsHighlighted() const { return isPointerInside_ && !isPointerDown_; }
    State currentState() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void DoStateTransition(State state);

    bool m_Interactable = true;
    Transition m_Transition = Transition::ColorTint;
    ColorBlock m_Colors;
    SpriteState m_SpriteState;
    Ref<Graphic> m_TargetGraphic;
    bool isPointerDown_ = false, isPointerInside_ = false;
    int shownState_ = -1;
};

} // namespace engine

// A scroll view: `content` moves inside `viewport` (this rect when unset) as the player drags it,
// horizontally and/or vertically. Elastic movement lets the content over-run and springs back,
// Clamped stops at the ends, Unrestricted never stops. With inertia the content keeps moving after
// a drag and slows by decelerationRate per second. normalizedPosition is (0, 0) at the lower-left
// end of the content and (1, 1) at the upper-right. Subclasses extend the drag callbacks; the base
// handling runs when they call it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/view/ui/EventInterfaces.h"
#include "engine/view/ui/UIEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    static const FieldTable<ScrollRect>& Fields();

    RectTransform* content() const { return m_Content.get(); }
    void SetContent(RectTransform* r) { m_Content = Ref<RectTransform>(r); }
    RectTransform* viewport() const { return m_Viewport.get(); }
    void SetViewport(RectTransform* r) { m_Viewport = Ref<RectTransform>(r); }
    bool horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool on) { m_Horizontal = on; }
    bool vertical() const { return m_Vertical; }
    void SetVertical(bool on) { m_Vertical = on; }
    MovementType movementType() const { return m_MovementType; }
    void SetMovementType(MovementType m) { m_MovementType = m; }
    float elasticity() const { return m_Elasticity; }
    void SetElasticity(float e) { m_Elasticity = e; }
    bool inertia() const { return m_Inertia; }
    void SetInertia(bool on) { m_Inertia = on; }
    float decelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float r) { m_DecelerationRate = r; }
    float scrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float s) { m_ScrollSensitivity = s; }
    Vec2 velocity() const { return m_Velocity; }
    void SetVelocity(Vec2 v) { m_Velocity = v; }
    UIEvent<Vec2>& onValueChanged() { return m_OnValueChanged; }

    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 v);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    void StopMovement() { m_Velocity = {}; }
    bool dragging() const { return m_Dragging; }

    /// Active, enabled and with content.
    virtual bool IsActive() const;
    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void SetNormalizedPosition(float v, int axis);
    void SetContentAnchoredPosition(Vec2 p);
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    void EnsureLayoutHasRebuilt();

    Ref<RectTransform> m_Content, m_Viewport;
    bool m_Horizontal = true, m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1;
    UIEvent<Vec2> m_OnValueChanged;

    Vec2 m_Velocity;
    bool m_Dragging = false;
    Vec2 m_PointerStartLocalCursor, m_ContentStartPosition;
    // Bounds in the view's local space: min corner and size.
    Rect m_ViewBounds, m_ContentBounds, m_PrevViewBounds, m_PrevContentBounds;
    Vec2 m_PrevPosition;
    bool m_HasPrev = false;
};

/// Unity-compatible critically damped smoothing toward `target`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

} // namespace engine

// Scroll view bounds, dragging, inertia and elastic return.
#include "engine/view/ui/ScrollRect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/view/View.h"
#include "engine/view/ui/LayoutDirty.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Scrolls a content rect inside a view rect. UpdateBounds measures both in the view's local space,
// CalculateOffset tells how far a planned move must be corrected to keep the view covered, and
// SetContentAnchoredPosition applies the result. Dragging and the wheel move the content at once;
// LateUpdate derives a velocity from the drag, and after release uses it for inertia or the
// elastic return. The bounds describe the content's position when last measured, so they must be
// refreshed before an offset is computed.
NLOHMANN_JSON_SERIALIZE_ENUM(ScrollRect::MovementType,
                             {{ScrollRect::MovementType::Unrestricted, "Unrestricted"},
                              {ScrollRect::MovementType::Elastic, "Elastic"},
                              {ScrollRect::MovementType::Clamped, "Clamped"}})

const FieldTable<ScrollRect>& ScrollRect::Fields() {
    using S = ScrollRect;
    static const auto t = FieldTable<S>()
                              .Add("content", &S::m_Content)
                              .Add("viewport", &S::m_Viewport)
                              .Add("horizontal", &S::m_Horizontal)
                              .Add("vertical", &S::m_Vertical)
                              .Add("movementType", &S::m_MovementType)
                              .Add("elasticity", &S::m_Elasticity)
                              .Add("inertia", &S::m_Inertia)
                              .Add("decelerationRate", &S::m_DecelerationRate)
                              .Add("scrollSensitivity", &S::m_ScrollSensitivity)
                              .Add("onValueChanged", &S::m_OnValueChanged);
    return t;
}

// Steps a critically damped spring towards target; the caller keeps velocity between calls. From 0
// to 10 at rest, with smoothTime 0.1 and dt 0.016, omega is 20 and e about 0.726, so the step
// returns about 0.41 and leaves a velocity of about 46.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    // The floor keeps omega finite, and keeps maxChange from becoming infinity times zero when
    // maxSpeed is infinite.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    // A polynomial approximation of exp(-x), which stays stable for long frames.
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // The two comparisons agree when the step has reached or passed the target; the value then
    // lands on it exactly and stops instead of swinging back.
    if ((originalTo - current > 0.f) == (out > originalTo)) {
        out = originalTo;
        velocity = dt > 0 ? (out - originalTo) / dt : 0;
    }
    return out;
}

namespace {
// Turns an overshoot into a damped one that approaches viewSize without reaching it. An overshoot
// of 100 in a view of 200 gives about 43; the sign is kept.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::fabs(over) * 0.55f / viewSize) + 1))) * viewSize * (over < 0 ? -1.f : 1.f);
}
float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Rect& r, int axis, bool max) {
    return axis == 0 ? (max ? r.xMax() : r.x) : (max ? r.yMax() : r.y);
}
float Size(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}
} // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = m_Viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

bool ScrollRect::IsActive() const {
    return isActiveAndEnabled() && m_Content.get();
}

// Pending layout may still change the content's size, so positions worked out before it ran would
// be wrong.
void ScrollRect::EnsureLayoutHasRebuilt() {
    if (ui::LayoutDirty()) View::PrepareUI();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    RectTransform* content = m_Content.get();
    if (!view) return;
    m_ViewBounds = view->rect();
    if (!content) {
        m_ContentBounds = {};
        return;
    }
    Vec3 c[4];
    content->GetWorldCorners(c);
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, hi = -lo;
    for (Vec3 w : c) {
        Vec2 p = view->InverseTransformPoint(w).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // A content smaller than the view is treated as filling it, placed by its pivot.
    Vec2 size = hi - lo, centre = (lo + hi) / 2;
    Vec2 pivot = content->pivot();
    Vec2 excess = m_ViewBounds.size() - size;
    if (excess.x > 0) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = m_ViewBounds.width;
    }
    if (excess.y > 0) {
        // With a view from -300 to 0 and content from -100 to 0 whose pivot.y is 1, the excess is
        // 200 and the centre moves from -50 to -150. The bounds then equal the view, so content
        // resting at the top needs no correction.
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = m_ViewBounds.height;
    }
    m_ContentBounds = {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

// Expects fresh bounds, and returns what must be added to delta to close a gap at an edge. With
// content from -100 to 300, a view from 0 to 200 and delta 150, the left edge would land at 50, so
// offset.x is -50. Axes that are switched off stay 0, and the 0.001 margin absorbs rounding.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (m_MovementType == MovementType::Unrestricted) return offset;
    if (m_Horizontal) {
        float min = m_ContentBounds.x + delta.x, max = m_ContentBounds.xMax() + delta.x;
        float maxOffset = m_ViewBounds.xMax() - max, minOffset = m_ViewBounds.x - min;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (m_Vertical) {
        float min = m_ContentBounds.y + delta.y, max = m_ContentBounds.yMax() + delta.y;
        float maxOffset = m_ViewBounds.yMax() - max, minOffset = m_ViewBounds.y - min;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* content = m_Content.get();
    if (!content) return;
    // An axis that is switched off keeps its present position, whatever the caller worked out for
    // it.
    if (!m_Horizontal) p.x = content->anchoredPosition().x;
    if (!m_Vertical) p.y = content->anchoredPosition().y;
    if (p != content->anchoredPosition()) {
        content->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    // Content that fits has no range to divide by, so the answer is one of the two ends.
    if (m_ContentBounds.width <= m_ViewBounds.width ||
        Approximately(m_ContentBounds.width, m_ViewBounds.width))
        return m_ViewBounds.x > m_ContentBounds.x ? 1.f : 0.f;
    // The hidden part left of the view over the whole hidden width: content 500 wide in a view of
    // 200, reaching 150 past its left edge, gives 150 / 300 = 0.5.
    return (m_ViewBounds.x - m_ContentBounds.x) / (m_ContentBounds.width - m_ViewBounds.width);
}

// The y axis points up, so 0 is the bottom of the content and 1 its top.
float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    if (m_ContentBounds.height <= m_ViewBounds.height ||
        Approximately(m_ContentBounds.height, m_ViewBounds.height))
        return m_ViewBounds.y > m_ContentBounds.y ? 1.f : 0.f;
    return (m_ViewBounds.y - m_ContentBounds.y) / (m_ContentBounds.height - m_ViewBounds.height);
}

Vec2 ScrollRect::normalizedPosition() {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

// Works on either axis even if scrolling along it is switched off, and does not clamp value. With
// content 500 high and a view from -200 to 0, value 1 puts the content's bottom at -500, which
// brings its top to 0.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = m_Content.get();
    if (!content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    float hidden = Size(m_ContentBounds, axis) - Size(m_ViewBounds, axis);
    float minPos = At(m_ViewBounds, axis, false) - value * hidden;
    Vec2 ap = content->anchoredPosition();
    float next = At(ap, axis) + minPos - At(m_ContentBounds, axis, false);
    if (std::fabs(At(ap, axis) - next) > 0.01f) {
        At(ap, axis) = next;
        content->SetAnchoredPosition(ap);
        // Leftover speed would carry the content away from the position just set.
        At(m_Velocity, axis) = 0;
        UpdateBounds();
    }
}

// Stops a coasting list before a drag begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    m_Velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsActive()) return;
    UpdateBounds();
    // The conversion leaves its output alone on failure, so this makes the start point zero rather
    // than one from an earlier drag.
    m_PointerStartLocalCursor = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(),
                                                             m_PointerStartLocalCursor);
    m_ContentStartPosition = m_Content->anchoredPosition();
    m_Dragging = true;
}

// IsActive is not asked here, so a drag also ends when the content has gone in the meantime.
void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    m_Dragging = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_Dragging || e.button != InputButton::Left || !IsActive()) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position,
                                                                  e.pressEventCamera(), local))
        return;
    UpdateBounds();
    // Measured from the start of the drag rather than from the last event, so corrections do not
    // add up and the content returns to its place when the pointer does.
    Vec2 p = m_ContentStartPosition + (local - m_PointerStartLocalCursor);
    // The bounds belong to the current position, so the planned move is passed relative to that
    // and not to the drag's start.
    Vec2 offset = CalculateOffset(p - m_Content->anchoredPosition());
    p += offset;
    // The offset has put the content on the edge; part of the overshoot is now given back. Pulling
    // 100 too far in a view of 200 leaves it about 43 past the edge.
    if (m_MovementType == MovementType::Elastic) {
        if (offset.x != 0) p.x -= RubberDelta(offset.x, m_ViewBounds.width);
        if (offset.y != 0) p.y -= RubberDelta(offset.y, m_ViewBounds.height);
    }
    SetContentAnchoredPosition(p);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActive()) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vec2 delta = e.scrollDelta;
    // A positive y delta lowers the content, which brings what lies above into view.
    delta.y *= -1;
    // A list with one scroll axis takes the stronger of the two wheel axes, so a vertical wheel
    // also moves a horizontal list.
    if (m_Vertical && !m_Horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (m_Horizontal && !m_Vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vec2 p = m_Content->anchoredPosition() + delta * m_ScrollSensitivity;
    // Elastic content may pass the edge here; LateUpdate pulls it back.
    if (m_MovementType == MovementType::Clamped) p += CalculateOffset(p - m_Content->anchoredPosition());
    SetContentAnchoredPosition(p);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* content = m_Content.get();
    if (!content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // Unscaled time keeps the list moving while game time is paused or slowed.
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (dt > 0) {
        // During a drag the position belongs to OnDrag, so inertia and the elastic return wait for
        // the release.
        if (!m_Dragging && (offset != Vec2{} || m_Velocity != Vec2{})) {
            Vec2 p = content->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (m_MovementType == MovementType::Elastic && At(offset, axis) != 0) {
                    float speed = At(m_Velocity, axis);
                    float cur = At(p, axis);
                    At(p, axis) = SmoothDamp(cur, cur + At(offset, axis), speed, m_Elasticity,
                                             std::numeric_limits<float>::infinity(), dt);
                    // Damping alone only approaches zero, so speeds below 1 unit per second are
                    // cut off to let the movement end.
                    if (std::fabs(speed) < 1) speed = 0;
                    At(m_Velocity, axis) = speed;
                } else if (m_Inertia) {
                    // The rate is the share of speed left after one second, whatever the frame
                    // length. At a rate of 0.25, half a second halves the speed.
                    At(m_Velocity, axis) *= std::pow(m_DecelerationRate, dt);
                    if (std::fabs(At(m_Velocity, axis)) < 1) At(m_Velocity, axis) = 0;
                    At(p, axis) += At(m_Velocity, axis) * dt;
                } else {
                    At(m_Velocity, axis) = 0;
                }
            }
            if (m_MovementType == MovementType::Clamped)
                p += CalculateOffset(p - content->anchoredPosition());
            SetContentAnchoredPosition(p);
        }
        if (m_Dragging && m_Inertia && m_HasPrev) {
            // Velocity follows the drag smoothly: a frame of 0.02 s moves it a fifth of the way to
            // the latest speed, and one of 0.1 s or more takes that speed whole.
            Vec2 v = (content->anchoredPosition() - m_PrevPosition) / dt;
            m_Velocity = m_Velocity + (v - m_Velocity) * Clamp01(dt * 10);
        }
    }
    if (!m_HasPrev || m_ViewBounds != m_PrevViewBounds || m_ContentBounds != m_PrevContentBounds ||
        content->anchoredPosition() != m_PrevPosition) {
        // The first pass after enabling only records a baseline and raises no event. The values
        // are stored after the listeners ran, so a listener calling SetNormalizedPosition does not
        // cause another event by that move alone.
        if (m_HasPrev) m_OnValueChanged.Invoke(normalizedPosition());
        m_PrevViewBounds = m_ViewBounds;
        m_PrevContentBounds = m_ContentBounds;
        m_PrevPosition = content->anchoredPosition();
        m_HasPrev = true;
    }
}

// Positions from before the pause must not count as movement, either for the drag velocity or for
// the change event.
void ScrollRect::OnEnable() {
    m_HasPrev = false;
}
void ScrollRect::OnDisable() {
    // A drag cut short by disabling would otherwise still count as held afterwards, and LateUpdate
    // would hold back inertia and the elastic return.
    m_Dragging = false;
    m_Velocity = {};
}

KM_REGISTER_COMPONENT(ScrollRect);
KM_REGISTER_FIELDS(ScrollRect);

} // namespace engine

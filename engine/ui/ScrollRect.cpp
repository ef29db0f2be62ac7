/*
 * Scrolls a content rectangle inside a view by drag, wheel or normalized position, and lets it
 * glide or spring back afterwards. UpdateBounds measures both in the view's local space, and
 * CalculateOffset uses those cached bounds to tell how far a move would leave a gap at an edge, so
 * the bounds must be fresh before it is called. The pointer handlers move the content at once;
 * LateUpdate then applies inertia and elasticity, samples the drag speed and reports changes to
 * listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Affine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
// A critically damped spring, with `e` approximating exp(-x). From 0 to 100 at rest, with
// smoothTime and dt both 0.1, x is 2, e is 1 / 6.8 and the result about 55.9. dt must be above
// zero, as the overshoot branch divides by it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // A step past the target stops exactly on it, with velocity zero.
    if ((originalTo - current > 0) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / dt;
    }
    return output;
}
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = m_viewport.Get()) return v;
    return gameObject() ? gameObject()->GetOrAddComponent<RectTransform>() : nullptr;
}

// The corners go through world space, so scale and rotation between content and view are counted.
// Without content, or when a corner cannot be mapped, the bounds are empty.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* content = m_content.Get();
    RectTransform* view = viewRect();
    if (!content || !view) return {};
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Affine viewWorld = Affine::World(view->gameObject());
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (auto& c : corners) {
        Vector2 local;
        if (!viewWorld.InverseApply({c.x, c.y}, local)) return {};
        b.min = {std::min(b.min.x, local.x), std::min(b.min.y, local.y)};
        b.max = {std::max(b.max.x, local.x), std::max(b.max.y, local.y)};
    }
    return b;
}

void ScrollRect::UpdateBounds() const {
    RectTransform* view = viewRect();
    if (!view) return;
    Rect vr = view->rect();
    m_viewBounds = Bounds{{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
    m_contentBounds = ContentBounds();
    RectTransform* content = m_content.Get();
    if (!content) return;
    // Content smaller than the view counts as the view's size, placed by its pivot.
    Vector2 size = m_contentBounds.size();
    Vector2 centre = (m_contentBounds.min + m_contentBounds.max) * 0.5f;
    Vector2 excess = m_viewBounds.size() - size;
    Vector2 pivot = content->pivot();
    // The content is widened away from its pivot. In a view from -50 to 50, content from -10 to 50
    // with pivot 1 has its centre moved from 20 to 0 and its size raised to 100, so it counts as
    // filling the view and is not pulled.
    for (int a = 0; a < 2; ++a) {
        if (At(excess, a) > 0) {
            At(centre, a) -= At(excess, a) * (At(pivot, a) - 0.5f);
            At(size, a) = At(m_viewBounds.size(), a);
        }
    }
    m_contentBounds = Bounds{centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction to add after moving by `delta`. With the view from -50 to 50 and content
// from -150 to 50, a vertical delta of -20 leaves a gap of 20 at the top, so the offset is 20. The
// small tolerance ignores rounding.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (m_movementType == MovementType::Unrestricted) return offset;
    Vector2 min = m_contentBounds.min, max = m_contentBounds.max;
    if (m_horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        float maxOffset = m_viewBounds.max.x - max.x;
        float minOffset = m_viewBounds.min.x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (m_vertical) {
        min.y += delta.y;
        max.y += delta.y;
        float maxOffset = m_viewBounds.max.y - max.y;
        float minOffset = m_viewBounds.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// Damps a pull past the edge, which approaches the view size but does not reach it: 100 over in a
// view of 1000 shows as about 52.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::fabs(over) * 0.55f / viewSize) + 1))) * viewSize * (over < 0 ? -1.f : 1.f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = m_content.Get();
    if (!content) return;
    Vector2 current = content->anchoredPosition();
    // An axis that does not scroll keeps its place, whatever the caller worked out for it.
    if (!m_horizontal) position.x = current.x;
    if (!m_vertical) position.y = current.y;
    if (!(position == current)) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

float ScrollRect::NormalizedPosition(int axis) const {
    UpdateBounds();
    float contentSize = At(m_contentBounds.size(), axis), viewSize = At(m_viewBounds.size(), axis);
    float viewMin = At(m_viewBounds.min, axis), contentMin = At(m_contentBounds.min, axis);
    // With nothing hidden there is no range to divide by, so the answer is one end or the other.
    if (contentSize <= viewSize) return viewMin > contentMin ? 1.f : 0.f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedPosition(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedPosition(1);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = m_content.Get();
    if (!content || !std::isfinite(value)) return;
    UpdateBounds();
    float hidden = At(m_contentBounds.size(), axis) - At(m_viewBounds.size(), axis);
    float contentMinTarget = At(m_viewBounds.min, axis) - value * hidden;
    Vector2 ap = content->anchoredPosition();
    float target = At(ap, axis) + contentMinTarget - At(m_contentBounds.min, axis);
    if (std::fabs(At(ap, axis) - target) > 0.01f) {
        At(ap, axis) = target;
        content->SetAnchoredPosition(ap);
        // Stops the glide on this axis, which would otherwise carry the content away from the
        // position just set.
        At(m_velocity, axis) = 0;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Stops a running glide before any drag has begun.
    m_velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !m_content) return;
    UpdateBounds();
    m_pointerStartLocalCursor = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position,
                                                             m_pointerStartLocalCursor);
    m_contentStartPosition = m_content->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_dragging || e.button != PointerEventData::InputButton::Left || !IsActive() || !m_content) return;
    Vector2 cursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, cursor)) return;
    UpdateBounds();
    // Measured from the start of the drag and not from the last event, so rounding and edge
    // corrections do not add up.
    Vector2 position = m_contentStartPosition + (cursor - m_pointerStartLocalCursor);
    Vector2 offset = CalculateOffset(position - m_content->anchoredPosition());
    // This puts the content back at the edge; an elastic one is then let past it again by the
    // damped distance.
    position += offset;
    if (m_movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, m_viewBounds.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, m_viewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActive() || !m_content) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y = -delta.y;  // the wheel turned away from the player shows what is above
    if (m_vertical && !m_horizontal) {
        // With one scrolling axis, the stronger wheel direction drives it, so a sideways wheel
        // also scrolls a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (m_horizontal && !m_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = m_content->anchoredPosition() + delta * m_scrollSensitivity;
    // Elastic content may pass the edge here; LateUpdate brings it back, with a smoothing time
    // three times as long in the frame of the scroll.
    if (m_movementType == MovementType::Clamped)
        position += CalculateOffset(position - m_content->anchoredPosition());
    SetContentAnchoredPosition(position);
    m_scrolling = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = m_content.Get();
    if (!content) return;
    UpdateBounds();
    float dt = static_cast<float>(Time::unscaledDeltaTime());
    Vector2 offset = CalculateOffset({});
    if (dt > 0) {
        if (!m_dragging && (!(offset == Vector2{}) || !(m_velocity == Vector2{}))) {
            Vector2 position = content->anchoredPosition();
            for (int a = 0; a < 2; ++a) {
                if (m_movementType == MovementType::Elastic && At(offset, a) != 0) {
                    float speed = At(m_velocity, a);
                    float smooth = m_scrolling ? m_elasticity * 3 : m_elasticity;
                    float cur = At(content->anchoredPosition(), a);
                    At(position, a) = SmoothDamp(cur, cur + At(offset, a), speed, smooth, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    At(m_velocity, a) = speed;
                } else if (m_inertia) {
                    // Raising the rate to dt makes the slowdown independent of the frame rate: a
                    // rate of 0.1 leaves a tenth of the speed after one second. Below 1 the speed
                    // is cut to zero, so the glide ends.
                    At(m_velocity, a) *= std::pow(m_decelerationRate, dt);
                    if (std::fabs(At(m_velocity, a)) < 1) At(m_velocity, a) = 0;
                    At(position, a) += At(m_velocity, a) * dt;
                } else {
                    At(m_velocity, a) = 0;
                }
            }
            if (m_movementType == MovementType::Clamped) {
                // The glide itself can cross the edge in this step, so the new position is checked
                // again.
                offset = CalculateOffset(position - content->anchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        if (m_dragging && m_inertia) {
            Vector2 newVelocity = (content->anchoredPosition() - m_prevPosition) / dt;
            // Blends in the latest speed, 20% at a dt of 0.02, so one jerky frame does not decide
            // the glide after release.
            m_velocity = Vector2::Lerp(m_velocity, newVelocity, std::min(1.f, dt * 10));
        }
    }
    if (!m_hasPrev || !(m_viewBounds == m_prevViewBounds) || !(m_contentBounds == m_prevContentBounds) ||
        !(content->anchoredPosition() == m_prevPosition)) {
        // Recorded before the listeners run, so if one of them moves the content, the next frame
        // sees the difference and reports it.
        UpdatePrevData();
        m_onValueChanged.Invoke(normalizedPosition());
    }
    m_scrolling = false;
}

void ScrollRect::UpdatePrevData() {
    m_prevPosition = m_content ? m_content->anchoredPosition() : Vector2{};
    m_prevViewBounds = m_viewBounds;
    m_prevContentBounds = m_contentBounds;
    m_hasPrev = true;
}

void ScrollRect::OnEnable() {
    // Makes the next LateUpdate with content report the position once, even if nothing has moved.
    m_hasPrev = false;
    m_dragging = false;
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_scrolling = false;
    m_velocity = {};
}

}  // namespace engine

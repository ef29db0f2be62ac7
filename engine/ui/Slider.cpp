/*
 * Keeps a number within its limits and converts it to and from a fraction along the slider. A
 * press or drag runs through UpdateDrag, SetNormalizedValue and Set, which clamps, stores, moves
 * the anchors and then notifies. Changing a limit or the rounding sends the stored value through
 * Set again.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::ClampValue(float v) const {
    // Non-finite input, infinities included, becomes m_min; NaN would otherwise pass through the
    // clamp.
    if (!std::isfinite(v)) v = m_min;
    // Sorted because std::clamp needs its bounds in order: with m_min 10 and m_max 0, an input of
    // 12 becomes 10.
    float lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    v = std::clamp(v, lo, hi);
    if (m_wholeNumbers) v = std::round(v);
    return v;
}

float Slider::value() const {
    return m_wholeNumbers ? std::round(m_value) : m_value;
}

void Slider::SetMinValue(float v) {
    m_min = v;
    Set(m_value, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    m_max = v;
    // Set returns early if the value still fits, hence the separate refresh: with 5 stored from a
    // minimum of 0, raising the maximum from 10 to 20 keeps the 5 but moves the handle from 0.5 to
    // 0.25.
    Set(m_value, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
    m_wholeNumbers = on;
    // Turning rounding on rewrites the stored value, so turning it off does not restore the
    // fraction: 2.6 becomes 3 and stays 3.
    Set(m_value, true);
    UpdateVisuals();
}
void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero.
    if (m_max == m_min) return 0;
    return std::clamp((value() - m_min) / (m_max - m_min), 0.f, 1.f);
}
void Slider::SetNormalizedValue(float v) {
    SetValue(m_min + (m_max - m_min) * std::clamp(v, 0.f, 1.f));
}

void Slider::SetDirection(Direction d) {
    m_direction = d;
    UpdateVisuals();
}
void Slider::SetFillRect(RectTransform* r) {
    m_fillRect = r;
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
    m_handleRect = r;
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    float nv = ClampValue(v);
    if (nv == m_value) return;
    m_value = nv;
    UpdateVisuals();
    // Listeners run last, so they see the new value and the moved handle.
    if (notify) m_onValueChanged.Invoke(m_value);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    auto set = [a](Vector2 v, float x) {
        (a == 0 ? v.x : v.y) = x;
        return v;
    };
    // At a fraction of 0.25 the fill spans 0 to 0.25 with the handle at 0.25; reversed, it spans
    // 0.75 to 1 with the handle at 0.75. Anchors on the other axis are kept.
    if (RectTransform* fill = m_fillRect.Get()) {
        Vector2 amin = fill->anchorMin(), amax = fill->anchorMax();
        if (reverse()) {
            amin = set(amin, 1 - n);
            amax = set(amax, 1);
        } else {
            amin = set(amin, 0);
            amax = set(amax, n);
        }
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        float p = reverse() ? 1 - n : n;
        Vector2 amin = set(handle->anchorMin(), p), amax = set(handle->anchorMax(), p);
        handle->SetAnchors(amin, amax);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = nullptr;
    if (RectTransform* h = m_handleRect.Get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = m_fillRect.Get()) area = f->parentRect();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, local)) return;
    Rect r = area->rect();
    float len = axis() == 0 ? r.width : r.height;
    if (len <= 0) return;
    // Measured from the rectangle's own edge: with r.x -50, width 200 and local.x 100, t is 0.75,
    // or 0.25 once reversed.
    float t = axis() == 0 ? (local.x - r.x) / len : (local.y - r.y) / len;
    t = std::clamp(t, 0.f, 1.f);
    SetNormalizedValue(reverse() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    Selectable::OnPointerDown(e);
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the value into range without notifying listeners.
    m_value = ClampValue(m_value);
    UpdateVisuals();
}

}  // namespace engine

/*
 * Adds a clamped value to the press and selection behaviour of Selectable. The value is stored in
 * the units of its limits, and the fraction is computed from it when needed. Direction affects
 * only how that fraction maps to anchors and pointer positions, so changing it leaves the value
 * alone and tells no listener.
 */
#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle and a
// handle and set by pressing or dragging along the slider.
#include "engine/ui/Delegate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Cloneable<Slider, Selectable>,
               public IDragHandler,
               public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    Slider(const Slider&) = default;

    float minValue() const { return m_min; }
    void SetMinValue(float v);
    float maxValue() const { return m_max; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool on);
    float value() const;
    void SetValue(float v);
    // Clamps and redraws as SetValue does but skips onValueChanged, so code that mirrors the value
    // from elsewhere does not set off its own listener.
    void SetValueWithoutNotify(float v);
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    Direction direction() const { return m_direction; }
    void SetDirection(Direction d);
    RectTransform* fillRect() const { return m_fillRect.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* r);
    UIEvent<float>& onValueChanged() { return m_onValueChanged; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // A press already moves the value to the pointer, so a drag threshold would hold the handle
    // still for the first part of the movement.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    template <class V>
    void Fields(V& v) {
        v("fillRect", m_fillRect);
        v("handleRect", m_handleRect);
        v("onValueChanged", m_onValueChanged);
    }

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    // Hides Selectable::UpdateVisuals: this one moves the fill and handle, while the base one
    // tints. The tint is still refreshed by the inherited handlers and setters.
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int axis() const {
        return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1;
    }
    // True when the minimum sits at the right or top, where a fraction of 0.25 is drawn at 0.75.
    bool reverse() const {
        return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
    }

    float m_min = 0, m_max = 1;
    bool m_wholeNumbers = false;
    // Holds a result of ClampValue, so a new limit has to pass it through Set again.
    float m_value = 0;
    Direction m_direction = Direction::LeftToRight;
    Ref<RectTransform> m_fillRect, m_handleRect;
    UIEvent<float> m_onValueChanged;
};

}  // namespace engine

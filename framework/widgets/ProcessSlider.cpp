/*
 * Draws a progress value by resizing the fill and sliding the handle from positions measured once
 * on creation. Update polls the value and passes a change to SetValue, so a tween only has to
 * write the value. SetValue itself stores nothing: what it draws stays until the polled value next
 * changes.
 */
#include "framework/widgets/ProcessSlider.h"

#include <cmath>

void ProcessSlider::Awake() {
    value = cur_value = 0;
    if (fill) fillHeight = fill->rectTransform()->rect().height;
    if (fillArea) fillStartPoint = {-fillArea->rect().width * 0.5f, 0, 0};
    if (handle) handleStartPoint = handle->rectTransform()->localPosition();
    // The handle is laid out at its empty position, left of the centre; its full travel mirrors
    // that: from x -200 it moves 400, to 200.
    handleMoveLength = std::fabs(handleStartPoint.x) * 2;
}

void ProcessSlider::Update() {
    if (value == cur_value) return;
    cur_value = value;
    SetValue(value);
}

void ProcessSlider::SetValue(float v) {
    // NaN reads as empty rather than spreading into the layout.
    const float t = std::isnan(v) ? 0.f : engine::math::Clamp(v, 0.f, 1.f);
    const float w = fillArea ? fillArea->rect().width : 0;
    if (fill) {
        engine::RectTransform* rect = fill->rectTransform();
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, t * w);
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, fillHeight);
        // The centre moves by half the width, which holds the left edge still for a centred pivot:
        // in an area 400 wide, 0.25 gives a fill 100 wide centred at -150, from -200 to -100.
        rect->SetLocalPosition(fillStartPoint + engine::Vector3{t * w * 0.5f, 0, 0});
    }
    if (handle)
        handle->rectTransform()->SetLocalPosition(handleStartPoint +
                                                  engine::Vector3{t * handleMoveLength, 0, 0});
}

engine::Tween ProcessSlider::DowTween(float endValue, float duration, std::function<void()> onComplete) {
    // The tween can outlive the slider, so its callbacks hold a checked reference instead of a
    // bare pointer.
    engine::Ref<ProcessSlider> self(this);
    engine::Tween tween = engine::Tween::To<float>([self] { return self ? self->value : 0.f; },
                                                   [self](float v) {
                                                       if (self) self->value = v;
                                                   },
                                                   endValue, duration);
    tween.SetEase(engine::Ease::Linear).SetTarget(this);
    if (onComplete) tween.OnComplete(std::move(onComplete));
    return tween;
}

#pragma once
// The loading bar: a fill that grows from the left edge of its area and a handle that moves
// with it, for a value from 0 to 1 (clamped). Setting `value` is shown in the next frame;
// DowTween moves it linearly.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class ProcessSlider : public engine::Cloneable<ProcessSlider> {
public:
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Image> handle;
    engine::Ref<engine::RectTransform> fillArea;

    // Measured when created.
    float fillHeight = 0;
    engine::Vector3 fillStartPoint{};
    engine::Vector3 handleStartPoint{};
    float handleMoveLength = 0;

    float value = 0;
    float cur_value = 0;

    void SetValue(float v);
    engine::Tween DowTween(float endValue, float duration, std::function<void()> onComplete);

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("fill", fill);
        v("handle", handle);
        v("fillArea", fillArea);
    }

protected:
    void Awake() override;
    void Update() override;
};

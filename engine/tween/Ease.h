#pragma once
// Easing curves: progress t in [0, 1] -> eased progress. Back and elastic
// curves overshoot; every curve gives exactly 0 at t <= 0 and 1 at t >= 1.
namespace engine {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

float EaseValue(Ease ease, float t);
const char* ToString(Ease ease);

}  // namespace engine

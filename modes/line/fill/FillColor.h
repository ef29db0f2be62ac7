#pragma once
// The two colours of the fill board's pieces: a drawn path in white, the hint's cells faint.
#include "engine/core/Math.h"

struct FillColor {
    static inline const engine::Color Normal{1, 1, 1, 1};
    static inline const engine::Color Tip{1, 1, 1, 0.4f};
};

/*
 * Computes a scale factor from the screen size and hands it to the root canvas on the same object.
 * Setters go through Refresh, which makes the canvas call back into ComputeScaleFactor.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(float sw, float sh) const {
    if (m_mode == ScaleMode::ConstantPixelSize) return m_scaleFactor > 0 ? m_scaleFactor : 1;
    if (!(m_reference.x > 0) || !(m_reference.y > 0) || !(sw > 0) || !(sh > 0)) return 1;
    float rw = sw / m_reference.x, rh = sh / m_reference.y;
    switch (m_match) {
        case ScreenMatchMode::Expand:
            return std::min(rw, rh);
        case ScreenMatchMode::Shrink:
            return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            float t = std::clamp(m_matchWidthOrHeight, 0.f, 1.f);
            // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and
            // 0.5 at t = 0.5 give 1, where a plain average would give 1.25.
            float lw = std::log2(rw), lh = std::log2(rh);
            return std::pow(2.f, lw + (lh - lw) * t);
        }
    }
}

void CanvasScaler::Refresh() {
    if (!isActiveAndEnabled()) return;
    auto* canvas = gameObject()->GetComponent<Canvas>();
    // Passing the canvas its own factor is just a trigger: UpdateRootRect then asks this scaler
    // for the new one.
    if (canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas())
        canvas->SetScaleFactor(canvas->scaleFactor());
}

void CanvasScaler::OnDisable() {
    auto* canvas = gameObject()->GetComponent<Canvas>();
    if (canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) canvas->SetScaleFactor(1);
}

}  // namespace engine

/*
 * Sets the canvas scaler to follow the screen's width and works out the aspect ratio factor once.
 */
#include "framework/resources/SceneAutoChange.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"

void SceneAutoChange::Start() {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    m_canvas = GetComponent<engine::CanvasScaler>();
    if (!m_canvas) return;
    m_canvas->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // 0 weighs the width alone; 1 would weigh the height alone.
    m_canvas->SetMatchWidthOrHeight(0);
    const engine::Vector2 reference = m_canvas->referenceResolution();
    // A degenerate screen or reference keeps the neutral ratio rather than an infinite one.
    if (!(width > 0) || !(height > 0) || !(reference.x > 0) || !(reference.y > 0)) return;
    // A 1080 by 2160 screen against a 1080 by 1920 reference gives 0.5 / 0.5625, about 0.89.
    canvasScaler = (width / height) / (reference.x / reference.y);
}

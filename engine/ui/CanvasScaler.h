#pragma once
// Sets the scale factor of the root canvas on its object from the screen size
// and a reference resolution, so layouts made for the reference screen fit any
// screen.
#include "engine/core/Math.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasScaler : public Cloneable<CanvasScaler, UIBehaviour> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;

    ScaleMode uiScaleMode() const { return m_mode; }
    void SetUiScaleMode(ScaleMode m) {
        m_mode = m;
        Refresh();
    }
    Vector2 referenceResolution() const { return m_reference; }
    void SetReferenceResolution(Vector2 r) {
        m_reference = r;
        Refresh();
    }
    ScreenMatchMode screenMatchMode() const { return m_match; }
    void SetScreenMatchMode(ScreenMatchMode m) {
        m_match = m;
        Refresh();
    }
    // 0 matches the width, 1 the height (log-space blend in between).
    float matchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float v) {
        m_matchWidthOrHeight = v;
        Refresh();
    }
    // Used in ConstantPixelSize mode.
    float scaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float f) {
        m_scaleFactor = f;
        Refresh();
    }

    // The factor for a screen of the given size.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override;

private:
    void Refresh();
    ScaleMode m_mode = ScaleMode::ScaleWithScreenSize;
    Vector2 m_reference{Screen::kReferenceWidth, Screen::kReferenceHeight};
    ScreenMatchMode m_match = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0;
    float m_scaleFactor = 1;
};

}  // namespace engine

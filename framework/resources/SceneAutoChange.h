#pragma once
// Fits the UI canvas to the screen by its width and keeps how the screen's aspect compares
// with the layout's reference aspect: (screen w / h) / (reference w / h). Effects and brushes
// that must keep their size on screen multiply by it. Measured once, when it starts.
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"

class SceneAutoChange : public engine::Cloneable<SceneAutoChange> {
public:
    // 1 until it starts, and for good without a canvas scaler on its object.
    float GetChangeScale() const { return canvasScaler; }

    engine::CanvasScaler* canvas() const { return m_canvas.Get(); }

protected:
    void Start() override;

private:
    // Its own object's scaler, taken when it starts.
    engine::NotCopied<engine::Ref<engine::CanvasScaler>> m_canvas;
    float canvasScaler = 1;
};

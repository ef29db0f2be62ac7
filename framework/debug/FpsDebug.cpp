#include "framework/debug/FpsDebug.h"

#include "engine/core/Time.h"

namespace tarvolen {

void FpsDebug::Update() {
    // The frame's real duration, so a slowed or paused game still shows its true rate.
    currentTime += engine::Time::unscaledDeltaTime();
    framesNum += 1;
    double span = currentTime - lateTime;
    if (span >= 0.2) {
        fpsTime = framesNum / span;
        lateTime = currentTime;
        framesNum = 0;
        // Cut towards zero, but not below a whole rate that rounding of the sums made a hair
        // smaller (60 frames a second would read 59 every so often).
        m_fps = std::to_string(static_cast<int>(fpsTime + 1e-6));
        if (engine::Text* text = fps.Get()) text->SetText(m_fps);
    }
}

}  // namespace tarvolen
